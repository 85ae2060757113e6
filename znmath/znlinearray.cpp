/*
 * Defines the array type for znLine elements, with a comparison that orders them by raw bytes, not
 * by geometry.
 */
#include "znmath/znvector3array.h"

extern "C" int znLineArray_compare_func(const void *a, const void *b) {
  return memcmp(a, b, sizeof(znLine));
}
ZN_DEFINE_TYPED_CREATE_(znLineArray, znArray, (int32_t)sizeof(znLine), 0, nullptr,
                        znLineArray_compare_func)
