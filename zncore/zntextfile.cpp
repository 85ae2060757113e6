#include "zncore/zntextfile.h"

ZN_DEFINE_CLASS(znTextFile)

static_assert(sizeof(long) == 8, "\"%ld\" carries 64 bits");

#define ZN_TEXT_CHECK(o, op) ZN_ASSERT((o)->file, "znTextFile::" op " -  file handle is not valid")

// Writes return the number of characters written (negative on an error).
// Reads skip blanks before the number, then take exactly its line end, so raw
// bytes that follow (a writeBuf) are never eaten; they return 1 only when a
// number was converted, and change the target only then.
static void endLine(FILE *f) {
  int c = fgetc(f);
  if (c == '\r') c = fgetc(f);
  if (c != '\n' && c != EOF) ungetc(c, f);
}
static int writeInt(znFile *o, int32_t v) {
  ZN_TEXT_CHECK(o, "writeInt");
  return fprintf(o->file, "%d\n", v);
}

// One number scanned as W (the type its format converts), stored as T.
template <class W, class T>
static int readNumber(znFile *o, const char *format, T *out) {
  W v;
  if (!out || fscanf(o->file, format, &v) != 1) return 0;
  endLine(o->file);
  *out = (T)v;
  return 1;
}

static int readInt(znFile *o, int32_t *out) {
  ZN_TEXT_CHECK(o, "readInt");
  return readNumber<int>(o, "%d", out);
}

static int writeLong(znFile *o, int64_t v) {
  ZN_TEXT_CHECK(o, "writeLong");
  return fprintf(o->file, "%ld\n", (long)v);
}

static int readLong(znFile *o, int64_t *out) {
  ZN_TEXT_CHECK(o, "readLong");
  return readNumber<long>(o, "%ld", out);
}

static int writeFloat(znFile *o, float v) {
  ZN_TEXT_CHECK(o, "writeFloat");
  return fprintf(o->file, "%lf\n", (double)v);
}

static int readFloat(znFile *o, float *out) {
  ZN_TEXT_CHECK(o, "readFloat");
  return readNumber<double>(o, "%lf", out);
}

// The bytes as they are, zeros included, then a line end; size only when
// all of it was written, else 0.
static int32_t writeBuf(znFile *o, int32_t size, const void *buf) {
  ZN_TEXT_CHECK(o, "writeBuf");
  bool ok = !(size > 0 && buf) || fwrite(buf, 1, (size_t)size, o->file) == (size_t)size;
  if (fputc('\n', o->file) == EOF) ok = false;
  return ok ? size : 0;
}

// Exactly size bytes, then the line end, which is dropped.
static int32_t readBuf(znFile *o, int32_t size, void *buf) {
  ZN_TEXT_CHECK(o, "readBuf");
  if (size > 0 && buf) {
    if (fread(buf, 1, (size_t)size, o->file) == (size_t)size) fgetc(o->file);
  } else {
    fgetc(o->file);
  }
  return size;
}

// A line; an empty or absent text is written as "null".
static int writeString(znFile *o, const char *text) {
  ZN_TEXT_CHECK(o, "writeString");
  if (!text || !*text) return fputs("null\n", o->file) == EOF ? 0 : 1;
  if (fputs(text, o->file) == EOF) return 0;
  if (text[strlen(text) - 1] != '\n' && fputc('\n', o->file) == EOF) return 0;
  return 1;
}

// One line of at most size - 1 bytes, its line end kept; 0 at the end.
static intptr_t readString(znFile *o, int32_t size, char *buf) {
  ZN_TEXT_CHECK(o, "readString");
  if (size < 1 || !buf) return 0;
  return (intptr_t)fgets(buf, size, o->file);
}

static int writeChar(znFile *o, int c) {
  ZN_TEXT_CHECK(o, "writeChar");
  return fprintf(o->file, "%c\n", c);
}

static int readChar(znFile *o, char *out) {
  ZN_TEXT_CHECK(o, "readChar");
  if (!out) return 0;
  int c = fgetc(o->file);
  if (c == EOF) return 0;
  *out = (char)c;
  fgetc(o->file);
  return 1;
}

static void install(znTextFile_VT *vt, znTextFile_CT *) {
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
}
