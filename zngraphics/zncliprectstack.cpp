/*
 * Defines the stack class that holds znClipRect elements by value.
 */
#include "zngraphics/zncliprectstack.h"

extern "C" int znClipRectStack_compare_func(const void *a, const void *b) {
  // Byte order, not numeric: on a little-endian machine x = 256 sorts before x = 1.
  return memcmp(a, b, sizeof(znClipRect));
}

ZN_DEFINE_TYPED_CREATE_(znClipRectStack, znStack, (int32_t)sizeof(znClipRect), 0, nullptr,
                        znClipRectStack_compare_func)
