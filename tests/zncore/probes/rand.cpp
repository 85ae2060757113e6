// Replaces the process's generator with a fixed sequence to reach the top
// values, and prints what the random functions make of them.
#include <cstdio>
#include <cstdlib>

#include "zncore/zncore.h"

static int next_value = 0;
extern "C" ZN_EXPORT int rand(void) { return next_value; }

int main() {
  next_value = 2147483647;
  printf("randFloat %.9g\n", (double)znRand_randFloat());
  printf("minmax %d\n", znRand_randIntMinMax(1, 5));
  printf("wide %d\n", znRand_randIntMinMax(-2147483647 - 1, 2147483647));
  printf("max %d\n", znRand_randIntMax(10));
  next_value = 0;
  printf("wide0 %d\n", znRand_randIntMinMax(-2147483647 - 1, 2147483647));
  printf("float0 %.9g\n", (double)znRand_randFloat());
  next_value = 1073741824;
  printf("half %.9g\n", (double)znRand_randFloatMinMax(4.f, 2.f));
  fflush(stdout);
  return 0;
}
