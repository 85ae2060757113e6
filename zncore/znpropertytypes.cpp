// The seven value types: one template over the value kind.
#include "zncore/znproperty.h"

namespace {

// A kind: the stored type, the type getters return and setters take, the
// type tag and the getType text.
template <class S, class A, uint32_t Tag>
struct PlainKind {
  using Stored = S;
  using Arg = A;
  static constexpr uint32_t tag = Tag;
};

struct CharKind : PlainKind<int8_t, int32_t, 0> {
  static constexpr const char *text = "znChar";
};
struct CharPtrKind : PlainKind<const char *, const char *, 1> {
  static constexpr const char *text = "znChar*";
};
struct IntKind : PlainKind<int32_t, int32_t, 2> {
  static constexpr const char *text = "znInt";
};
struct BoolKind : PlainKind<int32_t, int32_t, 3> {
  static constexpr const char *text = "znBool";
};
struct FloatKind : PlainKind<float, float, 4> {
  static constexpr const char *text = "znFloat";
};
struct VoidPtrKind : PlainKind<void *, void *, 5> {
  static constexpr const char *text = "znVoid*";
};
// The value is a znString: its address is the value, the property owns a
// znString of its own.
struct StringKind {
  using Arg = znString *;
  static constexpr uint32_t tag = 6;
  static constexpr const char *text = "znString";
};

// A property with neither a function nor storage is not read or written.
int refuse(const char *op, znProperty *p, const char *what) {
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

struct String : ValueType<StringKind> {
  using Base = ValueType<StringKind>;

  // The reader gets the getter's string or the stored one itself.
  static int getValue(znClass *, znProperty *p, znObject *o, void *result) {
    if (!result) return 0;
    znString *s;
    if (p->getter) s = Base::get(p, o);
    else if (p->storage) s = static_cast<znString *>(p->storage);
    else return refuse("getValue", p, "getter");
    memcpy(result, &s, sizeof s);
    return 1;
  }

  static int setValue(znClass *, znProperty *p, znObject *o, const void *value) {
    auto *s = static_cast<znString *>(const_cast<void *>(value));
    if (p->setter) {
      Base::set(p, o, s);
      return 1;
    }
    if (!p->storage) return refuse("setValue", p, "setter");
    if (s) ZN_CALL(static_cast<znBaseClass *>(p->storage), assign, s);
    return 1;
  }

  static void alloc(znClass *, znProperty *p, const void *value) {
    znString *s = znString_ctor(nullptr, 1);
    p->storage = s;
    p->size = sizeof(znString);
    if (value) ZN_CALL(static_cast<znBaseClass *>(s), assign, static_cast<znBaseClass *>(const_cast<void *>(value)));
  }

  static void release(znClass *, znProperty *p) {
    if (p->storage) zn::unRef(static_cast<znString *>(p->storage));
    p->storage = nullptr;
    p->size = 0;
  }
};

template <class Kind>
using ImplOf = std::conditional_t<std::is_same_v<Kind, StringKind>, String, Plain<Kind>>;

template <class Kind>
void installType(znPropertyType_VT *vt, znClassOps *ct) {
  using Impl = ImplOf<Kind>;
  vt->getValue = Impl::getValue;
  vt->setValue = Impl::setValue;
  vt->allocDynamicProperty = Impl::alloc;
  vt->freeDynamicProperty = Impl::release;
  vt->getType = [](znClass *) { return Kind::text; };
  // The tag is written once the record is filled.
  ct->classInit = [](znClass *record) { record->typetag = Kind::tag; };
}

}  // namespace

#define ZN_DEFINE_PROPERTY_TYPE(K, Kind)                                                           \
  ZN_DEFINE_CLASS(K)                                                                               \
  static void install(K##_VT *vt, K##_CT *ct) { installType<Kind>(vt, ct); }

ZN_DEFINE_PROPERTY_TYPE(znCharPropertyType, CharKind)
ZN_DEFINE_PROPERTY_TYPE(znCharPtrPropertyType, CharPtrKind)
ZN_DEFINE_PROPERTY_TYPE(znIntPropertyType, IntKind)
ZN_DEFINE_PROPERTY_TYPE(znBoolPropertyType, BoolKind)
ZN_DEFINE_PROPERTY_TYPE(znFloatPropertyType, FloatKind)
ZN_DEFINE_PROPERTY_TYPE(znVoidPtrPropertyType, VoidPtrKind)
ZN_DEFINE_PROPERTY_TYPE(znStringPropertyType, StringKind)
