// znRectArray: an array of znRect values, ordered by their raw bytes.
#pragma once

#include "zncore/znarray.h"
#include "zncore/zntypedcontainer.h"
#include "zngraphics/znrect.h"

ZN_DECLARE_TYPED_CLASS_(znRectArray, znArray)

extern "C" {
// memcmp of the two rectangles: negative, 0 or positive.
ZN_EXPORT int znRectArray_compare_func(const void *a, const void *b);
}
