// The seven value types of the core.
#include "zncore/znpropertyvalue.h"

namespace {

using zn::props::PlainKind;
using zn::props::ValueType;
using zn::props::refuse;

// Stored as one byte but passed to getters and setters as an int: a stored -1 reaches the setter
// as -1, while a getter result of 300 is cut down to 44.
struct CharKind : PlainKind<int8_t, int32_t, 0> {
  static constexpr const char *text = "znChar";
};
// Just the pointer is stored, not the text, so the characters must stay alive for as long as the
// property is read.
struct CharPtrKind : PlainKind<const char *, const char *, 1> {
  static constexpr const char *text = "znChar*";
};
struct IntKind : PlainKind<int32_t, int32_t, 2> {
  static constexpr const char *text = "znInt";
};
// Held as a 32-bit int rather than a C++ bool, so callers pass and receive four bytes.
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

struct String : ValueType<StringKind> {
  using Base = ValueType<StringKind>;

  // The reader gets the getter's string or the stored one itself.
  static int getValue(znClass *, znProperty *p, znObject *o, void *result) {
    if (!result) return 0;
    znString *s;
    if (p->getter) s = Base::get(p, o);
    else if (p->storage) s = static_cast<znString *>(p->storage);
    else return refuse("getValue", p, "getter");
    // Hands out the pointer alone, with no reference taken and no text copied; a null from the
    // getter is passed on as it is.
    memcpy(result, &s, sizeof s);
    return 1;
  }

  static int setValue(znClass *, znProperty *p, znObject *o, const void *value) {
    auto *s = static_cast<znString *>(const_cast<void *>(value));
    // The setter is called even for a null value, and Base::set then emits the property's signal
    // if one is named.
    if (p->setter) {
      Base::set(p, o, s);
      return 1;
    }
    if (!p->storage) return refuse("setValue", p, "setter");
    // The stored string is assigned in place and no signal is sent; a null value leaves the text
    // unchanged and still returns 1.
    if (s) ZN_CALL(static_cast<znBaseClass *>(p->storage), assign, s);
    return 1;
  }

  static void alloc(znClass *, znProperty *p, const void *value) {
    // This string's first reference belongs to the property and is dropped in release.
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

}  // namespace

// Types that name no implementation get Plain; the string type passes String because its storage
// is an object, not raw bytes.
ZN_DEFINE_PROPERTY_TYPE(znCharPropertyType, CharKind)
ZN_DEFINE_PROPERTY_TYPE(znCharPtrPropertyType, CharPtrKind)
ZN_DEFINE_PROPERTY_TYPE(znIntPropertyType, IntKind)
ZN_DEFINE_PROPERTY_TYPE(znBoolPropertyType, BoolKind)
ZN_DEFINE_PROPERTY_TYPE(znFloatPropertyType, FloatKind)
ZN_DEFINE_PROPERTY_TYPE(znVoidPtrPropertyType, VoidPtrKind)
ZN_DEFINE_PROPERTY_TYPE(znStringPropertyType, StringKind, String)
