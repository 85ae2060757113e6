/*
 * Formats each message into one shared static buffer, then writes it to standard output and to the
 * log file if one is open.
 */
#include "zncore/znlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static FILE *flog = nullptr;
static char logline[512];

void znLc_log(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(logline, sizeof logline, format, ap);
  va_end(ap);
  if (n < 0) return;
  // vsnprintf returns the untruncated length, so the stored text is measured instead: a
  // 600-character message keeps 511.
  size_t len = strnlen(logline, sizeof logline - 1);
  fwrite(logline, 1, len, stdout);
  if (flog) {
    fwrite(logline, 1, len, flog);
    fflush(flog);
  }
}

int znLc_openLogFile(const char *path) {
  // An open log is kept and the new path ignored.
  if (flog) return 1;
  flog = fopen(path, "w");
  return flog ? 1 : 0;
}

void znLc_closeLogFile(void) {
  if (flog) fclose(flog);
  flog = nullptr;
}

int znLc_isLogFileOpen(void) { return flog != nullptr; }

void zn_assert(int condition, const char *message) {
  if (!condition) znLc_log("zn_assert: %s\n", message ? message : "");
}

void zn_abort(const char *message) {
  // abort need not flush buffered output.
  fflush(stdout);
  fprintf(stderr, "zn_assert: %s\n", message ? message : "");
  fflush(stderr);
  abort();
}
