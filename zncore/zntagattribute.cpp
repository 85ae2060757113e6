/*
 * Holds one attribute's name, type, flags and value array, and moves them to and from streams. No
 * array is created here: until values is set, the value calls return 0 or null. Methods that
 * change values set dirty, which tells tagResult that a cached average or total is stale; the two
 * result methods compute nothing themselves and just record which result the cache holds.
 */
#include "zncore/zntagattribute.h"

#include "zncore/znfile.h"
#include "zncore/zntag.h"

ZN_DEFINE_CLASS(znTagAttribute)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znTagAttribute *>(b);
  o->owner = nullptr;
  // The whole field goes to streams: no stale bytes after the terminator.
  memset(o->name, 0, sizeof o->name);
  o->type = ZN_TAG_TYPE_NONE;
  // No result has been computed yet, so the first request must not trust the cache.
  o->dirty = 1;
  o->flags = 1;
  o->values = nullptr;
  o->cached = ZN_TAG_CACHE_NONE;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znTagAttribute *>(b);
  if (o->values) zn::unRef(o->values);
  o->values = nullptr;
  o->owner = nullptr;
}

// The copy has its own values and belongs to no tag until one adopts it.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *o = static_cast<znTagAttribute *>(b);
  auto *d = static_cast<znTagAttribute *>(dst);
  d->owner = nullptr;
  // Sharing the array would make both attributes release it in destroy.
  d->values = nullptr;
  if (o->values) {
    d->values = zn::duplicate(o->values);
    if (!d->values) return nullptr;
  }
  return dst;
}

// Values only; name, type and flags stay.
static int assign(znBaseClass *b, znBaseClass *srcb) {
  if (!ZN_SUPER(znBaseClass, assign, b, srcb)) return 0;
  auto *o = static_cast<znTagAttribute *>(b);
  auto *src = static_cast<znTagAttribute *>(srcb);
  // Without an array on both sides nothing is copied, and the result is still 1.
  if (o->values && src->values) {
    ZN_CALL(o->values, assign, src->values);
    o->dirty = 1;
  }
  return 1;
}

static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, write, b, f)) return 0;
  auto *o = static_cast<znTagAttribute *>(b);
  if (ZN_CALL(f, writeBuf, (int32_t)sizeof o->name, o->name) != (int32_t)sizeof o->name) return 0;
  // Text writes return a character count, negative on an error.
  if (ZN_CALL(f, writeInt, o->type) <= 0) return 0;
  // The type goes out twice and read checks both copies, so the two methods must change together.
  if (ZN_CALL(f, writeInt, o->type) <= 0) return 0;
  if (ZN_CALL(f, writeInt, o->flags) <= 0) return 0;
  if (o->values && !ZN_CALL(o->values, write, f)) return 0;
  return 1;
}

// A stream attribute of another type than this one is refused.
static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, read, b, f)) return 0;
  auto *o = static_cast<znTagAttribute *>(b);
  // The stream's fields land in locals first, so a short read or a wrong type leaves this
  // attribute's name, flags and values as they were.
  char name[sizeof o->name];
  int32_t type1, type2, flags;
  if (ZN_CALL(f, readBuf, (int32_t)sizeof name, name) != (int32_t)sizeof name) return 0;
  if (!ZN_CALL(f, readInt, &type1) || !ZN_CALL(f, readInt, &type2)) return 0;
  if (!ZN_CALL(f, readInt, &flags)) return 0;
  if (type1 != o->type || type2 != o->type) {
    ZN_DEBUG("znTagAttribute::read - Attribute type %d in the stream, %d expected\n", (int)type1,
             (int)o->type);
    return 0;
  }
  memset(o->name, 0, sizeof o->name);
  // At most 31 of the 32 bytes are copied, so the last zero ends the name even when the stream's
  // has no terminator.
  memcpy(o->name, name, strnlen(name, sizeof name - 1));
  o->flags = flags;
  // Set before the values are read: a read that fails halfway may already have changed some.
  o->dirty = 1;
  if (o->values && !ZN_CALL(o->values, read, f)) return 0;
  return 1;
}

// Index -1 sets every value; any other index must be one of the values.
static int setValue(znTagAttribute *o, int32_t index, const void *value) {
  if (!value || !o->values) return 0;
  int32_t count = o->values->size;
  // With 3 values, -1 to 2 pass. With none only -1 does; it sets nothing and still returns 1.
  if (index < -1 || index >= count) {
    ZN_DEBUG("znTagAttribute::setValue - Index %d out of range (%d values)\n", (int)index,
             (int)count);
    return 0;
  }
  o->dirty = 1;
  void *v = const_cast<void *>(value);
  if (index == -1) {
    for (int32_t i = 0; i < count; i++) ZN_CALL(o->values, setAt, v, i);
  } else {
    ZN_CALL(o->values, setAt, v, index);
  }
  // One call after all values are in place, also for index -1, so the tag sees the finished state.
  if (o->owner) ZN_CALL(o->owner, attrChanged, o);
  return 1;
}

static void *getValue(znTagAttribute *o, int32_t index, void *out) {
  if (!o->values) return nullptr;
  // An index past the end falls back to the first value: with 3 values, 5 reads value 0.
  if (index >= o->values->size) index = 0;
  void *at = ZN_CALL(o->values, getAt, index);
  // The caller's buffer must hold elemsize bytes.
  if (out) memcpy(out, at, (size_t)o->values->elemsize);
  return at;
}

// tagResult ends here once the average is in the cache. Clearing dirty and recording the kind lets
// the next request for an average reuse it.
static void *getAverageValue(znTagAttribute *o, void *out) {
  o->dirty = 0;
  o->cached = ZN_TAG_CACHE_AVERAGE;
  return out;
}

// Only one kind is recorded at a time, so asking for average, total and average again computes
// three times.
static void *getTotalValue(znTagAttribute *o, void *out) {
  o->dirty = 0;
  o->cached = ZN_TAG_CACHE_TOTAL;
  return out;
}

static int setNumValues(znTagAttribute *o, int32_t count) {
  if (!o->values) return 0;
  int ok = ZN_CALL(o->values, resize, count);
  // A failed resize leaves the cache valid. The owner is not told of a new count; only setValue
  // calls attrChanged.
  if (ok) o->dirty = 1;
  return ok;
}

static void install(znTagAttribute_VT *vt, znTagAttribute_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->assign = assign;
  vt->read = read;
  vt->write = write;
  vt->setValue = setValue;
  vt->getValue = getValue;
  vt->getAverageValue = getAverageValue;
  vt->getTotalValue = getTotalValue;
  vt->setNumValues = setNumValues;
}
