// znMatrix: a dense float matrix sized at run time, column-major with rows
// as the leading dimension: element (row, col) is data element
// col * rows + row.
#pragma once

#include "zncore/zntypedarrays.h"
#include "znmath/znvector.h"

struct znMatrix : znBaseClass {
  znFloatArray *data;  // owned
  int32_t rows;
  int32_t cols;
};

struct znMatrix_VT : znBaseClass_VT {
  // Resizes to rows x cols, all elements 0.
  void (*setSize)(znMatrix *m, int32_t rows, int32_t cols);
  void (*setRowCol)(znMatrix *m, int32_t row, int32_t col, float value);
  float (*getRowCol)(znMatrix *m, int32_t row, int32_t col);
  // m = src transposed; m must already be src.cols x src.rows and must not
  // be src.
  void (*transpose)(znMatrix *m, znMatrix *src);
  // out = m * v; v needs at least cols elements, out at least rows (neither
  // is resized); out must not be v.
  void (*vecMul)(znMatrix *m, znVector *v, znVector *out);
  void (*zero)(znMatrix *m);
  // Writes the matrix as text to fileName; 0 when it cannot be opened.
  int (*print)(znMatrix *m, const char *name, const char *fileName);
};
ZN_PLAIN_CT(znMatrix);
ZN_DECLARE_CLASS(znMatrix, znBaseClass)
