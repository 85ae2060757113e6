/*
 * Holds a counted reference on one other object: setPtr takes it, clone gives the copy its own,
 * and destroy drops it. Comparison looks at the address of the held object, so two holders are
 * equal when they point to the same object, not when the contents match.
 */
#include "zncore/znreference.h"

ZN_DEFINE_CLASS(znReference)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  static_cast<znReference *>(b)->ptr = nullptr;
  return 1;
}

// The new object is referenced before the old one is released, so setting
// the held object again leaves its count unchanged.
static znBaseClass *setPtr(znReference *o, znBaseClass *object) {
  // A null object is accepted and simply empties the holder.
  if (object) zn::ref(object);
  if (o->ptr) zn::unRef(o->ptr);
  o->ptr = object;
  return object;
}

// The result is borrowed: a caller that keeps it beyond the holder's life must take a reference of
// its own.
static znBaseClass *getPtr(znReference *o) { return o->ptr; }

// Source and copy each hold a reference.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *d = static_cast<znReference *>(dst);
  if (d->ptr) zn::ref(d->ptr);
  return dst;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znReference *>(b);
  if (o->ptr) zn::unRef(o->ptr);
  o->ptr = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

// An empty holder yields 0, so two empty ones are equal and an empty one sorts before a filled
// one.
static uintptr_t address(znBaseClass *o) { return (uintptr_t) static_cast<znReference *>(o)->ptr; }
static int isEqual(znBaseClass *a, znBaseClass *b) { return address(a) == address(b); }
static int isLess(znBaseClass *a, znBaseClass *b) { return address(a) < address(b); }
static int isMajor(znBaseClass *a, znBaseClass *b) { return address(a) > address(b); }

static void install(znReference_VT *vt, znReference_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->isEqual = isEqual;
  vt->isLess = isLess;
  vt->isMajor = isMajor;
  vt->setPtr = setPtr;
  vt->getPtr = getPtr;
}
