// The typed arrays of the core: pointers, chars, ints and floats.
#pragma once

#include "zncore/znarray.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_POINTER_CONTAINER(znPtrArray, znArray)
// Chars compare as signed whatever the platform's char.
ZN_DECLARE_TYPED_VALUE_CONTAINER(znCharArray, znArray, signed char)
ZN_DECLARE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
ZN_DECLARE_TYPED_VALUE_CONTAINER(znFloatArray, znArray, float)
