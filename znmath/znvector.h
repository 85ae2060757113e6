// znVector: a dense float vector sized at run time, element i at index i of
// its float array.
#pragma once

#include "zncore/zntypedarrays.h"

struct znVector : znFloatArray {};

struct znVector_VT : znFloatArray_VT {
  // Sets the size to n, then every element to 0.
  void (*init)(znVector *v, int32_t n);
  void (*set)(znVector *v, int32_t index, float value);
  float (*get)(znVector *v, int32_t index);
  void (*zero)(znVector *v);
  // Sum over a's elements of a[i] * b[i] in index order; b must be at least
  // as long as a.
  float (*dot)(znVector *a, znVector *b);
  float (*length)(znVector *v);
  void (*scale)(znVector *v, float s);
  // The largest magnitude, 0 for an empty vector.
  float (*maxAbs)(znVector *v);
};
ZN_PLAIN_CT(znVector);
ZN_DECLARE_CLASS(znVector, znFloatArray)

namespace zn {
inline float *vecData(znVector *v) { return static_cast<float *>(v->data); }
}  // namespace zn
