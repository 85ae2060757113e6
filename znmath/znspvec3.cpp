/*
 * Carries out arithmetic on vectors of three-float elements, treating the storage as one flat run
 * of floats. The vector an operation is called on sets how many elements are covered, and span
 * checks that the operands are at least that long. Arithmetic never resizes the result, so init
 * must have sized it beforehand. filter is the one operation that also reads a matrix, and it uses
 * only the diagonal blocks.
 */
#include "znmath/znspvec3.h"

#include "zncore/znfile.h"
#include "znmath/znmatrix3array.h"

ZN_DEFINE_CLASS(znSparseVector3)

static float *floats(znSparseVector3 *v) { return static_cast<float *>(v->data); }

// The number of floats an operation covers; every operand must be as long.
static int32_t span(znSparseVector3 *o, znSparseVector3 *a, const char *msg) {
  ZN_ASSERT(a->size >= o->size, msg);
  // The length comes from o alone: with 4 elements in o and 6 in a, the first 12 floats are
  // processed and the tail of a is ignored.
  return 3 * o->size;
}

static int init(znSparseVector3 *o, int32_t count) {
  if (!ZN_CALL(o, setSize, count)) return 0;
  // setSize may keep the old storage and its contents, so the clearing is what makes a reused
  // vector start from zero.
  ZN_CALL(o, zero);
  return 1;
}

// Component k of each operand is read just before component k of this is
// written, so this may be an operand.
static void scale(znSparseVector3 *o, znSparseVector3 *src, float s) {
  int32_t n = span(o, src, "znSparseVector3::scale - operand too short");
  float *d = floats(o);
  const float *a = floats(src);
  for (int32_t k = 0; k < n; ++k) d[k] = a[k] * s;
}

static void add(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b) {
  // Called for its check alone; the second call checks b and returns the same count.
  span(o, a, "znSparseVector3::add - operand too short");
  int32_t n = span(o, b, "znSparseVector3::add - operand too short");
  float *d = floats(o);
  const float *x = floats(a), *y = floats(b);
  for (int32_t k = 0; k < n; ++k) d[k] = x[k] + y[k];
}

static void sub(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b) {
  span(o, a, "znSparseVector3::sub - operand too short");
  int32_t n = span(o, b, "znSparseVector3::sub - operand too short");
  float *d = floats(o);
  const float *x = floats(a), *y = floats(b);
  for (int32_t k = 0; k < n; ++k) d[k] = x[k] - y[k];
}

static void addScaled(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b, float s) {
  span(o, a, "znSparseVector3::addScaled - operand too short");
  int32_t n = span(o, b, "znSparseVector3::addScaled - operand too short");
  float *d = floats(o);
  const float *x = floats(a), *y = floats(b);
  for (int32_t k = 0; k < n; ++k) d[k] = y[k] * s + x[k];
}

static void subScaled(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b, float s) {
  span(o, a, "znSparseVector3::subScaled - operand too short");
  int32_t n = span(o, b, "znSparseVector3::subScaled - operand too short");
  float *d = floats(o);
  const float *x = floats(a), *y = floats(b);
  for (int32_t k = 0; k < n; ++k) d[k] = x[k] - y[k] * s;
}

static void copy(znSparseVector3 *o, znSparseVector3 *src) {
  int32_t n = span(o, src, "znSparseVector3::copy - operand too short");
  // An empty vector may have no storage, so memmove is not reached for a count of zero.
  if (n > 0 && o != src) memmove(o->data, src->data, (size_t)n * sizeof(float));
}

// One running single-precision sum over the elements in order.
static float dot(znSparseVector3 *o, znSparseVector3 *other) {
  int32_t n = span(o, other, "znSparseVector3::dot - operand too short");
  const float *x = floats(o), *y = floats(other);
  float s = 0.0f;
  // n is a multiple of three, so each pass reads one whole element. Its three products are summed
  // before joining the running total; grouping them differently would change the rounding.
  for (int32_t k = 0; k < n; k += 3) s += (x[k] * y[k] + x[k + 1] * y[k + 1]) + x[k + 2] * y[k + 2];
  return s;
}

static void zero(znSparseVector3 *o) {
  // All bytes zero is the float 0.0, so memset is enough. The cast widens the size before the
  // multiplications.
  if (o->size > 0) memset(o->data, 0, (size_t)o->size * 3 * sizeof(float));
}

static void mul(znSparseVector3 *o, znSparseVector3 *a, znSparseVector3 *b) {
  span(o, a, "znSparseVector3::mul - operand too short");
  int32_t n = span(o, b, "znSparseVector3::mul - operand too short");
  float *d = floats(o);
  const float *x = floats(a), *y = floats(b);
  for (int32_t k = 0; k < n; ++k) d[k] = x[k] * y[k];
}

static void getElement(znSparseVector3 *o, int32_t i, float *out) {
  ZN_ASSERT(i >= 0 && i < o->size, "znSparseVector3::getElement - index out of range");
  // memmove lets out point into this vector's own storage.
  memmove(out, floats(o) + 3 * i, 3 * sizeof(float));
}

static void setElement(znSparseVector3 *o, int32_t i, const float *v) {
  ZN_ASSERT(i >= 0 && i < o->size, "znSparseVector3::setElement - index out of range");
  memmove(floats(o) + 3 * i, v, 3 * sizeof(float));
}

// A point whose diagonal block is missing is left free (copied).
static void filter(znSparseVector3 *o, znSparseMatrix3 *S, znSparseVector3 *out) {
  span(o, out, "znSparseVector3::filter - operand too short");
  const float *v = floats(o);
  float *d = floats(out);
  auto *const *rows = static_cast<znMatrix3Array *const *>(S->rows->data);
  int32_t nrows = S->rows->size;
  for (int32_t i = 0, n = o->size; i < n; ++i) {
    zn::sm3Prefetch(rows, i, nrows);
    // Only the block at (i, i) counts; off-diagonal blocks in row i have no effect here.
    const float *B = zn::sm3Find(zn::sm3Row(S, i), i);
    // The element is read in full before anything is written, so that out may be this vector.
    float x = v[3 * i], y = v[3 * i + 1], z = v[3 * i + 2];
    if (!B) {
      d[3 * i] = x;
      d[3 * i + 1] = y;
      d[3 * i + 2] = z;
      continue;
    }
    // A block diag(1, 1, 0) turns the element (2, 3, 4) into (2, 3, 0), removing the motion along
    // z, while an identity block passes it unchanged.
    d[3 * i] = (B[0] * x + B[1] * y) + B[2] * z;
    d[3 * i + 1] = (B[3] * x + B[4] * y) + B[5] * z;
    d[3 * i + 2] = (B[6] * x + B[7] * y) + B[8] * z;
  }
}

static int print(znSparseVector3 *o, const char *name, const char *filename) {
  zn::Local<znFile> f;
  if (!ZN_CALL(f.get(), open, filename, "w")) return 0;
  int ok = 1;
  // Writing goes on after a failure, but one failed piece is enough to make the result zero.
  auto put = [&](const char *text) { ok &= ZN_CALL(f.get(), writeString, text) > 0; };
  put(znCu_fmtMsg("znVector: %s\n", name));
  put(znCu_fmtMsg("Size: %d\n", o->size));
  for (int32_t i = 0; i < o->size; ++i) {
    float e[3];
    ZN_CALL(o, getElement, i, e);
    put(znCu_fmtMsg("[%lf][%lf][%lf]\n", (double)e[0], (double)e[1], (double)e[2]));
  }
  return ok;
}

static void install(znSparseVector3_VT *vt, znSparseVector3_CT *) {
  vt->init = init;
  vt->scale = scale;
  vt->add = add;
  vt->sub = sub;
  vt->addScaled = addScaled;
  vt->subScaled = subScaled;
  vt->copy = copy;
  vt->dot = dot;
  vt->zero = zero;
  vt->mul = mul;
  vt->getElement = getElement;
  vt->setElement = setElement;
  vt->filter = filter;
  vt->print = print;
}
