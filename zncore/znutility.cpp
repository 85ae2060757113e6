#include "zncore/znutility.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

static char msgbuf[512];
static char uprstr[512];
static int32_t increment = 0;

// Formatted into a scratch buffer first, so an argument may point into the
// shared buffer itself.
char *znCu_fmtMsg(const char *format, ...) {
  char tmp[512];
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(tmp, sizeof tmp, format, ap);
  va_end(ap);
  if (n < 0) tmp[0] = 0;
  memcpy(msgbuf, tmp, sizeof msgbuf);
  return msgbuf;
}

uint32_t znCu_genUniqueId(void) {
  uint32_t t = (uint32_t)time(nullptr);
  srand(t);
  increment += 1;
  return t + (uint32_t)rand() + (uint32_t)increment;
}

// Values beyond the int range are clamped to it; NaN gives 0.
int32_t znCu_round(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  int32_t i = (int32_t)v;
  if (v > 0 && v - (float)i >= 0.5f) return i == INT32_MAX ? i : i + 1;
  if (v <= 0 && (float)i - v >= 0.5f) return i == INT32_MIN ? i : i - 1;
  return i;
}

static char *convertCase(const char *text, int (*map)(int)) {
  if (!text) text = "";
  size_t n = strnlen(text, sizeof uprstr - 1);
  memmove(uprstr, text, n);
  uprstr[n] = 0;
  for (size_t i = 0; i < n; i++) uprstr[i] = (char)map((unsigned char)uprstr[i]);
  return uprstr;
}

char *znCu_sToUpper(const char *text) { return convertCase(text, toupper); }
char *znCu_sToLower(const char *text) { return convertCase(text, tolower); }

// out := prefix + value + suffix. An unclosed "$(" copies the input unchanged.
int znCu_expandEnvString(char *out, const char *in) {
  const char *start = strstr(in, "$(");
  if (!start) {
    memmove(out, in, strlen(in) + 1);
    return 1;
  }
  const char *end = strchr(start + 2, ')');
  if (!end) {
    memmove(out, in, strlen(in) + 1);
    return 1;
  }
  size_t namelen = (size_t)(end - start - 2);
  char name[100];
  const char *value = nullptr;
  if (namelen < sizeof name) {
    memcpy(name, start + 2, namelen);
    name[namelen] = 0;
    value = getenv(name);
  }
  if (!value) {
    memmove(out, in, strlen(in) + 1);
    return -1;
  }
  // The input may be the output buffer: build the result aside.
  size_t pre = (size_t)(start - in), vlen = strlen(value), post = strlen(end + 1);
  char *tmp = static_cast<char *>(malloc(pre + vlen + post + 1));
  memcpy(tmp, in, pre);
  memcpy(tmp + pre, value, vlen);
  memcpy(tmp + pre + vlen, end + 1, post + 1);
  memcpy(out, tmp, pre + vlen + post + 1);
  free(tmp);
  return 1;
}
