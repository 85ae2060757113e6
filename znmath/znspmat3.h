// znMatrix3: a 3x3 float block (nine floats, no header) and the znM3_
// functions, which read element (row r, column c) at index 3c + r.
//
// znSparseMatrix3: a square matrix of rowcolsize x rowcolsize block
// positions, each empty or holding one znMatrix3; block row i is a
// znMatrix3Array of (block, col) elements in insertion order. Its vecMul (and
// znSparseVector3's filter) read element (r, c) of a block at index 3r + c;
// its printouts read it at 3c + r. Both readings agree for symmetric blocks.
#pragma once

#include "zncore/znbaseclass.h"

typedef float znMatrix3[9];

extern "C" {
// out = identity (a copy of m3_identy).
ZN_EXPORT void znM3_identy(float *out);
ZN_EXPORT void znM3_zero(float *m);
// out[3i + j] = a[i] * b[j].
ZN_EXPORT void znM3_outerProduct(float *out, const float *a, const float *b);
// out = a * b.
ZN_EXPORT void znM3_concat(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_add(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_sub(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_scale(float *m, float s);
ZN_EXPORT void znM3_copy(float *out, const float *src);
ZN_EXPORT void znM3_transpose(float *out, const float *a);
// out = m * v; out may be v.
ZN_EXPORT void znM3_vecMul(const float *m, const float *v, float *out);
// Normalises the triples (m0, m3, m6), (m1, m4, m7), (m2, m5, m8).
ZN_EXPORT void znM3_norm(float *m);
}

struct znPtrArray;
struct znSparseVector3;

struct znSparseMatrix3 : znBaseClass {
  int32_t rowcolsize;
  int32_t matrixsize;   // rowcolsize squared after init; -1 before
  znPtrArray *rows;     // znMatrix3Array per block row, or none
  int32_t numelements;  // blocks held
};

// Stored-block pointers stay valid until the next block is added to the
// same row.
struct znSparseMatrix3_VT : znBaseClass_VT {
  int (*init)(znSparseMatrix3 *o, int32_t n);
  void (*empty)(znSparseMatrix3 *o);
  float *(*getRowCol)(znSparseMatrix3 *o, int32_t row, int32_t col);
  float *(*setRowCol)(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col);
  void (*identity)(znSparseMatrix3 *o);
  void (*scale)(znSparseMatrix3 *o, float s);
  // this = a + b, a - b; this must be neither operand.
  void (*add)(znSparseMatrix3 *o, znSparseMatrix3 *a, znSparseMatrix3 *b);
  void (*sub)(znSparseMatrix3 *o, znSparseMatrix3 *a, znSparseMatrix3 *b);
  // out = this * v; out must not be v.
  void (*vecMul)(znSparseMatrix3 *o, znSparseVector3 *v, znSparseVector3 *out);
  void *unused;
  void (*zero)(znSparseMatrix3 *o);
  float *(*addElement)(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col);
  float *(*subElement)(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col);
  void (*copy)(znSparseMatrix3 *o, znSparseMatrix3 *src);
  // Each float of magnitude above 1e-16 becomes its reciprocal.
  void (*reciprocal)(znSparseMatrix3 *o);
  int (*print)(znSparseMatrix3 *o, const char *name, const char *filename);
  int (*printLayout)(znSparseMatrix3 *o, const char *name, const char *filename);
};
ZN_PLAIN_CT(znSparseMatrix3);
ZN_DECLARE_CLASS(znSparseMatrix3, znBaseClass)
