// znFile: a standard-library stream with typed binary primitives,
// positioning and file-name services.
#pragma once

#include <sys/stat.h>

#include <cstdio>

#include "zncore/znbaseclass.h"

struct znFile : znBaseClass {
  FILE *file;
  char filename[512];
};

struct znFile_VT : znBaseClass_VT {
  int (*open)(znFile *o, const char *path, const char *mode);
  znFile *(*close)(znFile *o);
  znFile *(*release)(znFile *o);
  // Positioning returns 0 on success and -1 on failure.
  int (*goToBegin)(znFile *o);
  int (*goToEnd)(znFile *o);
  int (*goTo)(znFile *o, int64_t offset);
  int (*goToAbs)(znFile *o, int64_t offset);
  int64_t (*tell)(znFile *o);
  int (*flush)(znFile *o);
  int (*eof)(znFile *o);
  int (*writeInt)(znFile *o, int32_t value);
  int (*readInt)(znFile *o, int32_t *value);
  int (*writeLong)(znFile *o, int64_t value);
  int (*readLong)(znFile *o, int64_t *value);
  int (*writeFloat)(znFile *o, float value);
  int (*readFloat)(znFile *o, float *value);
  int32_t (*writeBuf)(znFile *o, int32_t size, const void *buffer);
  int32_t (*readBuf)(znFile *o, int32_t size, void *buffer);
  int (*writeString)(znFile *o, const char *text);
  // Binary form: the number of bytes read; text form: the buffer's address,
  // 0 at the end of the file.
  intptr_t (*readString)(znFile *o, int32_t size, char *buffer);
  int (*writeChar)(znFile *o, int value);
  int (*readChar)(znFile *o, char *value);
  char *(*getFileName)(znFile *o);
};
static_assert(sizeof(znFile_VT) == (16 + 23) * sizeof(void *));

struct znFile_CT : znClassOps {
  int (*renameFile)(znClass *record, const char *oldpath, const char *newpath);
  int (*deleteFile)(znClass *record, const char *path);
  // The buffer (1024 bytes) receives the new file's path. On entry it may
  // hold a path: the file is then made in that path's directory (the path
  // itself when it ends with '/'); an empty buffer uses $TMPDIR or /tmp.
  char *(*tmpFile)(znClass *record, char *buffer);
  int (*fileExist)(znClass *record, const char *path);
};
ZN_DECLARE_CLASS(znFile, znBaseClass)

namespace zn {
// The file's class operations.
inline znFile_CT *fileOps() {
  znClass *k = znFileClass_Instance();
  if (!k->initialized) znm_free(znFile_newop());  // fills the tables
  return static_cast<znFile_CT *>(k->__ctable__);
}

// Bytes between the position and the end of a regular file, -1 when the
// stream cannot tell. Neither the position nor the buffer is touched.
inline int64_t fileRemaining(znFile *f) {
  struct stat st;
  if (!f->file || fstat(fileno(f->file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  int64_t here = ZN_CALL(f, tell);
  if (here < 0) return -1;
  return (int64_t)st.st_size > here ? (int64_t)st.st_size - here : 0;
}
}  // namespace zn
