/*
 * Sets the defaults a container starts from and provides plain setters for three of them, leaving
 * item handling and size abstract for derived classes. A container begins as its own item manager,
 * with no item constructor, no compare function and duplicates off.
 */
#include "zncore/zncontainer.h"

ZN_DEFINE_CLASS(znContainer)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znContainer *>(b);
  ZN_CALL(o, setItemManager, o);
  o->itemctor = nullptr;
  o->cmpf = nullptr;
  o->allowdup = 0;
  return 1;
}

// A clone manages its own items, whatever manager the source had.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *d = static_cast<znContainer *>(dst);
  // The parent's clone copies the whole instance, so dst holds the source's manager until this
  // call replaces it.
  ZN_CALL(d, setItemManager, d);
  return dst;
}

static void setItemManager(znContainer *o, znContainer *manager) { o->itemmanager = manager; }
static void setCompareFunction(znContainer *o, znCompareFunc f) { o->cmpf = f; }
static void setAllowDuplicate(znContainer *o, uint32_t flag) { o->allowdup = flag; }

static void install(znContainer_VT *vt, znContainer_CT *) {
  vt->create = create;
  vt->clone = clone;
  ZN_ABSTRACT(vt, newItem);
  ZN_ABSTRACT(vt, copyItem);
  ZN_ABSTRACT(vt, deleteItem);
  ZN_ABSTRACT(vt, setItemConstructor);
  vt->setItemManager = setItemManager;
  vt->setCompareFunction = setCompareFunction;
  vt->setAllowDuplicate = setAllowDuplicate;
  ZN_ABSTRACT(vt, getSize);
}
