// Typed arrays of 3-vectors and of segments (two 3-vectors).
#pragma once

#include "zncore/zntypedarrays.h"
#include "znmath/znvector3.h"

struct znLine {
  znVector3 start;
  znVector3 end;
};

// Elements copied by value; compared byte-wise (memcmp's result as it comes).
ZN_DECLARE_TYPED_CLASS_(znVector3Array, znArray)
ZN_DECLARE_TYPED_CLASS_(znLineArray, znArray)

extern "C" {
ZN_EXPORT int znVector3Array_compare_func(const void *a, const void *b);
ZN_EXPORT int znLineArray_compare_func(const void *a, const void *b);
}

namespace zn {
// The vector at index i of an array (no checks).
inline znVector3 *v3At(znArray *a, int32_t i) { return static_cast<znVector3 *>(a->data) + i; }
}  // namespace zn
