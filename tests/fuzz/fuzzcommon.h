// Helpers of the fuzz targets: inputs as real files, quiet logging and
// checks that report through the fuzzer.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zncore/zncore.h"

namespace znfuzz {

// Debug lines go to standard output only (the fuzzer discards it): no log
// file grows while a target runs.
inline void quiet() { znLc_closeLogFile(); }

}  // namespace znfuzz

// The fuzzer's start-up hook of a target that needs nothing more.
#define ZN_FUZZ_QUIET_START                                                                        \
  extern "C" int LLVMFuzzerInitialize(int *, char ***) {                                          \
    znfuzz::quiet();                                                                               \
    return 0;                                                                                      \
  }

namespace znfuzz {

// A stream over a copy of the bytes in a memory-backed file, so that the
// file's size is known as for a file on disk; none on failure.
inline FILE *memoryFile(const void *data, size_t size) {
  int fd = memfd_create("zenthra-fuzz", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (size && write(fd, data, size) != (ssize_t)size) {
    close(fd);
    return nullptr;
  }
  lseek(fd, 0, SEEK_SET);
  FILE *f = fdopen(fd, "w+b");
  if (!f) close(fd);
  return f;
}

// The bytes from the start of a stream to its end.
inline std::string contents(FILE *f) {
  std::string out;
  fflush(f);
  rewind(f);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

// Writes the bytes to a file at path; false on failure.
inline bool writeFile(const char *path, const void *data, size_t size) {
  FILE *f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}

// A broken promise of the code under test: reported as a crash.
inline void check(bool ok, const char *what) {
  if (ok) return;
  fprintf(stderr, "zenthra fuzz check failed: %s\n", what);
  abort();
}

}  // namespace znfuzz
