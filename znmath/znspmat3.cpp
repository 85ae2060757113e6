// The znM3_ block functions and the sparse block matrix.
#include "znmath/znspmat3.h"

#include <cmath>
#include <cstring>

#include "zncore/znfile.h"
#include "znmath/znmatrix3array.h"
#include "znmath/znspvec3.h"
#include "znmath/znv3ops.h"

static const znMatrix3 m3_identy = {1, 0, 0, 0, 1, 0, 0, 0, 1};

void znM3_identy(float *out) { memcpy(out, m3_identy, sizeof(znMatrix3)); }

void znM3_zero(float *m) {
  for (int i = 0; i < 9; ++i) m[i] = 0.0f;
}

// Read at 3r + c the result is a times b transposed; read at 3c + r it is the transpose of that.
// With a = (1, 2, 3) and b = (4, 5, 6), r[1] is 5 and r[3] is 8. The local lets out overlap a or
// b.
void znM3_outerProduct(float *out, const float *a, const float *b) {
  float r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = a[i] * b[j];
  memcpy(out, r, sizeof r);
}

// Built in a local, so out may also be a or b.
void znM3_concat(float *out, const float *a, const float *b) {
  float r[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) {
      float s = 0.0f;
      // The indices follow the 3c + r reading. For blocks meant in vecMul's 3r + c reading the
      // same sums are b * a, so the operands have to be swapped there.
      for (int k = 0; k < 3; ++k) s += a[3 * k + row] * b[3 * c + k];
      r[3 * c + row] = s;
    }
  memcpy(out, r, sizeof r);
}

void znM3_add(float *out, const float *a, const float *b) {
  for (int i = 0; i < 9; ++i) out[i] = a[i] + b[i];
}

void znM3_sub(float *out, const float *a, const float *b) {
  for (int i = 0; i < 9; ++i) out[i] = a[i] - b[i];
}

void znM3_scale(float *m, float s) {
  for (int i = 0; i < 9; ++i) m[i] *= s;
}

void znM3_copy(float *out, const float *src) { memmove(out, src, sizeof(znMatrix3)); }

void znM3_transpose(float *out, const float *a) {
  float r[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r[3 * c + row] = a[3 * row + c];
  memcpy(out, r, sizeof r);
}

void znM3_vecMul(const float *m, const float *v, float *out) {
  // All three inputs are loaded before the first write, which is what lets out be v.
  float x = v[0], y = v[1], z = v[2];
  for (int r = 0; r < 3; ++r) out[r] = (x * m[r] + m[3 + r] * y) + m[6 + r] * z;
}

void znM3_norm(float *m) {
  for (int i = 0; i < 3; ++i) {
    float a = m[i], b = m[3 + i], c = m[6 + i];
    float l = sqrtf(a * a + b * b + c * c);
    // A zero triple has no direction and stays zero; dividing by its length would fill it with
    // NaN. A triple (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    if (l == 0.0f) continue;
    float inv = 1.0f / l;
    m[i] = a * inv;
    m[3 + i] = b * inv;
    m[6 + i] = c * inv;
  }
}

// znSparseMatrix3.

ZN_DEFINE_CLASS(znSparseMatrix3)

using zn::sm3Elements;
using zn::sm3Find;
using zn::sm3Row;

static void setRow(znSparseMatrix3 *o, int32_t i, znMatrix3Array *r) {
  ZN_CALL(o->rows, setAt, r, i);
}

// Every stored block, row by row.
template <class F>
static void eachBlock(znSparseMatrix3 *o, F f) {
  // f receives a pointer into the row's own storage, so it edits blocks in place. It must not add
  // blocks, because that can move the storage being walked.
  znPtrArray *t = o->rows;
  auto **rows = static_cast<znMatrix3Array **>(t->data);
  for (int32_t i = 0; i < t->size; ++i) {
    znMatrix3Array *r = rows[i];
    if (!r) continue;
    znMatrix3Element *e = sm3Elements(r);
    for (int32_t k = 0; k < r->size; ++k) f(e[k].block);
  }
}

// Drops the table's reference to each row and clears the slot, so a later walk over the table
// cannot reach a released row. The table keeps its length.
static void releaseRows(znSparseMatrix3 *o) {
  znPtrArray *t = o->rows;
  auto **rows = static_cast<znMatrix3Array **>(t->data);
  for (int32_t i = 0; i < t->size; ++i)
    if (rows[i]) {
      zn::unRef(rows[i]);
      rows[i] = nullptr;
    }
}

static int create(znBaseClass *b) {
  int ok = ZN_SUPER(znBaseClass, create, b);
  if (!ok) return ok;
  auto *o = static_cast<znSparseMatrix3 *>(b);
  o->rowcolsize = 0;
  o->matrixsize = -1;
  o->rows = znPtrArray_ctor(nullptr, 1);
  o->numelements = 0;
  return ok;
}

// The row arrays stay in the table and only lose their blocks, so refilling a matrix of the same
// size does not need new row objects.
static void empty(znSparseMatrix3 *o) {
  znPtrArray *t = o->rows;
  auto **rows = static_cast<znMatrix3Array **>(t->data);
  for (int32_t i = 0; i < t->size; ++i)
    if (rows[i]) ZN_CALL(rows[i], empty);
  o->numelements = 0;
}

static int init(znSparseMatrix3 *o, int32_t n) {
  ZN_ASSERT(n >= 0, "znSparseMatrix3::init - negative size");
  ZN_CALL(o, empty);
  // Rows are kept when the size is unchanged. Otherwise their references are dropped first, while
  // the old table can still be walked, and only then is the table resized.
  if (n == 0 || n != o->rows->size) {
    releaseRows(o);
    ZN_CALL(o->rows, setSize, n);
  }
  o->rowcolsize = n;
  o->matrixsize = n * n;
  o->numelements = 0;
  return 1;
}

// Row copy: the row array at row is replaced by a deep copy of src (none
// when src is none); the copy's blocks are counted.
static void sm3_copyrow(znSparseMatrix3 *o, znMatrix3Array *src, int32_t row) {
  znMatrix3Array *old = sm3Row(o, row);
  znMatrix3Array *copy = nullptr;
  if (src) {
    copy = zn::duplicate(src);
    ZN_ASSERT(copy, "znSparseMatrix3::copy - row clone failed");
    // The row slot is the copy's one owner, matching the single unRef in releaseRows.
    copy->refcnt = 1;
  }
  if (old) zn::unRef(old);
  setRow(o, row, copy);
  // The blocks of the replaced row are not subtracted, so the count is right only if the matrix
  // was emptied beforehand. Both copy and combine call init first for this reason.
  o->numelements += src ? src->size : 0;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *o = static_cast<znSparseMatrix3 *>(b);
  auto *d = static_cast<znSparseMatrix3 *>(dst);
  // The duplicate needs a table of its own before copy runs, because copy starts with init, which
  // empties and resizes whatever rows points to.
  d->rows = znPtrArray_ctor(nullptr, 1);
  d->rowcolsize = 0;
  d->numelements = 0;
  ZN_CALL(d, copy, o);
  return dst;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znSparseMatrix3 *>(b);
  // rows is set to null at the end, so a repeated call stops here instead of releasing the rows
  // twice.
  if (!o->rows) return;
  empty(o);
  releaseRows(o);
  zn::unRef(o->rows);
  o->rows = nullptr;
}

// Gives null for a position without a block; addElement and subElement rely on that to tell a
// missing block from a stored zero.
static float *getRowCol(znSparseMatrix3 *o, int32_t row, int32_t col) {
  return sm3Find(sm3Row(o, row), col);
}

// Overwrites the block at (row, col) or appends a new one, creating the row array on first use.
// Only an append raises numelements, so each position is held and counted once.
static float *setRowCol(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col) {
  ZN_ASSERT(col >= 0 && col < o->rowcolsize, "znSparseMatrix3::setRowCol - col out of range");
  znMatrix3Array *r = sm3Row(o, row);
  if (!r) {
    r = znMatrix3Array_ctor(nullptr, 1);
    setRow(o, row, r);
  }
  if (float *stored = sm3Find(r, col)) {
    memmove(stored, block, sizeof(znMatrix3));
    return stored;
  }
  // The block is copied before the row grows, since it may itself lie in this row's storage, which
  // growth can move.
  znMatrix3Element e;
  memcpy(e.block, block, sizeof(znMatrix3));
  e.col = col;
  if (r->size == 0) {
    // A row's first block gets storage of its own size: most rows of the
    // mass, filter and preconditioner matrices hold one block.
    ZN_CALL(r, setSize, 1);
    memcpy(r->data, &e, sizeof e);
  } else {
    ZN_CALL(r, pushBack, &e);
  }
  o->numelements += 1;
  // New blocks go to the end of the row, so the last element is the one just stored. Its address
  // is taken after the growth.
  return sm3Elements(r)[r->size - 1].block;
}

// Writes the diagonal blocks only. Off-diagonal blocks already stored remain, so the matrix is an
// identity only if it held none, as after init.
static void identity(znSparseMatrix3 *o) {
  znMatrix3 id;
  znM3_identy(id);
  for (int32_t i = 0; i < o->rowcolsize; ++i) ZN_CALL(o, setRowCol, id, i, i);
}

static void scale(znSparseMatrix3 *o, float s) {
  eachBlock(o, [s](float *m) { znM3_scale(m, s); });
}

// Unlike empty, this keeps each block in place with zero contents, so the pattern and numelements
// do not change.
static void zero(znSparseMatrix3 *o) {
  eachBlock(o, [](float *m) { znM3_zero(m); });
}

// Works float by float and is not a matrix inversion. It equals the inverse only when the stored
// blocks lie on the diagonal and are themselves diagonal: diag(2, 4, 8) becomes diag(0.5, 0.25,
// 0.125), its zeros being skipped by the threshold.
static void reciprocal(znSparseMatrix3 *o) {
  eachBlock(o, [](float *m) {
    for (int k = 0; k < 9; ++k)
      if (fabsf(m[k]) > 1e-16f) m[k] = 1.0f / m[k];
  });
}

static float *addElement(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col) {
  if (float *stored = ZN_CALL(o, getRowCol, row, col)) {
    znM3_add(stored, stored, block);
    return stored;
  }
  // A missing block counts as zero, so the sum is the block itself.
  return ZN_CALL(o, setRowCol, block, row, col);
}

static float *subElement(znSparseMatrix3 *o, const float *block, int32_t row, int32_t col) {
  float *stored = ZN_CALL(o, getRowCol, row, col);
  if (!stored) {
    znMatrix3 b, z = {};
    memcpy(b, block, sizeof b);  // the row's storage may move
    // Storing a zero block first and subtracting from it leaves the negated block at a position
    // that had none.
    stored = ZN_CALL(o, setRowCol, z, row, col);
    znM3_sub(stored, stored, b);
    return stored;
  }
  znM3_sub(stored, stored, block);
  return stored;
}

// add and sub: a's rows copied, then b's blocks added or subtracted.
static void combine(znSparseMatrix3 *o, znSparseMatrix3 *a, znSparseMatrix3 *b, int subtract) {
  ZN_ASSERT(a->rowcolsize == b->rowcolsize, "znSparseMatrix3::add - row size differ from col size");
  // init empties the result, so an operand passed as the result would lose its blocks before being
  // read.
  ZN_ASSERT(o != a && o != b, "znSparseMatrix3::add - result is an operand");
  ZN_CALL(o, init, a->rowcolsize);
  for (int32_t i = 0; i < a->rowcolsize; ++i) {
    // The result holds the union of both patterns. If row i has columns 0 and 2 in a and columns 2
    // and 3 in b, the copy counts two blocks, column 2 is merged and column 3 is appended, giving
    // three.
    if (znMatrix3Array *ra = sm3Row(a, i)) sm3_copyrow(o, ra, i);
    znMatrix3Array *rb = sm3Row(b, i);
    if (!rb) continue;
    for (int32_t k = 0; k < rb->size; ++k) {
      znMatrix3Element *e = sm3Elements(rb) + k;
      if (subtract) ZN_CALL(o, subElement, e->block, i, e->col);
      else ZN_CALL(o, addElement, e->block, i, e->col);
    }
  }
}

static void add(znSparseMatrix3 *o, znSparseMatrix3 *a, znSparseMatrix3 *b) { combine(o, a, b, 0); }
static void sub(znSparseMatrix3 *o, znSparseMatrix3 *a, znSparseMatrix3 *b) { combine(o, a, b, 1); }

static void copy(znSparseMatrix3 *o, znSparseMatrix3 *src) {
  // Copying onto itself has to stop here, because init would empty the source.
  if (o == src) return;
  ZN_CALL(o, init, src->rowcolsize);
  for (int32_t i = 0; i < src->rowcolsize; ++i) sm3_copyrow(o, sm3Row(src, i), i);
}

// Out element i accumulates its row's block products in insertion order,
// from the zero that out's own zero leaves. Lane r of the accumulator takes
// (B[3r] x + B[3r + 1] y) + B[3r + 2] z, the same operations as three
// scalar sums.
static void vecMul(znSparseMatrix3 *o, znSparseVector3 *v, znSparseVector3 *out) {
  ZN_ASSERT(v != out, "znSparseMatrix3::vecMul - out is v");
  ZN_ASSERT(v->size >= o->rowcolsize && out->size >= o->rowcolsize,
            "znSparseMatrix3::vecMul - vector shorter than the matrix");
  // Rows without blocks are skipped below, so their elements of out get their zero here.
  ZN_CALL(out, zero);
  const float *x = static_cast<const float *>(v->data);
  float *y = static_cast<float *>(out->data);
  auto **rows = static_cast<znMatrix3Array **>(o->rows->data);
  for (int32_t i = 0, n = o->rowcolsize; i < n; ++i) {
    zn::sm3Prefetch(rows, i, n);
    const znMatrix3Array *r = rows[i];
    if (!r || r->size == 0) continue;
    const znMatrix3Element *e = sm3Elements(r);
    zn::f4 s = {y[3 * i], y[3 * i + 1], y[3 * i + 2], 0.0f};
    for (int32_t k = 0, m = r->size; k < m; ++k) {
      const float *B = e[k].block;
      // col counts points, so a block in column 2 multiplies floats 6 to 8 of v.
      const float *p = x + 3 * e[k].col;
      zn::f4 c0 = {B[0], B[3], B[6], 0.0f}, c1 = {B[1], B[4], B[7], 0.0f},
             c2 = {B[2], B[5], B[8], 0.0f};
      s += (c0 * p[0] + c1 * p[1]) + c2 * p[2];
    }
    y[3 * i] = s[0];
    y[3 * i + 1] = s[1];
    y[3 * i + 2] = s[2];
  }
}

// Printouts: each text piece with its terminating zero byte, grid line ends
// as single bytes.
static int sm3_check(const float *block, int r, int c) { return fabsf(block[3 * c + r]) > 0.0f ? 1 : 0; }

static int printOut(znSparseMatrix3 *o, const char *name, const char *filename, int layout) {
  zn::Local<znFile> f;
  if (!ZN_CALL(f.get(), open, filename, "w")) return 0;
  int ok = 1;
  // A failed write clears ok but does not stop the printout; the result is nonzero only if no
  // write failed.
  auto put = [&](const char *text) { ok &= ZN_CALL(f.get(), writeString, text) > 0; };
  put(znCu_fmtMsg(layout ? "znMatrix Layout: %s\n" : "znMatrix: %s\n", name));
  put(znCu_fmtMsg("Size: %dx%d = %d\n", o->rowcolsize, o->rowcolsize, o->matrixsize));
  put(znCu_fmtMsg("Allocated elements: %d\n\n", o->numelements));
  static const znMatrix3 zeroBlock = {};
  for (int32_t i = 0; i < o->rowcolsize; ++i) {
    // A block row prints as three text lines, r choosing the line within each block. Two block
    // rows give six lines of two groups, with a blank line after every third.
    for (int r = 0; r < 3; ++r) {
      for (int32_t j = 0; j < o->rowcolsize; ++j) {
        const float *m = ZN_CALL(o, getRowCol, i, j);
        // Missing blocks print as zeros, so the grid alone does not tell them from stored zero
        // blocks; the allocated count above it does.
        if (!m) m = zeroBlock;
        if (layout)
          put(znCu_fmtMsg("[%d][%d][%d] ", sm3_check(m, r, 0), sm3_check(m, r, 1),
                          sm3_check(m, r, 2)));
        else
          put(znCu_fmtMsg("[%lf][%lf][%lf] ", (double)m[r], (double)m[3 + r], (double)m[6 + r]));
      }
      ok &= ZN_CALL(f.get(), writeChar, '\n');
    }
    ok &= ZN_CALL(f.get(), writeChar, '\n');
  }
  return ok;
}

static int print(znSparseMatrix3 *o, const char *name, const char *filename) {
  return printOut(o, name, filename, 0);
}
static int printLayout(znSparseMatrix3 *o, const char *name, const char *filename) {
  return printOut(o, name, filename, 1);
}

static void install(znSparseMatrix3_VT *vt, znSparseMatrix3_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->init = init;
  vt->empty = empty;
  vt->getRowCol = getRowCol;
  vt->setRowCol = setRowCol;
  vt->identity = identity;
  vt->scale = scale;
  vt->add = add;
  vt->sub = sub;
  vt->vecMul = vecMul;
  vt->zero = zero;
  vt->addElement = addElement;
  vt->subElement = subElement;
  vt->copy = copy;
  vt->reciprocal = reciprocal;
  vt->print = print;
  vt->printLayout = printLayout;
}
