/*
 * Implements properties whose values are handled by a separate value-type class. Reading and
 * writing first check that the object belongs to the owner class, then forward to the property's
 * type class, which also allocates and frees any storage the property carries. A map shared by the
 * whole file links type names to class records, so a type is registered there before it can be
 * looked up by name. The map is built at class initialisation or on first use, and released when
 * the class is destroyed.
 */
#include "zncore/znproperty.h"

ZN_DEFINE_CLASS(znProperty)

// Value-type class name -> value-type class record.
static znPropertyTypeMap *_proptypemap_ = nullptr;

// Builds the map on demand, so registering or looking up a type also works when classInit has not
// created it yet.
static znMap *registry() {
  if (!_proptypemap_) _proptypemap_ = znPropertyTypeMap_ctor(nullptr, 1);
  return _proptypemap_;
}

static znString *copyString(znString *s) {
  if (!s) return nullptr;
  znString *c = zn::duplicate(s);
  // The copy starts with a single reference, whatever count the duplicate carried over from the
  // source.
  if (c) c->refcnt = 1;
  return c;
}

static int create(znBaseClass *b) {
  // The base part comes first, and if it fails no field of this class is touched.
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znProperty *>(b);
  o->index = 0;
  o->name = znString_ctor(nullptr, 1);
  o->signalname = znString_ctor(nullptr, 1);
  o->proptypeclass = nullptr;
  o->getter = nullptr;
  o->setter = nullptr;
  o->spare = nullptr;
  memset(o->classowner, 0, sizeof o->classowner);
  o->storage = nullptr;
  o->size = 0;
  return 1;
}

// The copy owns its strings and its own storage holding the same value.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *o = static_cast<znProperty *>(b);
  auto *d = static_cast<znProperty *>(dst);
  d->name = copyString(o->name);
  d->signalname = copyString(o->signalname);
  // Cleared so that the copy does not share the source's storage, which both would otherwise free.
  // A source without storage yields a copy without any.
  d->storage = nullptr;
  d->size = 0;
  if (o->storage) {
    ZN_ASSERT(o->proptypeclass, "znProperty::clone - Property class is null");
    // Only the type class knows how to copy its value, so it fills the new property using the
    // source's storage as the initial value.
    zn::propertyTypeVT(o->proptypeclass)->allocDynamicProperty(o->proptypeclass, d, o->storage);
  }
  return dst;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znProperty *>(b);
  // Storage goes back through the type class that allocated it, and does so first, while the
  // property passed along is still complete.
  if (o->storage) {
    ZN_ASSERT(o->proptypeclass, "znProperty::destroy - Property class is null");
    zn::propertyTypeVT(o->proptypeclass)->freeDynamicProperty(o->proptypeclass, o);
  }
  if (o->name) zn::unRef(o->name);
  if (o->signalname) zn::unRef(o->signalname);
  o->name = nullptr;
  o->signalname = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

// The object is of the owner class or below it. An owner name filling the
// whole buffer may have been cut: it then matches as a prefix.
static int ownedBy(znObject *object, const char *owner) {
  size_t n = strnlen(owner, sizeof(znProperty::classowner));
  // A shorter name is known to be complete and gets the exact class test.
  if (n < sizeof(znProperty::classowner) - 1)
    return zn::ops<znBaseClass>()->isClassOf(znBaseClassClass_Instance(), object, owner);
  // Climbs from the object's own class through its parents, so an instance of a derived class
  // passes as well. Classes without a name are stepped over.
  for (znClass *c = object->__class__; c; c = c->parent)
    if (c->_rtti_.__classname__ && strncmp(c->_rtti_.__classname__, owner, n) == 0) return 1;
  return 0;
}

static int setValue(znProperty *o, znObject *object, const void *value) {
  ZN_ASSERT(o->proptypeclass, "znProperty::setValue - Property class is null");
  ZN_ASSERT(ownedBy(object, o->classowner), "znProperty::setValue - Class owner differ from caller");
  // The whole property is passed along, so the type class can reach its index, storage and
  // accessors. Its result is returned unchanged.
  return zn::propertyTypeVT(o->proptypeclass)->setValue(o->proptypeclass, o, object, value);
}

static int getValue(znProperty *o, znObject *object, void *result) {
  ZN_ASSERT(o->proptypeclass, "znProperty::getValue - Property class is null");
  ZN_ASSERT(ownedBy(object, o->classowner), "znProperty::getValue - Class owner differ from caller");
  return zn::propertyTypeVT(o->proptypeclass)->getValue(o->proptypeclass, o, object, result);
}

static const char *getType(znProperty *o) {
  if (!o->proptypeclass) return nullptr;
  znPropertyType_VT *vt = zn::propertyTypeVT(o->proptypeclass);
  // The type's getType slot may be empty, in which case the caller gets null, as for a property
  // without a type.
  return vt->getType ? vt->getType(o->proptypeclass) : nullptr;
}

// Both are needed: storage with a zero size does not count as dynamic.
static int isDynamic(znProperty *o) { return o->storage && o->size != 0 ? 1 : 0; }

static int registerNewType(znClass *, const char *classname) {
  int result = 1;
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, classname);
  znMap *map = registry();
  if (ZN_CALL(map, find, key.get())) {
    ZN_DEBUG("znProperty::registerNewType - Type already exist\n");
    result = 0;
  }
  // The type's class must already be in the engine's class list, because its record is fetched
  // from there. A null or unknown name trips the assertion below.
  znClass *k = classname ? znOOP_findClass(classname) : nullptr;
  ZN_ASSERT(k, "znProperty::registerNewType - Non existing class\n");
  ZN_CALL(map, pushBack, key.get(), k);
  return result;
}

static znClass *getPropertyTypeClass(znClass *, const char *classname) {
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, classname);
  // The map's values are the class records stored by registerNewType, which is why this cast fits.
  return static_cast<znClass *>(ZN_CALL(registry(), findValue, key.get()));
}

static void classInit(znClass *) {
  // Both classes are registered before the map is built, because the map is itself an instance of
  // the second one.
  zn::registerClassOnce<znPropertyType>();
  zn::registerClassOnce<znPropertyTypeMap>();
  if (!_proptypemap_) _proptypemap_ = znPropertyTypeMap_ctor(nullptr, 1);
}

static void classDestroy(znBaseClass *) {
  if (_proptypemap_) zn::unRef(_proptypemap_);
  // Reset so that a later classInit or registry call builds a fresh map instead of using the
  // released one.
  _proptypemap_ = nullptr;
}

static void install(znProperty_VT *vt, znProperty_CT *ct) {
  // These three take the place of the znBaseClass methods but still call them through ZN_SUPER, so
  // the base part is handled too.
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->setValue = setValue;
  vt->getValue = getValue;
  vt->getType = getType;
  vt->isDynamic = isDynamic;
  // These go in the class table rather than the instance table, as they work on the shared type
  // map and not on one property.
  ct->registerNewType = registerNewType;
  ct->getPropertyTypeClass = getPropertyTypeClass;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
