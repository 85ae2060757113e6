// Object streams (binary, or text with ZN_FUZZ_TEXT) as a hostile file: the
// object read, written and read again gives the same bytes.
#include "fuzzcommon.h"

#ifndef ZN_FUZZ_TEXT
#define ZN_FUZZ_TEXT 0
#endif

static znFile *fileOver(FILE *f) {
  znFile *z = ZN_FUZZ_TEXT ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1))
                           : znFile_ctor(nullptr, 1);
  z->file = f;
  return z;
}

static znBaseClass_CT *streams() { return zn::ops<znBaseClass>(); }

static znBaseClass *readFrom(FILE *f) {
  znFile *z = fileOver(f);
  znBaseClass *o = streams()->readObject(znBaseClassClass_Instance(), z);
  zn::unRef(z);
  return o;
}

// The object's stream, or false when the write fails.
static bool writeOf(znBaseClass *o, std::string *bytes) {
  FILE *m = znfuzz::memoryFile(nullptr, 0);
  if (!m) return false;
  znFile *z = fileOver(m);
  bool ok = streams()->writeObject(znBaseClassClass_Instance(), o, z) == 1;
  *bytes = znfuzz::contents(m);
  zn::unRef(z);
  return ok;
}

ZN_FUZZ_QUIET_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FILE *in = znfuzz::memoryFile(data, size);
  if (!in) return 0;
  znBaseClass *o = readFrom(in);
  if (!o) return 0;
  std::string once, twice;
  bool written = writeOf(o, &once);
  zn::unRef(o);
  if (!written) return 0;
  in = znfuzz::memoryFile(once.data(), once.size());
  if (!in) return 0;
  znBaseClass *again = readFrom(in);
  znfuzz::check(again != nullptr, "an object reads back what it wrote");
  znfuzz::check(writeOf(again, &twice), "an object read back writes again");
  znfuzz::check(twice == once, "an object read back writes the same bytes");
  zn::unRef(again);
  return 0;
}
