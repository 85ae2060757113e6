// Property records, value types, the type registry and the property
// containers.
#pragma once

#include "zncore/znobject.h"
#include "zncore/zntypedarrays.h"

struct znProperty : znBaseClass {
  int32_t index;
  znString *name;
  znClass *proptypeclass;  // a value-type class record
  znPropertyFunc getter;
  znPropertyFunc setter;
  void *spare;
  znString *signalname;
  char classowner[100];
  void *storage;
  uint32_t size;
};

struct znProperty_VT : znBaseClass_VT {
  int (*setValue)(znProperty *o, znObject *object, const void *value);
  int (*getValue)(znProperty *o, znObject *object, void *result);
  const char *(*getType)(znProperty *o);
  int (*isDynamic)(znProperty *o);
};

struct znProperty_CT : znClassOps {
  int (*registerNewType)(znClass *record, const char *classname);
  znClass *(*getPropertyTypeClass)(znClass *record, const char *classname);
};
ZN_DECLARE_CLASS(znProperty, znBaseClass)

// The abstract value type; its methods are class-level (the value-type
// record first).
struct znPropertyType : znBaseClass {};
struct znPropertyType_VT : znBaseClass_VT {
  int (*getValue)(znClass *type, znProperty *property, znObject *object, void *result);
  int (*setValue)(znClass *type, znProperty *property, znObject *object, const void *value);
  void (*allocDynamicProperty)(znClass *type, znProperty *property, const void *value);
  void (*freeDynamicProperty)(znClass *type, znProperty *property);
  const char *(*getType)(znClass *type);
};
ZN_PLAIN_CT(znPropertyType);
ZN_DECLARE_CLASS(znPropertyType, znBaseClass)

#define ZN_DECLARE_PROPERTY_TYPE(K)                                                                \
  struct K : znPropertyType {};                                                                    \
  ZN_PLAIN_VT(K, znPropertyType);                                                                  \
  ZN_PLAIN_CT(K);                                                                                  \
  ZN_DECLARE_CLASS(K, znPropertyType)

ZN_DECLARE_PROPERTY_TYPE(znCharPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znCharPtrPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znIntPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znBoolPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znFloatPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znVoidPtrPropertyType)
ZN_DECLARE_PROPERTY_TYPE(znStringPropertyType)

namespace zn {
// The method table of a value-type class record.
inline znPropertyType_VT *propertyTypeVT(znClass *type) {
  return static_cast<znPropertyType_VT *>(type->__vtable__);
}

// Registers a class by a prototype handed to znAddNewClass, freed when
// refused.
inline void registerPrototype(znCtorFunc ctor) {
  znBaseClass *proto = ctor(nullptr, 0);
  auto *ct = static_cast<znClassOps *>(proto->__class__->__ctable__);
  if (!znAddNewClass(proto, className(proto), ct->ctor, ct->classDestroy)) znm_free(proto);
}

// Registers class K unless a class of its name is registered.
template <class K>
inline void registerClassOnce() {
  if (znOOP_isClassRegistered(Traits<K>::name)) return;
  registerPrototype([](void *m, int c) -> znBaseClass * { return Traits<K>::ctor(m, c); });
}
}  // namespace zn

// Value-type class name -> class record.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znPropertyTypeMap, znMap, OBJECT, znString, POINTER, znClass *)
// Property name -> property record.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znPropertyMap, znMap, OBJECT, znString, OBJECT, znProperty)
// Pointers to property records.
ZN_DECLARE_TYPED_POINTER_CONTAINER(znPropertyPtrArray, znArray)

extern "C" {
// Orders property record pointers (array element addresses) by index.
ZN_EXPORT int znObject_propertiesSortFunc(const void *first, const void *second);
}

// addProperty / setProperty with one registration of the value type and a
// retry; the value type is a class declared with ZN_DECLARE_PROPERTY_TYPE
// (or any class derived from znPropertyType).
extern "C" {
ZN_EXPORT int znAddPropertyOfType(znClass *record, const char *name, const char *type,
                                  znPropertyFunc getter, znPropertyFunc setter, void *spare,
                                  const char *signalname, znCtorFunc typector,
                                  znClass *typerecord);
ZN_EXPORT int znSetPropertyOfType(znObject *o, const char *name, const char *type,
                                  const void *value, znCtorFunc typector, znClass *typerecord);
}
namespace zn {
template <class F>
inline znPropertyFunc propFunc(F f) {
  if constexpr (std::is_null_pointer_v<F>) return nullptr;
  else return reinterpret_cast<znPropertyFunc>(f);
}
}  // namespace zn
#define znAddProperty(record, name, T, getter, setter, spare, signalname)                         \
  znAddPropertyOfType(record, name, #T, zn::propFunc(getter), zn::propFunc(setter), spare,         \
                      signalname,                                                                  \
                      ZN_CTOR_FUNC(T##PropertyType), T##PropertyTypeClass_Instance())
#define znSetProperty(o, name, T, value)                                                           \
  znSetPropertyOfType(o, name, #T, value, ZN_CTOR_FUNC(T##PropertyType),                          \
                      T##PropertyTypeClass_Instance())
