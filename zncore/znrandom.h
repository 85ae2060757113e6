// Random numbers over the process's standard generator.
#pragma once

#include "zncore/zndefs.h"

extern "C" {
ZN_EXPORT void znRand_init(void);
ZN_EXPORT int32_t znRand_randInt(void);
// For a positive max the result runs from 0 to max - 1: a raw 1073741824 with max 10 gives 5.
ZN_EXPORT int32_t znRand_randIntMax(int32_t max);
// Both ends can be returned, and they may come in either order.
ZN_EXPORT int32_t znRand_randIntMinMax(int32_t a, int32_t b);
ZN_EXPORT float znRand_randFloat(void);
ZN_EXPORT float znRand_randFloatMax(float max);
ZN_EXPORT float znRand_randFloatMinMax(float a, float b);
}
