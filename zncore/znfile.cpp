/*
 * Wraps one stdio stream for typed values, buffers and text, with class-level helpers that rename,
 * delete, probe and create files by path. An instance starts closed; open first closes what was
 * held, and close, release or destroy end the stream. Positioning and transfer methods assert the
 * handle, so they need a successful open before them. Positioning and flush return 0 or -1,
 * single-value transfers 1 or 0, and block transfers a byte count.
 */
#include "zncore/znfile.h"

#include <unistd.h>

#include <cstdlib>

ZN_DEFINE_CLASS(znFile)

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

// op is joined to the message by literal concatenation, so it must be a string literal.
#define ZN_FILE_CHECK(o, op) ZN_ASSERT((o)->file, "znFile::" op " - file handle is not valid")

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znFile *>(b);
  o->file = nullptr;
  o->filename[0] = 0;
  return 1;
}

// A stream cannot be shared: no clone.
static znBaseClass *clone(znBaseClass *, znBaseClass *) { return nullptr; }

static int assign(znBaseClass *o, znBaseClass *src) { return ZN_SUPER(znBaseClass, assign, o, src); }

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znFile *>(b);
  // Runs after the parent's destroy, which leaves the fields intact, so the handle can still be
  // closed here.
  ZN_CALL(o, close);
}

// The path is copied first: it may be this file's own name.
static int fileOpen(znFile *o, const char *path, const char *mode) {
  char name[sizeof o->filename];
  // A null path takes the over-long length, so one test below rejects both cases. The longest
  // accepted path has 511 characters, because the terminator needs the last byte.
  size_t n = path ? strnlen(path, sizeof name) : sizeof name;
  if (n < sizeof name) memcpy(name, path, n + 1);
  // Comes before the argument checks, so a call with a bad path or mode also ends the previous
  // stream.
  ZN_CALL(o, close);
  if (n >= sizeof name || !mode) return 0;
  o->file = fopen(name, mode);
  if (!o->file) return 0;
  // Recorded only after fopen succeeds; a failed open keeps the empty name left by close.
  memcpy(o->filename, name, n + 1);
  return 1;
}

static znFile *fileClose(znFile *o) {
  if (o->file) fclose(o->file);
  o->file = nullptr;
  o->filename[0] = 0;
  return o;
}

// Unlike close, keeps filename, so getFileName still answers afterwards.
static znFile *release(znFile *o) {
  if (o->file) fclose(o->file);
  o->file = nullptr;
  return o;
}

static int goToBegin(znFile *o) {
  ZN_FILE_CHECK(o, "goToBegin");
  return fseeko(o->file, 0, SEEK_SET) == 0 ? 0 : -1;
}

static int goToEnd(znFile *o) {
  ZN_FILE_CHECK(o, "goToEnd");
  return fseeko(o->file, 0, SEEK_END) == 0 ? 0 : -1;
}

// Moves relative to the current position: from 10, an offset of 5 leads to 15, while goToAbs with
// 5 leads to 5.
static int goTo(znFile *o, int64_t offset) {
  ZN_FILE_CHECK(o, "goTo");
  return fseeko(o->file, (off_t)offset, SEEK_CUR) == 0 ? 0 : -1;
}

static int goToAbs(znFile *o, int64_t offset) {
  ZN_FILE_CHECK(o, "goToAbs");
  return fseeko(o->file, (off_t)offset, SEEK_SET) == 0 ? 0 : -1;
}

static int64_t tell(znFile *o) {
  ZN_FILE_CHECK(o, "tell");
  return (int64_t)ftello(o->file);
}

static int flush(znFile *o) {
  ZN_FILE_CHECK(o, "flush");
  return fflush(o->file) == 0 ? 0 : -1;
}

// Reports the flag set by an earlier read, so after reading exactly the last byte it is still 0
// until another read hits the end.
static int eof(znFile *o) {
  ZN_FILE_CHECK(o, "eof");
  return feof(o->file);
}

// Raw values in host byte order; a read stores only a complete value.
template <class T>
static int writeRaw(znFile *o, T v) {
  return fwrite(&v, sizeof v, 1, o->file) == 1 ? 1 : 0;
}
template <class T>
static int readRaw(znFile *o, T *out) {
  T v;
  // Bytes taken by a short read are not given back, so the position can move although the caller's
  // value stays unchanged.
  if (!out || fread(&v, sizeof v, 1, o->file) != 1) return 0;
  *out = v;
  return 1;
}

static int writeInt(znFile *o, int32_t v) {
  ZN_FILE_CHECK(o, "writeInt");
  return writeRaw(o, v);
}
static int readInt(znFile *o, int32_t *v) {
  ZN_FILE_CHECK(o, "readInt");
  return readRaw(o, v);
}
static int writeLong(znFile *o, int64_t v) {
  ZN_FILE_CHECK(o, "writeLong");
  return writeRaw(o, v);
}
static int readLong(znFile *o, int64_t *v) {
  ZN_FILE_CHECK(o, "readLong");
  return readRaw(o, v);
}
static int writeFloat(znFile *o, float v) {
  ZN_FILE_CHECK(o, "writeFloat");
  return writeRaw(o, v);
}
static int readFloat(znFile *o, float *v) {
  ZN_FILE_CHECK(o, "readFloat");
  return readRaw(o, v);
}

static int32_t writeBuf(znFile *o, int32_t size, const void *buf) {
  ZN_FILE_CHECK(o, "writeBuf");
  // Must precede the cast to size_t, which would turn -1 into a huge count.
  if (size <= 0 || !buf) return 0;
  return (int32_t)fwrite(buf, 1, (size_t)size, o->file);
}

static int32_t readBuf(znFile *o, int32_t size, void *buf) {
  ZN_FILE_CHECK(o, "readBuf");
  if (size <= 0 || !buf) return 0;
  return (int32_t)fread(buf, 1, (size_t)size, o->file);
}

// No text at all is written as the empty text: one zero byte.
static int writeString(znFile *o, const char *text) {
  ZN_FILE_CHECK(o, "writeString");
  if (!text) text = "";
  // The terminator is counted: "abc" returns 4 and the empty text 1.
  return (int)fwrite(text, 1, strlen(text) + 1, o->file);
}

// Exactly size bytes; no terminator is added.
static intptr_t readString(znFile *o, int32_t size, char *buf) {
  ZN_FILE_CHECK(o, "readString");
  if (size <= 0 || !buf) return 0;
  return (intptr_t)fread(buf, 1, (size_t)size, o->file);
}

static int writeChar(znFile *o, int c) {
  ZN_FILE_CHECK(o, "writeChar");
  return fputc((unsigned char)c, o->file) == EOF ? 0 : 1;
}

static int readChar(znFile *o, char *out) {
  ZN_FILE_CHECK(o, "readChar");
  if (!out) return 0;
  // Kept as an int so that byte 255 stays distinct from EOF.
  int c = fgetc(o->file);
  if (c == EOF) return 0;
  *out = (char)c;
  return 1;
}

static char *getFileName(znFile *o) { return o->filename; }

static int renameFile(znClass *, const char *from, const char *to) {
  if (!from || !to) return -1;
  return rename(from, to) == 0 ? 0 : -1;
}

static int deleteFile(znClass *, const char *path) {
  if (!path) return -1;
  return remove(path) == 0 ? 0 : -1;
}

// Made with mkstemp, so the name is taken when it is handed out. A path in
// the buffer names the directory (see the header).
static char *tmpFile(znClass *, char *buf) {
  const size_t cap = 1024;
  if (!buf) return nullptr;
  char dir[cap];
  size_t n = strnlen(buf, cap);
  // No terminator within 1024 bytes means the content is not used as a path, and the default
  // directory applies.
  if (n == cap) n = 0;
  if (n > 0) {
    memcpy(dir, buf, n + 1);
    // Cuts at the last slash: "a/b.txt" gives "a", "tmp/" gives "tmp", "/x" gives "/" and "b.txt"
    // gives ".".
    char *slash = strrchr(dir, '/');
    if (!slash) strcpy(dir, ".");
    else if (slash == dir) dir[1] = 0;
    else *slash = 0;
  } else {
    const char *t = getenv("TMPDIR");
    if (!t || !*t || strlen(t) >= cap) t = "/tmp";
    strcpy(dir, t);
  }
  char path[cap];
  // dir has at least one character on each branch above, so the index is valid. No separator is
  // added after the root or a TMPDIR that ends with a slash.
  const char *sep = dir[strlen(dir) - 1] == '/' ? "" : "/";
  int len = snprintf(path, sizeof path, "%s%szntmpXXXXXX", dir, sep);
  // Cleared only after dir was derived from it, and before the steps that can fail, so a null
  // return leaves an empty path.
  buf[0] = 0;
  if (len < 0 || (size_t)len >= sizeof path) return nullptr;
  int fd = mkstemp(path);
  if (fd < 0) return nullptr;
  ::close(fd);
  memcpy(buf, path, (size_t)len + 1);
  return buf;
}

static int fileExist(znClass *, const char *path) {
  if (!path) return 0;
  // Tests by opening for reading, so a file without read permission also gives 0.
  FILE *f = fopen(path, "r");
  if (!f) return 0;
  fclose(f);
  return 1;
}

static void install(znFile_VT *vt, znFile_CT *ct) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->open = fileOpen;
  vt->close = fileClose;
  vt->release = release;
  vt->goToBegin = goToBegin;
  vt->goToEnd = goToEnd;
  vt->goTo = goTo;
  vt->goToAbs = goToAbs;
  vt->tell = tell;
  vt->flush = flush;
  vt->eof = eof;
  vt->writeInt = writeInt;
  vt->readInt = readInt;
  vt->writeLong = writeLong;
  vt->readLong = readLong;
  vt->writeFloat = writeFloat;
  vt->readFloat = readFloat;
  vt->writeBuf = writeBuf;
  vt->readBuf = readBuf;
  vt->writeString = writeString;
  vt->readString = readString;
  vt->writeChar = writeChar;
  vt->readChar = readChar;
  vt->getFileName = getFileName;
  ct->renameFile = renameFile;
  ct->deleteFile = deleteFile;
  ct->tmpFile = tmpFile;
  ct->fileExist = fileExist;
}
