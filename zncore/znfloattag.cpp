/*
 * Keeps float values in an array made by create and derives their total and average on request.
 * The array starts with a single 0, so both results are 0 at first. Each getter passes
 * zn::tagResult the shared cache field, a flag for the wanted result and a lambda that computes
 * it.
 */
#include "zncore/znfloattag.h"

#include "zncore/zntypedarrays.h"

ZN_DEFINE_CLASS(znFloatTag)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTagAttribute, create, b)) return 0;
  auto *o = static_cast<znFloatTag *>(b);
  o->values = znFloatArray_ctor(nullptr, 1);
  o->type = ZN_TAG_TYPE_FLOAT;
  o->cache = 0.0f;
  ZN_CALL(o->values, setSize, 1);
  float zero = 0.0f;
  ZN_CALL(o->values, setAt, &zero, 0);
  return 1;
}

// Single-precision additions in index order.
static float sumOf(const znFloatTag *o) {
  float sum = 0.0f;
  auto *v = static_cast<const float *>(o->values->data);
  for (int32_t i = 0; i < o->values->size; i++) sum += v[i];
  return sum;
}

// No values give 0 / 0.
static void *getAverageValue(znTagAttribute *b, void *out) {
  auto *o = static_cast<znFloatTag *>(b);
  // Values 1, 2 and 6 sum to 9, and 9 / 3 gives 3.
  return zn::tagResult(b, &o->cache, out, ZN_TAG_CACHE_AVERAGE,
                       [o] { return sumOf(o) / (float)o->values->size; });
}

static void *getTotalValue(znTagAttribute *b, void *out) {
  auto *o = static_cast<znFloatTag *>(b);
  return zn::tagResult(b, &o->cache, out, ZN_TAG_CACHE_TOTAL, [o] { return sumOf(o); });
}

static void install(znFloatTag_VT *vt, znFloatTag_CT *) {
  vt->create = create;
  vt->getAverageValue = getAverageValue;
  vt->getTotalValue = getTotalValue;
}
