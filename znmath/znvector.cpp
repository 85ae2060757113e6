/*
 * Fills, reads and reduces a run-time sized float vector through the method table that install
 * sets up. Each loop runs over the current size, so an empty vector gives 0 for dot, length and
 * maxAbs.
 */
#include "znmath/znvector.h"

#include <cmath>

ZN_DEFINE_CLASS(znVector)

using zn::vecData;

static void init(znVector *v, int32_t n) {
  ZN_CALL(static_cast<znArray *>(v), setSize, n);
  // Comes after setSize because zero clears as many elements as the size says at that moment.
  ZN_CALL(v, zero);
}

static void set(znVector *v, int32_t i, float value) {
  ZN_ASSERT(i >= 0 && i < v->size, "znVector::set - index out of range");
  vecData(v)[i] = value;
}

static float get(znVector *v, int32_t i) {
  ZN_ASSERT(i >= 0 && i < v->size, "znVector::get - index out of range");
  return vecData(v)[i];
}

static void zero(znVector *v) {
  for (int32_t i = 0; i < v->size; i++) vecData(v)[i] = 0.0f;
}

static float dot(znVector *a, znVector *b) {
  ZN_ASSERT(b->size >= a->size, "znVector::dot - second vector is shorter");
  float s = 0.0f;
  for (int32_t i = 0; i < a->size; i++) s += vecData(a)[i] * vecData(b)[i];
  return s;
}

static float length(znVector *v) { return sqrtf(ZN_CALL(v, dot, v)); }

static void scale(znVector *v, float s) {
  for (int32_t i = 0; i < v->size; i++) vecData(v)[i] *= s;
}

static float maxAbs(znVector *v) {
  float m = 0.0f;
  // A NaN element is passed over, since its comparison with m is false.
  for (int32_t i = 0; i < v->size; i++)
    if (fabsf(vecData(v)[i]) > m) m = fabsf(vecData(v)[i]);
  return m;
}

static void install(znVector_VT *vt, znVector_CT *) {
  vt->init = init;
  vt->set = set;
  vt->get = get;
  vt->zero = zero;
  vt->dot = dot;
  vt->length = length;
  vt->scale = scale;
  vt->maxAbs = maxAbs;
}
