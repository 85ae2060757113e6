/*
 * Sums or averages a tag's 3-vectors. Both getters run tat_calcavgtot, which leaves its result in
 * the shared cache field and copies it to out when given, then return whatever the parent's getter
 * returns.
 */
#include "znmath/znvector3tag.h"

#include "znmath/znvector3array.h"

ZN_DEFINE_CLASS(znVector3Tag)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTagAttribute, create, b)) return 0;
  auto *o = static_cast<znVector3Tag *>(b);
  o->values = znVector3Array_ctor(nullptr, 1);
  o->type = ZN_TAG_TYPE_VECTOR3;
  o->cache = {0.0f, 0.0f, 0.0f};
  return 1;
}

// The sum of the values in index order, divided by their count for the
// average (no values leave the zero sum); computed on every call.
static void tat_calcavgtot(znVector3Tag *o, void *out, int average) {
  // The cache is also the accumulator, so without this reset the previous result would be added
  // in.
  o->cache = {0.0f, 0.0f, 0.0f};
  int32_t n = zn::tagValueCount(o);
  znTagAttribute *attr = o;
  for (int32_t i = 0; i < n; i++) {
    auto *v = static_cast<const znVector3 *>(ZN_CALL(attr, getValue, i, nullptr));
    znV3_add(&o->cache, &o->cache, v);
  }
  // (1,2,3) and (3,4,5) sum to (4,6,8) and average (2,3,4). With n = 0 znV3_div writes nothing,
  // which avoids a NaN.
  if (average) znV3_div(&o->cache, &o->cache, (float)n);
  if (out) memcpy(out, &o->cache, sizeof o->cache);
}

static void *getAverageValue(znTagAttribute *b, void *out) {
  tat_calcavgtot(static_cast<znVector3Tag *>(b), out, 1);
  return ZN_SUPER(znTagAttribute, getAverageValue, b, out);
}

static void *getTotalValue(znTagAttribute *b, void *out) {
  tat_calcavgtot(static_cast<znVector3Tag *>(b), out, 0);
  return ZN_SUPER(znTagAttribute, getTotalValue, b, out);
}

static void install(znVector3Tag_VT *vt, znVector3Tag_CT *) {
  vt->create = create;
  vt->getAverageValue = getAverageValue;
  vt->getTotalValue = getTotalValue;
}
