#include "znmath/znvector3propertytype.h"

ZN_DEFINE_CLASS(znVector3PropertyType)

// Getters return the vector and setters take it, by value.
using Getter = znVector3 (*)(znObject *);
using Setter = void (*)(znObject *, znVector3);

static int refuse(const char *op, znProperty *p, const char *what) {
  ZN_DEBUG("znVector3PropertyType::%s - Property '%s' has no %s and no storage\n", op,
           p->name && ZN_CALL(p->name, get) ? ZN_CALL(p->name, get) : "", what);
  return 0;
}

static int getValue(znClass *, znProperty *p, znObject *o, void *result) {
  if (!result) return 0;
  znVector3 v;
  if (p->getter) v = reinterpret_cast<Getter>(p->getter)(o);
  else if (p->storage) memcpy(&v, p->storage, sizeof v);
  else return refuse("getValue", p, "getter");
  memcpy(result, &v, sizeof v);
  return 1;
}

// Through the setter, then the property's signal with the new vector; a
// dynamic property only stores it.
static int setValue(znClass *, znProperty *p, znObject *o, const void *value) {
  if (!value) return 0;
  if (!p->setter && !p->storage) return refuse("setValue", p, "setter");
  znVector3 v;
  memcpy(&v, value, sizeof v);
  if (!p->setter) {
    memcpy(p->storage, &v, sizeof v);
    return 1;
  }
  reinterpret_cast<Setter>(p->setter)(o, v);
  if (p->signalname && !ZN_CALL(p->signalname, isEmpty))
    zn::emit(o, ZN_CALL(p->signalname, get), v);
  return 1;
}

static void allocDynamicProperty(znClass *, znProperty *p, const void *value) {
  p->size = sizeof(znVector3);
  p->storage = znm_alloc((int32_t)p->size);
  ZN_ASSERT(p->storage, "znVector3PropertyType::allocDynamicProperty - out of memory");
  if (value) memcpy(p->storage, value, sizeof(znVector3));
  else memset(p->storage, 0, sizeof(znVector3));
}

static void freeDynamicProperty(znClass *, znProperty *p) {
  znm_free(p->storage);
  p->storage = nullptr;
  p->size = 0;
}

static const char *getType(znClass *) { return "znVector3"; }

static void install(znVector3PropertyType_VT *vt, znVector3PropertyType_CT *ct) {
  vt->getValue = getValue;
  vt->setValue = setValue;
  vt->allocDynamicProperty = allocDynamicProperty;
  vt->freeDynamicProperty = freeDynamicProperty;
  vt->getType = getType;
  // The tag is written once the record is filled.
  ct->classInit = [](znClass *record) { record->typetag = 7; };
}
