/*
 * Supplies the vector array's creation and its element comparison, where 0.0 and -0.0 differ.
 */
#include "znmath/znvector3array.h"

extern "C" int znVector3Array_compare_func(const void *a, const void *b) {
  return memcmp(a, b, sizeof(znVector3));
}
ZN_DEFINE_TYPED_CREATE_(znVector3Array, znArray, (int32_t)sizeof(znVector3), 0, nullptr,
                        znVector3Array_compare_func)
