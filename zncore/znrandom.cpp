#include "zncore/znrandom.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

void znRand_init(void) {
  uint32_t seed = (uint32_t)rand() * (uint32_t)time(nullptr);
  srand(seed);
}

int32_t znRand_randInt(void) { return rand(); }

int32_t znRand_randIntMax(int32_t max) {
  return (int32_t)((double)rand() * (double)max / 2147483648.0);
}

// The top generator values round up to 2^31 in single precision, so the raw
// formula can reach hi + 1: the result is kept within [lo, hi], and the span
// is formed in 64 bits.
int32_t znRand_randIntMinMax(int32_t a, int32_t b) {
  int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  float span = (float)(hi - lo + 1);
  int64_t r = lo + (int64_t)((double)((float)rand() * span) / 2147483648.0);
  return (int32_t)(r > hi ? hi : r);
}

// Below 1.0 always: 2147483647 rounds to 2^31 as a float.
float znRand_randFloat(void) {
  float f = (float)rand() / 2147483648.0f;
  return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

float znRand_randFloatMax(float max) { return znRand_randFloat() * max; }

float znRand_randFloatMinMax(float a, float b) {
  if (a > b) return (a - b) * znRand_randFloat() + b;
  return (b - a) * znRand_randFloat() + a;
}
