/*
 * Implements the integer attribute, which starts with a single value of 0 and computes its average
 * and total from the values array. Both results share one cache field, so each getter passes
 * zn::tagResult its own flag.
 */
#include "zncore/zninttag.h"

#include "zncore/zntypedarrays.h"

ZN_DEFINE_CLASS(znIntTag)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTagAttribute, create, b)) return 0;
  auto *o = static_cast<znIntTag *>(b);
  o->values = znIntArray_ctor(nullptr, 1);
  o->type = ZN_TAG_TYPE_INT;
  o->cache = 0;
  ZN_CALL(o->values, setSize, 1);
  int32_t zero = 0;
  ZN_CALL(o->values, setAt, &zero, 0);
  return 1;
}

// The sum wraps as 32-bit signed arithmetic; the average truncates, 0 for no
// values.
static int32_t sumOf(const znIntTag *o) {
  uint32_t sum = 0;
  auto *v = static_cast<const int32_t *>(o->values->data);
  // Unsigned addition wraps by definition, where signed overflow would be undefined: 2147483647 +
  // 1 becomes -2147483648.
  for (int32_t i = 0; i < o->values->size; i++) sum += (uint32_t)v[i];
  return (int32_t)sum;
}

static void *getAverageValue(znTagAttribute *b, void *out) {
  auto *o = static_cast<znIntTag *>(b);
  return zn::tagResult(b, &o->cache, out, ZN_TAG_CACHE_AVERAGE, [o] {
    int32_t n = o->values->size;
    // Values -3 and -4 sum to -7 and average to -3.
    return n > 0 ? sumOf(o) / n : 0;
  });
}

static void *getTotalValue(znTagAttribute *b, void *out) {
  auto *o = static_cast<znIntTag *>(b);
  return zn::tagResult(b, &o->cache, out, ZN_TAG_CACHE_TOTAL, [o] { return sumOf(o); });
}

static void install(znIntTag_VT *vt, znIntTag_CT *) {
  vt->create = create;
  vt->getAverageValue = getAverageValue;
  vt->getTotalValue = getTotalValue;
}
