// znSparseVector3: the block vector of the sparse systems, n elements of
// three floats (point i at floats 3i to 3i + 2) with element-wise
// arithmetic. Every operation runs over this vector's elements; the result
// may be one of its operands.
#pragma once

#include "znmath/znspmat3.h"
#include "znmath/znvector3array.h"

struct znSparseVector3 : znVector3Array {};

struct znSparseVector3_VT : znVector3Array_VT {
  // Sized to count elements (storage kept when the size is unchanged), zeroed.
  int (*init)(znSparseVector3 *o, int32_t count);
  void (*scale)(znSparseVector3 *o, znSparseVector3 *src, float s);
  void (*add)(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b);
  void (*sub)(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b);
  // this = b * s + a.
  void (*addScaled)(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b, float s);
  // this = a - b * s.
  void (*subScaled)(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b, float s);
  void (*copy)(znSparseVector3 *o, znSparseVector3 *src);
  float (*dot)(znSparseVector3 *o, znSparseVector3 *other);
  void (*zero)(znSparseVector3 *o);
  // Component by component.
  void (*mul)(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b);
  void (*getElement)(znSparseVector3 *o, int32_t i, float *out);
  void (*setElement)(znSparseVector3 *o, int32_t i, const float *v);
  // out_i = S_ii * this_i, the block read row-major; out may be this.
  void (*filter)(znSparseVector3 *o, znSparseMatrix3 *S, znSparseVector3 *out);
  int (*print)(znSparseVector3 *o, const char *name, const char *filename);
};
ZN_PLAIN_CT(znSparseVector3);
ZN_DECLARE_CLASS(znSparseVector3, znVector3Array)
