/*
 * Defines an array of rectangles whose raw-byte comparison gives equality but not numeric order.
 */
#include "zngraphics/znrectarray.h"

extern "C" int znRectArray_compare_func(const void *a, const void *b) {
  return memcmp(a, b, sizeof(znRect));
}

ZN_DEFINE_TYPED_CREATE_(znRectArray, znArray, (int32_t)sizeof(znRect), 0, nullptr,
                        znRectArray_compare_func)
