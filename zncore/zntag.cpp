/*
 * Keeps a tag's attributes in a pointer array, made at the first insertion, and reaches them by
 * name or by handle. insertNew adopts an attribute, names it, sizes and fills its values and hands
 * back the handle; later value calls go through lookup, which turns a bad handle into 0 or null,
 * and on to the attribute. Cloning makes new attributes, while assign and read only fill those the
 * tag already has, so they must be inserted first.
 */
#include "zncore/zntag.h"

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znTag)

static int32_t attributeCount(const znTag *o) { return o->attributes ? o->attributes->size : 0; }

// Needs an existing array, so callers bound i by its size first. They also test the result, since
// clone can leave null entries.
static znTagAttribute *attributeAt(znTag *o, int32_t i) {
  return static_cast<znTagAttribute *>(ZN_CALL(o->attributes, getAt, i));
}

// The attribute a handle designates: its index inside the array and its type
// equal to the handle's. Handles may come from files, so anything else is
// refused.
static znTagAttribute *lookup(znTag *o, const znTagHandle *h) {
  if (!h || h->index < 0 || h->index >= attributeCount(o)) return nullptr;
  znTagAttribute *a = attributeAt(o, h->index);
  if (!a || a->type != h->type) return nullptr;
  return a;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znRoot, create, b)) return 0;
  static_cast<znTag *>(b)->attributes = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znRoot, destroy, b);
  auto *o = static_cast<znTag *>(b);
  if (!o->attributes) return;
  for (int32_t i = 0; i < o->attributes->size; i++) {
    znTagAttribute *a = attributeAt(o, i);
    if (!a) continue;
    // Others may still hold a reference to the attribute; without an owner, its setValue no longer
    // calls attrChanged on a tag that is gone.
    a->owner = nullptr;
    zn::unRef(a);
  }
  zn::unRef(o->attributes);
  o->attributes = nullptr;
}

// The copy holds clones of the attributes, owned by the copy.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znRoot, clone, b, dst)) return nullptr;
  auto *o = static_cast<znTag *>(b);
  auto *d = static_cast<znTag *>(dst);
  d->attributes = nullptr;
  if (!o->attributes) return dst;
  // The duplicate supplies an array of the right size, and the loop replaces each entry by a
  // clone. Positions are kept, null entries included, so a handle's index means the same in both
  // tags.
  d->attributes = zn::duplicate(o->attributes);
  if (!d->attributes) return dst;
  for (int32_t i = 0; i < d->attributes->size; i++) {
    znTagAttribute *a = attributeAt(o, i);
    znTagAttribute *copy = a ? zn::duplicate(a) : nullptr;
    if (copy) copy->owner = d;
    ZN_CALL(d->attributes, setAt, copy, i);
  }
  return dst;
}

// Attributes pairwise, at the positions both tags have.
static int assign(znBaseClass *b, znBaseClass *srcb) {
  if (!ZN_SUPER(znRoot, assign, b, srcb)) return 0;
  auto *o = static_cast<znTag *>(b);
  auto *src = static_cast<znTag *>(srcb);
  // With 3 attributes here and 5 in the source, n is 3 and the source's last two are ignored.
  int32_t n = attributeCount(o) < attributeCount(src) ? attributeCount(o) : attributeCount(src);
  for (int32_t i = 0; i < n; i++) {
    znTagAttribute *a = attributeAt(o, i), *s = attributeAt(src, i);
    if (a && s) ZN_CALL(a, assign, s);
  }
  return 1;
}

// The attributes follow in order, without a count.
static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znRoot, write, b, f)) return 0;
  auto *o = static_cast<znTag *>(b);
  for (int32_t i = 0; i < attributeCount(o); i++) {
    znTagAttribute *a = attributeAt(o, i);
    // A null entry leaves no mark in the stream, so the tag that reads it back needs its
    // attributes in the same order.
    if (a && !ZN_CALL(a, write, f)) return 0;
  }
  return 1;
}

// Into the attributes the tag already has.
static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znRoot, read, b, f)) return 0;
  auto *o = static_cast<znTag *>(b);
  for (int32_t i = 0; i < attributeCount(o); i++) {
    znTagAttribute *a = attributeAt(o, i);
    // The first failure ends the walk; attributes before it keep what they have just read.
    if (a && !ZN_CALL(a, read, f)) return 0;
  }
  return 1;
}

// The index is optional and is written only on a match.
static znTagAttribute *getByName(znTag *o, const char *name, int32_t *index) {
  if (!name) return nullptr;
  for (int32_t i = 0; i < attributeCount(o); i++) {
    znTagAttribute *a = attributeAt(o, i);
    if (a && strcmp(a->name, name) == 0) {
      if (index) *index = i;
      return a;
    }
  }
  return nullptr;
}

// The tag takes over the caller's reference. An attribute that already
// belongs to a tag is refused and left alone.
static int insertNew(znTag *o, const char *name, znTagAttribute *a, znTagHandle *handle,
                     int32_t flags, int32_t count, const void *initial) {
  if (!a) return 0;
  if (a->owner) {
    ZN_DEBUG("znTag::insertNew - Attribute already belongs to a tag\n");
    return 0;
  }
  if (!o->attributes) o->attributes = znPtrArray_ctor(nullptr, 1);
  // The name needs room for its terminator: in the 32-byte field 31 characters fit and 32 are
  // refused. Unlike the refusals above, this one releases the caller's reference, so the attribute
  // must not be used afterwards unless another reference is held.
  if (!name || strlen(name) >= sizeof a->name || getByName(o, name, nullptr)) {
    zn::unRef(a);
    return 0;
  }
  ZN_CALL(o->attributes, pushBack, a);
  // The zeros supply the terminator that the memcpy leaves out.
  memset(a->name, 0, sizeof a->name);
  memcpy(a->name, name, strlen(name));
  // The count comes first because index -1 sets the values that exist at that moment. A null
  // initial sets none.
  ZN_CALL(a, setNumValues, count);
  ZN_CALL(a, setValue, -1, initial);
  a->flags = flags;
  // Set after the initial fill, so that setValue, which notifies only an attribute with an owner,
  // does not call attrChanged for it.
  a->owner = o;
  if (handle) {
    // The attribute was just appended, so it is the last. No method here removes or reorders
    // attributes, which keeps the index valid.
    handle->index = o->attributes->size - 1;
    handle->type = a->type;
  }
  return 1;
}

static int setValue(znTag *o, const znTagHandle *h, int32_t index, const void *value) {
  znTagAttribute *a = lookup(o, h);
  return a ? ZN_CALL(a, setValue, index, value) : 0;
}

static int setNumValues(znTag *o, const znTagHandle *h, int32_t count, const void *value) {
  znTagAttribute *a = lookup(o, h);
  if (!a || !ZN_CALL(a, setNumValues, count)) return 0;
  // Every value is overwritten, old ones included: growing from 2 to 5 sets all five. A null value
  // leaves them as the resize did, and the result is still 1.
  ZN_CALL(a, setValue, -1, value);
  return 1;
}

// 0 can mean a refused handle as well as an attribute without values.
static int32_t getNumValues(znTag *o, const znTagHandle *h) {
  znTagAttribute *a = lookup(o, h);
  return a ? zn::tagValueCount(a) : 0;
}

static void *getValue(znTag *o, const znTagHandle *h, int32_t index, void *out) {
  znTagAttribute *a = lookup(o, h);
  return a ? ZN_CALL(a, getValue, index, out) : nullptr;
}

// The attribute's own array, with no reference added for the caller. Changes made directly in it
// set no dirty flag and call no attrChanged.
static znArray *getValues(znTag *o, const znTagHandle *h) {
  znTagAttribute *a = lookup(o, h);
  return a ? a->values : nullptr;
}

static void *getAverageValue(znTag *o, const znTagHandle *h, void *out) {
  znTagAttribute *a = lookup(o, h);
  return a ? ZN_CALL(a, getAverageValue, out) : nullptr;
}

static void *getTotalValue(znTag *o, const znTagHandle *h, void *out) {
  znTagAttribute *a = lookup(o, h);
  return a ? ZN_CALL(a, getTotalValue, out) : nullptr;
}

static int enumTags(znTag *o, znTagEnumFunc callback, void *user) {
  if (!callback) return 0;
  // The count is read again at each step, so attributes that the callback appends are visited too.
  for (int32_t i = 0; i < attributeCount(o); i++) {
    znTagAttribute *a = attributeAt(o, i);
    if (a && !callback(o, a, user)) return 0;
  }
  return 1;
}

static znTagAttribute *getByHandle(znTag *o, const znTagHandle *h) { return lookup(o, h); }

static int allocWise(znTag *, void *, void *) { return 0; }

static int deallocWise(znTag *o, const char *name) {
  znTagAttribute *a = getByName(o, name, nullptr);
  // The attribute stays in the tag with a single value, so existing handles keep working.
  return a ? ZN_CALL(a, setNumValues, 1) : 0;
}

// Does nothing here; attributes call it through the method table after setValue, so a subclass can
// react to changes.
static void attrChanged(znTag *, znTagAttribute *) {}

// The value arrays change places; the caches no longer match them.
static int swapTags(znTag *o, const znTagHandle *ha, const znTagHandle *hb) {
  znTagAttribute *a = lookup(o, ha), *b = lookup(o, hb);
  if (!a || !b || a->type != b->type) return 0;
  // Equal counts mean that neither handle sees its number of values change: 4 and 4 swap, 4 and 5
  // return 0.
  if (zn::tagValueCount(a) != zn::tagValueCount(b)) return 0;
  znArray *values = a->values;
  a->values = b->values;
  b->values = values;
  a->dirty = 1;
  b->dirty = 1;
  return 1;
}

int znTat_writeHandle(znFile *file, const znTagHandle *handle) {
  if (!file || !handle) return 0;
  // Text writes return a character count, negative on an error.
  if (ZN_CALL(file, writeInt, handle->index) <= 0) return 0;
  // In a text file an index of 12 gives 3, two digits and the line end, so any count above 0 is a
  // success.
  return ZN_CALL(file, writeInt, handle->type) > 0 ? 1 : 0;
}

int znTat_readHandle(znFile *file, znTagHandle *handle) {
  if (!file || !handle) return 0;
  // The index is already overwritten if reading the type then fails, so the handle is usable only
  // after a 1.
  if (!ZN_CALL(file, readInt, &handle->index)) return 0;
  return ZN_CALL(file, readInt, &handle->type) ? 1 : 0;
}

static void install(znTag_VT *vt, znTag_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->assign = assign;
  vt->read = read;
  vt->write = write;
  vt->insertNew = insertNew;
  vt->setValue = setValue;
  vt->setNumValues = setNumValues;
  vt->getNumValues = getNumValues;
  vt->getValue = getValue;
  vt->getValues = getValues;
  vt->getAverageValue = getAverageValue;
  vt->getTotalValue = getTotalValue;
  vt->enumTags = enumTags;
  vt->getByName = getByName;
  vt->getByHandle = getByHandle;
  vt->allocWise = allocWise;
  vt->deallocWise = deallocWise;
  vt->attrChanged = attrChanged;
  vt->swapTags = swapTags;
}
