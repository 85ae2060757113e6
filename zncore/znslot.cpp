/*
 * Builds, copies and frees a slot, which owns its name string and starts with a null receiver and
 * function.
 */
#include "zncore/znobject.h"

ZN_DEFINE_CLASS(znSlot)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znSlot *>(b);
  o->name = znString_ctor(nullptr, 1);
  o->receiver = nullptr;
  o->function = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znSlot *>(b);
  if (o->name) zn::unRef(o->name);
  o->name = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *s = static_cast<znSlot *>(b);
  // A duplicate, not a second pointer to the same string: destroy on each slot releases its own
  // name.
  static_cast<znSlot *>(dst)->name = s->name ? zn::duplicate(s->name) : nullptr;
  return dst;
}

static void install(znSlot_VT *vt, znSlot_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
}
