/*
 * Supplies the array type behind sparse block rows; its comparison tells 0.0 from -0.0.
 */
#include "znmath/znmatrix3array.h"

extern "C" int znMatrix3Array_compare_func(const void *a, const void *b) {
  return memcmp(a, b, sizeof(znMatrix3Element));
}
ZN_DEFINE_TYPED_CREATE_(znMatrix3Array, znArray, (int32_t)sizeof(znMatrix3Element), 0, nullptr,
                        znMatrix3Array_compare_func)
