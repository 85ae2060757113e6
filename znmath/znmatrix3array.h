// znMatrix3Array: one block row of a znSparseMatrix3, elements of
// (block, col) stored by value.
#pragma once

#include "zncore/zntypedarrays.h"
#include "znmath/znspmat3.h"

struct znMatrix3Element {
  znMatrix3 block;
  int32_t col;
};
static_assert(sizeof(znMatrix3Element) == 40);

// Compared byte-wise over the whole element.
ZN_DECLARE_TYPED_CLASS_(znMatrix3Array, znArray)

extern "C" {
ZN_EXPORT int znMatrix3Array_compare_func(const void *a, const void *b);
}

namespace zn {
// Row array i of a sparse matrix, or none; an index outside the row table
// stops the program through the table's own range check.
inline znMatrix3Array *sm3Row(const znSparseMatrix3 *m, int32_t i) {
  znPtrArray *t = m->rows;
  if ((uint32_t)i >= (uint32_t)t->size) return static_cast<znMatrix3Array *>(ZN_CALL(t, getAt, i));
  return static_cast<znMatrix3Array **>(t->data)[i];
}

inline znMatrix3Element *sm3Elements(const znMatrix3Array *r) {
  return static_cast<znMatrix3Element *>(r->data);
}

// The first block of the row at column col, in insertion order, or none.
inline float *sm3Find(const znMatrix3Array *r, int32_t col) {
  if (!r) return nullptr;
  znMatrix3Element *e = sm3Elements(r);
  for (int32_t k = 0, n = r->size; k < n; ++k)
    if (e[k].col == col) return e[k].block;
  return nullptr;
}

// Loops over many rows wait on each row's scattered storage: fetch the row
// objects 16 rows ahead and their elements 8 rows ahead.
inline void sm3Prefetch(znMatrix3Array *const *rows, int32_t i, int32_t n) {
  if (i + 16 < n) __builtin_prefetch(rows[i + 16]);
  if (i + 8 < n)
    if (const znMatrix3Array *r = rows[i + 8]) __builtin_prefetch(r->data);
}
}  // namespace zn
