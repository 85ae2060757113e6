// znObject's properties: the static map of each class, the dynamic map of
// each object, reads, writes and listings.
#include "zncore/znobjectprops.h"

#include <cstdio>

#include "zncore/znproperty.h"

static znObject_VT *classVT(znClass *record) { return static_cast<znObject_VT *>(record->__vtable__); }

static znMap *asMap(znPropertyMap *m) { return m; }

static int32_t countOf(znPropertyMap *m) { return m ? ZN_CALL(static_cast<znContainer *>(m), getSize) : 0; }

static const char *orEmpty(const char *s) { return s ? s : ""; }

static znProperty *findIn(znPropertyMap *m, znString *key) {
  return m ? static_cast<znProperty *>(ZN_CALL(asMap(m), findValue, key)) : nullptr;
}

// The class's static map first, then the object's dynamic map.
static znProperty *findProperty(znObject *o, znString *key) {
  znProperty *p = findIn(zn::vt(o)->staticProps, key);
  return p ? p : findIn(o->dynpropmap, key);
}

// The value-type class of a type name; a class name that does not fit the
// buffer names none.
static znClass *typeClassOf(const char *type, char (&cname)[100]) {
  int n = snprintf(cname, sizeof cname, "%sPropertyType", orEmpty(type));
  if (n < 0 || n >= (int)sizeof cname) return nullptr;
  return zn::ops<znProperty>()->getPropertyTypeClass(znPropertyClass_Instance(), cname);
}

static void setOwner(znProperty *p, const char *classname) {
  snprintf(p->classowner, sizeof p->classowner, "%s", orEmpty(classname));
}

static int addProperty(znClass *record, const char *name, const char *type, znPropertyFunc getter,
                       znPropertyFunc setter, void *spare, const char *signalname) {
  int result = 1;
  name = orEmpty(name);
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  znPropertyMap *map = classVT(record)->staticProps;
  char cname[100];
  znClass *type_class = nullptr;
  if (!map) {
    ZN_DEBUG("znObject::addProperty - Class %s has no property map\n",
             orEmpty(record->_rtti_.__classname__));
    result = 0;
  } else if (findIn(map, key.get())) {
    ZN_DEBUG("znObject::addProperty - Property '%s' already exist, skip registration.\n", name);
    result = 0;
  } else if (!(type_class = typeClassOf(type, cname))) {
    ZN_DEBUG("znObject::addProperty - Unknow property type class\n");
    result = 0;
  } else {
    zn::Local<znProperty> p;
    ZN_CALL(p->name, set, name);
    p->proptypeclass = type_class;
    p->getter = getter;
    p->setter = setter;
    p->spare = spare;
    p->index = countOf(map);
    if (signalname) ZN_CALL(p->signalname, set, signalname);
    setOwner(p, record->_rtti_.__classname__);
    ZN_CALL(asMap(map), pushBack, key.get(), p.get());
  }
  return result;
}

// The functions in the record's method table at this moment.
static int initProperties(znClass *record) {
  znObject_VT *vt = classVT(record);
  znAddProperty(record, "refCount", znInt, vt->getRefCount, nullptr, nullptr, nullptr);
  znAddProperty(record, "uniqueID", znInt, vt->getUid, vt->setUid, nullptr, nullptr);
  return znAddProperty(record, "name", znCharPtr, vt->getName, vt->setName, nullptr, nullptr);
}

// A name the object lacks becomes a dynamic property holding the value; no
// setter runs and nothing is emitted for it.
static int setProperty(znObject *o, const char *name, const char *type, const void *value) {
  int result = 1;
  name = orEmpty(name);
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  if (znProperty *p = findProperty(o, key.get())) {
    // A registered type other than the property's would be read at the wrong
    // width.
    char cname[100];
    znClass *asked = typeClassOf(type, cname);
    if (asked && asked != p->proptypeclass) {
      ZN_DEBUG("znObject::setProperty - Property %s is not of type %s\n", name, orEmpty(type));
      result = 0;
    } else {
      result = ZN_CALL(p, setValue, o, value);
    }
  } else {
    char cname[100];
    znClass *type_class = typeClassOf(type, cname);
    if (!type_class) {
      ZN_DEBUG("znObject::addProperty - Unknow property type class\n");
      result = 0;
    } else if (!o->dynpropmap) {
      result = 0;
    } else {
      ZN_DEBUG("znObject::setProperty - Non existing Property %s, adding new dynamic property\n",
               name);
      zn::Local<znProperty> p;
      ZN_CALL(p->name, set, name);
      p->proptypeclass = type_class;
      p->index = countOf(zn::vt(o)->staticProps) + countOf(o->dynpropmap);
      setOwner(p, zn::className(o));
      zn::propertyTypeVT(type_class)->allocDynamicProperty(type_class, p, value);
      ZN_CALL(asMap(o->dynpropmap), pushBack, key.get(), p.get());
    }
  }
  return result;
}

static int getProperty(znObject *o, const char *name, const char *type, void *result) {
  name = orEmpty(name);
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  znProperty *p = findProperty(o, key.get());
  if (!p) {
    ZN_DEBUG("znObject::getProperty - Non existing Property %s\n", name);
    return 0;
  }
  char cname[100];
  if (typeClassOf(type, cname) != p->proptypeclass) {
    const char *msg = znCu_fmtMsg(
        "znObject::getProperty - Trying to get a property of different type. Type: %s, passed "
        "type: %s",
        p->proptypeclass ? orEmpty(p->proptypeclass->_rtti_.__classname__) : "", cname);
    ZN_ASSERT(0, msg);
  }
  return ZN_CALL(p, getValue, o, result);
}

// Listings: the records in map order, static before dynamic, then sorted by
// index.
static int32_t putRecords(znPropertyMap *m, znArray *a, int32_t at) {
  if (!m) return at;
  zn::avl::forEachAscending(asMap(m)->map, [&](znAvlTreeItem *it) {
    ZN_CALL(a, setAt, static_cast<znMapItem *>(it)->value, at++);
  });
  return at;
}

static void list(znPropertyMap *first, znPropertyMap *second, znPropertyPtrArray *array) {
  znArray *a = array;
  ZN_CALL(a, setSize, countOf(first) + countOf(second));
  putRecords(second, a, putRecords(first, a, 0));
  ZN_CALL(a, sort, znObject_propertiesSortFunc);
}

static void getProperties(znObject *o, znPropertyPtrArray *array) {
  list(zn::vt(o)->staticProps, o->dynpropmap, array);
}

static void getStaticProperties(znObject *o, znPropertyPtrArray *array) {
  list(zn::vt(o)->staticProps, nullptr, array);
}

static void getDynamicProperties(znObject *o, znPropertyPtrArray *array) {
  list(nullptr, o->dynpropmap, array);
}

int znObject_propertiesSortFunc(const void *first, const void *second) {
  const znProperty *a = *static_cast<znProperty *const *>(first);
  const znProperty *b = *static_cast<znProperty *const *>(second);
  if (a->index < b->index) return -1;
  return a->index > b->index ? 1 : 0;
}

// The static map: each ancestor's map (built first by this same procedure
// when it has none yet), nearest first, then the class's own declarations.
static void classInstanceCreate(znClass *record) {
  znObject_VT *vt = classVT(record);
  // A map the class got as an ancestor of an earlier class is replaced.
  if (vt->staticProps) zn::unRef(vt->staticProps);
  vt->staticProps = znPropertyMap_ctor(nullptr, 1);
  for (znClass *p = record->parent; p && zn::isClassOfFrom(p, "znObject"); p = p->parent) {
    znObject_VT *pvt = classVT(p);
    // An ancestor without a map gets its full one: its own ancestors first,
    // numbering continued.
    if (!pvt->staticProps) classInstanceCreate(p);
    zn::avl::forEachAscending(asMap(pvt->staticProps)->map, [&](znAvlTreeItem *it) {
      ZN_CALL(asMap(vt->staticProps), pushBack, it->data, static_cast<znMapItem *>(it)->value);
    });
  }
  vt->initProperties(record);
}

static void classInstanceDestroy(znClass *record) {
  znObject_VT *vt = classVT(record);
  if (vt->staticProps) zn::unRef(vt->staticProps);
  vt->staticProps = nullptr;
}

static void classInit(znClass *) {
  zn::registerClassOnce<znProperty>();
  zn::registerClassOnce<znPropertyMap>();
}

static void classDestroy(znBaseClass *) {}

// The registering variants: on any failure the value type is registered (as
// a class when needed, then as a value type) and the call is made once more.
static void registerType(znCtorFunc typector, znClass *typerecord) {
  if (!typerecord->initialized || !znOOP_isClassRegistered(typerecord->_rtti_.__classname__))
    zn::registerPrototype(typector);
  zn::ops<znProperty>()->registerNewType(znPropertyClass_Instance(),
                                          typerecord->_rtti_.__classname__);
}

int znAddPropertyOfType(znClass *record, const char *name, const char *type, znPropertyFunc getter,
                        znPropertyFunc setter, void *spare, const char *signalname,
                        znCtorFunc typector, znClass *typerecord) {
  znObject_VT *vt = classVT(record);
  int result = vt->addProperty(record, name, type, getter, setter, spare, signalname);
  if (result) return result;
  ZN_DEBUG("znAddProperty - Unknow property type class %s, trying registering...\n", orEmpty(type));
  registerType(typector, typerecord);
  return vt->addProperty(record, name, type, getter, setter, spare, signalname);
}

int znSetPropertyOfType(znObject *o, const char *name, const char *type, const void *value,
                        znCtorFunc typector, znClass *typerecord) {
  int result = zn::vt(o)->setProperty(o, name, type, value);
  if (result) return result;
  ZN_DEBUG("znSetProperty - Unknow property type class %s, trying registering...\n", orEmpty(type));
  registerType(typector, typerecord);
  return zn::vt(o)->setProperty(o, name, type, value);
}

void znObject_installProperties(znObject_VT *vt, znObject_CT *ct) {
  vt->addProperty = addProperty;
  vt->initProperties = initProperties;
  vt->setProperty = setProperty;
  vt->getProperty = getProperty;
  vt->getProperties = getProperties;
  vt->getStaticProperties = getStaticProperties;
  vt->getDynamicProperties = getDynamicProperties;
  vt->classInstanceCreate = classInstanceCreate;
  vt->classInstanceDestroy = classInstanceDestroy;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
