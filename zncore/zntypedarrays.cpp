/*
 * Instantiates four concrete arrays: pointers ordered by address, the others by numeric value.
 */
#include "zncore/zntypedarrays.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znPtrArray, znArray)
ZN_DEFINE_TYPED_VALUE_CONTAINER(znCharArray, znArray, signed char)
ZN_DEFINE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
ZN_DEFINE_TYPED_VALUE_CONTAINER(znFloatArray, znArray, float)
