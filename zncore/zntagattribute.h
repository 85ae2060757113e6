// znTagAttribute: a named, typed array of values held by a tag.
#pragma once

#include "zncore/znarray.h"
#include "zncore/znbaseclass.h"

struct znTag;

// Attribute type codes.
enum {
  ZN_TAG_TYPE_NONE = -1,
  ZN_TAG_TYPE_INT = 1,
  ZN_TAG_TYPE_FLOAT = 2,
  ZN_TAG_TYPE_VECTOR3 = 3,
};

// What an attribute's cache holds.
enum {
  ZN_TAG_CACHE_NONE = 0,
  ZN_TAG_CACHE_AVERAGE = 1,
  ZN_TAG_CACHE_TOTAL = 2,
};

enum { ZN_TAG_NAME_SIZE = 32 };

struct znTagAttribute : znBaseClass {
  znTag *owner;  // not referenced
  char name[ZN_TAG_NAME_SIZE];
  int32_t type;
  int32_t dirty;  // values changed since the cache was computed
  int32_t flags;
  znArray *values;
  int32_t cached;  // ZN_TAG_CACHE_*: the result the cache holds
};

struct znTagAttribute_VT : znBaseClass_VT {
  int (*setValue)(znTagAttribute *o, int32_t index, const void *value);
  void *(*getValue)(znTagAttribute *o, int32_t index, void *out);
  void *(*getAverageValue)(znTagAttribute *o, void *out);
  void *(*getTotalValue)(znTagAttribute *o, void *out);
  int (*setNumValues)(znTagAttribute *o, int32_t count);
};
static_assert(sizeof(znTagAttribute_VT) == (16 + 5) * sizeof(void *));
ZN_PLAIN_CT(znTagAttribute);
ZN_DECLARE_CLASS(znTagAttribute, znBaseClass)

namespace zn {

inline int32_t tagValueCount(const znTagAttribute *o) { return o->values ? o->values->size : 0; }

// The average or total of an attribute whose cache is a T: the cache when it
// holds that result and no value changed since, else compute() into it; the
// result goes to out, then the bare attribute's operation runs.
template <class T, class Fn>
inline void *tagResult(znTagAttribute *o, T *cache, void *out, int kind, Fn compute) {
  if (o->dirty || o->cached != kind) *cache = compute();
  if (out) memcpy(out, cache, sizeof(T));
  if (kind == ZN_TAG_CACHE_AVERAGE) return ZN_SUPER(znTagAttribute, getAverageValue, o, out);
  return ZN_SUPER(znTagAttribute, getTotalValue, o, out);
}

}  // namespace zn
