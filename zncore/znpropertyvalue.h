// The value-type family: a template per kind of value, so that every
// library's value type (the core's seven, the math library's 3-vector) reads
// and writes properties the same way. Getters and setters are called with
// their real signatures, and a setter's signal carries the value in its own
// type (zn::emit: a float as a double, a small struct by value).
#pragma once

#include "zncore/znproperty.h"

namespace zn {
namespace props {

// A kind: the stored type, the type getters return and setters take, the
// type tag and the getType text.
template <class S, class A, uint32_t Tag>
struct PlainKind {
  using Stored = S;
  using Arg = A;
  static constexpr uint32_t tag = Tag;
};

// A plain kind names its getType text:
//   struct MyKind : PlainKind<Stored, Arg, tag> { static constexpr const char *text = "..."; };

// A property with neither a function nor storage is not read or written.
inline int refuse(const char *op, znProperty *p, const char *what) {
  ZN_DEBUG("znProperty::%s - Property '%s' has no %s and no storage\n", op,
           p->name && ZN_CALL(p->name, get) ? ZN_CALL(p->name, get) : "", what);
  return 0;
}

template <class Kind>
struct ValueType {
  using Arg = typename Kind::Arg;
  using Getter = Arg (*)(znObject *);
  using Setter = void (*)(znObject *, Arg);

  static Arg get(znProperty *p, znObject *o) { return reinterpret_cast<Getter>(p->getter)(o); }

  // The setter, then the property's signal with the value.
  static void set(znProperty *p, znObject *o, Arg v) {
    reinterpret_cast<Setter>(p->setter)(o, v);
    if (p->signalname && !ZN_CALL(p->signalname, isEmpty))
      zn::emit(o, ZN_CALL(p->signalname, get), v);
  }
};

template <class Kind>
struct Plain : ValueType<Kind> {
  using Stored = typename Kind::Stored;
  using Base = ValueType<Kind>;

  static int getValue(znClass *, znProperty *p, znObject *o, void *result) {
    if (!result) return 0;
    Stored v;
    if (p->getter) v = (Stored)Base::get(p, o);
    else if (p->storage) memcpy(&v, p->storage, sizeof v);
    else return refuse("getValue", p, "getter");
    memcpy(result, &v, sizeof v);
    return 1;
  }

  static int setValue(znClass *, znProperty *p, znObject *o, const void *value) {
    if (!value) return 0;
    if (!p->setter && !p->storage) return refuse("setValue", p, "setter");
    Stored v;
    memcpy(&v, value, sizeof v);
    if (p->setter) Base::set(p, o, (typename Kind::Arg)v);
    else memcpy(p->storage, &v, sizeof v);
    return 1;
  }

  static void alloc(znClass *, znProperty *p, const void *value) {
    p->size = sizeof(Stored);
    p->storage = znm_alloc((int32_t)p->size);
    ZN_ASSERT(p->storage, "znPropertyType::allocDynamicProperty - out of memory");
    if (value) memcpy(p->storage, value, sizeof(Stored));
    else memset(p->storage, 0, sizeof(Stored));
  }

  static void release(znClass *, znProperty *p) {
    znm_free(p->storage);
    p->storage = nullptr;
    p->size = 0;
  }
};

template <class Kind, class Impl = Plain<Kind>>
void installType(znPropertyType_VT *vt, znClassOps *ct) {
  vt->getValue = Impl::getValue;
  vt->setValue = Impl::setValue;
  vt->allocDynamicProperty = Impl::alloc;
  vt->freeDynamicProperty = Impl::release;
  vt->getType = [](znClass *) { return Kind::text; };
  // The tag is written once the record is filled.
  ct->classInit = [](znClass *record) { record->typetag = Kind::tag; };
}

}  // namespace props
}  // namespace zn

// Defines value-type class K (declared with ZN_DECLARE_PROPERTY_TYPE) over a
// kind, and optionally its implementation.
#define ZN_DEFINE_PROPERTY_TYPE(K, ...)                                                            \
  ZN_DEFINE_CLASS(K)                                                                               \
  static void install(K##_VT *vt, K##_CT *ct) { zn::props::installType<__VA_ARGS__>(vt, ct); }
