/*
 * Stores a float matrix in a flat array, column after column, and does element access, products,
 * streaming and text output on it. The shape lives in rows and cols beside the array, and the
 * array's length must stay equal to their product. setSize and read are the places that change the
 * shape, and both check it first. The other operations reach the elements through setRowCol and
 * getRowCol, which hold the index formula.
 */
#include "znmath/znmatrix.h"

#include <climits>

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znMatrix)

// The element count of a rows x cols matrix, -1 when there can be none.
static int64_t elementCount(int32_t rows, int32_t cols) {
  if (rows < 0 || cols < 0) return -1;
  int64_t n = (int64_t)rows * cols;
  // The limit keeps the size in bytes within 32 bits. 20000 x 20000 gives 400000000 elements and
  // passes, while 30000 x 30000 gives 900000000, above the limit of 536870911, and is refused.
  return n <= INT32_MAX / (int64_t)sizeof(float) ? n : -1;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *m = static_cast<znMatrix *>(b);
  m->data = znFloatArray_ctor(nullptr, 1);
  m->rows = 0;
  m->cols = 0;
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *m = static_cast<znMatrix *>(b);
  auto *d = static_cast<znMatrix *>(dst);
  // A shared array would let writes to one matrix show in the other, so the elements are
  // duplicated.
  d->data = m->data ? zn::duplicate(m->data) : nullptr;
  return dst;
}

static void destroy(znBaseClass *b) {
  // The base destroy runs while the elements are still there; they are released afterwards.
  ZN_SUPER(znBaseClass, destroy, b);
  auto *m = static_cast<znMatrix *>(b);
  if (m->data) zn::unRef(m->data);
  m->data = nullptr;
}

// Stream: rows and cols as ints, then the data array's own stream.
static int write(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, write, b, file)) return 0;
  auto *m = static_cast<znMatrix *>(b);
  // Text writes return a character count, negative on an error.
  if (ZN_CALL(file, writeInt, m->rows) <= 0 || ZN_CALL(file, writeInt, m->cols) <= 0) return 0;
  return ZN_CALL(m->data, write, file);
}

// The matrix is replaced only by a complete, consistent one.
static int read(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, read, b, file)) return 0;
  auto *m = static_cast<znMatrix *>(b);
  int32_t rows, cols;
  if (!ZN_CALL(file, readInt, &rows) || !ZN_CALL(file, readInt, &cols)) return 0;
  int64_t n = elementCount(rows, cols);
  if (n < 0) return 0;
  znFloatArray *data = znFloatArray_ctor(nullptr, 1);
  // The array carries its own length, which has to agree with the shape just read: a 2 x 3 matrix
  // needs exactly 6 elements. On a mismatch the new array is dropped and the matrix keeps its old
  // contents.
  if (!ZN_CALL(data, read, file) || data->size != n) {
    zn::unRef(data);
    return 0;
  }
  if (m->data) zn::unRef(m->data);
  m->data = data;
  m->rows = rows;
  m->cols = cols;
  return 1;
}

// Does not preserve elements: the result is a zero matrix of the new shape.
static void setSize(znMatrix *m, int32_t rows, int32_t cols) {
  int64_t n = elementCount(rows, cols);
  ZN_ASSERT(n >= 0, "znMatrix::setSize - invalid size");
  ZN_CALL(static_cast<znArray *>(m->data), setSize, (int32_t)n);
  // The shape must be stored before zero is called, since zero loops over rows and cols.
  m->rows = rows;
  m->cols = cols;
  ZN_CALL(m, zero);
}

static void setRowCol(znMatrix *m, int32_t row, int32_t col, float value) {
  ZN_ASSERT(row >= 0 && row < m->rows && col >= 0 && col < m->cols,
            "znMatrix::setRowCol - index out of range");
  // In a matrix of 2 rows and 3 columns, element (1, 2) is at 2 * 2 + 1 = 5, the last of the six.
  ZN_CALL(static_cast<znArray *>(m->data), setAt, &value, col * m->rows + row);
}

static float getRowCol(znMatrix *m, int32_t row, int32_t col) {
  ZN_ASSERT(row >= 0 && row < m->rows && col >= 0 && col < m->cols,
            "znMatrix::getRowCol - index out of range");
  return static_cast<float *>(m->data->data)[col * m->rows + row];
}

// The target is not resized, so it must already have at least src->cols rows and src->rows
// columns. It must also be a different matrix, because an in-place run would read elements it has
// already overwritten.
static void transpose(znMatrix *m, znMatrix *src) {
  for (int32_t i = 0; i < src->rows; i++)
    for (int32_t j = 0; j < src->cols; j++)
      ZN_CALL(m, setRowCol, j, i, ZN_CALL(src, getRowCol, i, j));
}

static void vecMul(znMatrix *m, znVector *v, znVector *out) {
  ZN_ASSERT(v->size >= m->cols && out->size >= m->rows, "znMatrix::vecMul - vector too short");
  // The loop adds into out, so out has to start at zero. For the same reason v and out must be
  // different vectors, or the input would be wiped here. Rows (1, 2) and (3, 4) times (5, 6) give
  // 17 and 39.
  ZN_CALL(out, zero);
  float *x = zn::vecData(v), *y = zn::vecData(out);
  for (int32_t i = 0; i < m->rows; i++)
    for (int32_t j = 0; j < m->cols; j++) y[i] += ZN_CALL(m, getRowCol, i, j) * x[j];
}

static void zero(znMatrix *m) {
  for (int32_t i = 0; i < m->rows; i++)
    for (int32_t j = 0; j < m->cols; j++) ZN_CALL(m, setRowCol, i, j, 0.0f);
}

// The file's writeString also writes each text's terminating zero byte.
static int print(znMatrix *m, const char *name, const char *fileName) {
  zn::Local<znFile> f;
  if (!ZN_CALL(f.get(), open, fileName, "w")) return 0;
  ZN_CALL(
      f.get(), writeString,
      znCu_fmtMsg("Name: %s - Num Row: %d, Num Col: %d\n\n", name ? name : "", m->rows, m->cols));
  // Prints row by row, although the elements are stored by column.
  for (int32_t i = 0; i < m->rows; i++) {
    for (int32_t j = 0; j < m->cols; j++)
      ZN_CALL(f.get(), writeString, znCu_fmtMsg("[%.4f]", (double)ZN_CALL(m, getRowCol, i, j)));
    // Character 10 is the line feed that ends a row.
    ZN_CALL(f.get(), writeChar, 10);
  }
  return 1;
}

static void install(znMatrix_VT *vt, znMatrix_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->read = read;
  vt->write = write;
  vt->setSize = setSize;
  vt->setRowCol = setRowCol;
  vt->getRowCol = getRowCol;
  vt->transpose = transpose;
  vt->vecMul = vecMul;
  vt->zero = zero;
  vt->print = print;
}
