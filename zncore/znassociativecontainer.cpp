/*
 * Records how a derived container's keys and values are stored: sizes, by-reference flags,
 * constructors and a value compare function. The setters only note the settings and touch no
 * entries, so they belong before the first insertion.
 */
#include "zncore/znassociativecontainer.h"

ZN_DEFINE_CLASS(znAssociativeContainer)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znContainer, create, b)) return 0;
  auto *o = static_cast<znAssociativeContainer *>(b);
  // Zero sizes and null functions mean not yet described; nothing here fills in a default.
  o->keysize = o->valuesize = 0;
  o->keyctor = o->valuector = nullptr;
  o->valuecmpf = nullptr;
  o->keybyref = o->valuebyref = 0;
  return 1;
}

// No entries are freed at this level, so a derived class that holds some must drop them before
// calling this.
static void destroy(znBaseClass *b) { ZN_SUPER(znContainer, destroy, b); }
static void setItemConstructor(znContainer *o, znCtorFunc ctor) { o->itemctor = ctor; }

static void setKeySize(znAssociativeContainer *o, int32_t size, uint32_t byref) {
  o->keysize = size;
  o->keybyref = byref;
}
static void setKeyConstructor(znAssociativeContainer *o, znCtorFunc c) { o->keyctor = c; }
static void setValueSize(znAssociativeContainer *o, int32_t size, uint32_t byref) {
  o->valuesize = size;
  o->valuebyref = byref;
}
static void setValueConstructor(znAssociativeContainer *o, znCtorFunc c) { o->valuector = c; }
static void setValueCompareFunction(znAssociativeContainer *o, znCompareFunc f) { o->valuecmpf = f; }

static void install(znAssociativeContainer_VT *vt, znAssociativeContainer_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setItemConstructor = setItemConstructor;
  vt->setKeySize = setKeySize;
  vt->setKeyConstructor = setKeyConstructor;
  vt->setValueSize = setValueSize;
  vt->setValueConstructor = setValueConstructor;
  vt->setValueCompareFunction = setValueCompareFunction;
}
