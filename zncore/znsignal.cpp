/*
 * Manages the lifetime of a signal record and of the name and slot map it owns. A new signal has
 * an empty name and no map, so users of slotmap must expect null.
 */
#include "zncore/znobject.h"

ZN_DEFINE_CLASS(znSignal)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znSignal *>(b);
  o->name = znString_ctor(nullptr, 1);
  o->slotmap = nullptr;
  o->nparams = 0;
  o->disabled = 0;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znSignal *>(b);
  if (o->name) zn::unRef(o->name);
  if (o->slotmap) zn::unRef(o->slotmap);
  o->name = nullptr;
  o->slotmap = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *s = static_cast<znSignal *>(b);
  auto *d = static_cast<znSignal *>(dst);
  // Name and map are duplicated because destroy releases both: two records sharing one pointer
  // without an extra reference would release it twice.
  d->name = s->name ? zn::duplicate(s->name) : nullptr;
  d->slotmap = s->slotmap ? zn::duplicate(s->slotmap) : nullptr;
  return dst;
}

static void install(znSignal_VT *vt, znSignal_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
}
