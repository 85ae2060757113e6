// The typed-container pattern: a concrete container class bound at create to
// one element type. It adds no field and no operation; its create configures
// the container, and it exports K_compare_func (and K_compare_func_ptr for the
// value and pointer kinds).
//
//   header: ZN_DECLARE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
//   source: ZN_DEFINE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
#pragma once

#include "zncore/znassociativecontainer.h"
#include "zncore/znsequencecontainer.h"

namespace zn {

// 0 equal, 1 first greater, -1 otherwise (also when unordered).
template <class T>
inline int compareValues(T a, T b) {
  // Addresses are compared as integers, because the language does not specify what > gives for
  // pointers into unrelated objects. The recursion ends after one step, since uintptr_t is not a
  // pointer type.
  if constexpr (std::is_pointer_v<T>) {
    return compareValues((uintptr_t)a, (uintptr_t)b);
  } else {
    // 3 against 5 gives -1 and 5 against 3 gives 1. With a NaN both tests fail, so the result is
    // -1 whichever argument holds it.
    if (a == b) return 0;
    return a > b ? 1 : -1;
  }
}

// Objects: 0 when isEqual, else 1 when isMajor, else -1.
inline int compareObjects(const void *a, const void *b) {
  // Both arguments must be addresses of live objects that start with their znBaseClass part: the
  // cast from void pointer adjusts and checks nothing. The const is dropped only so that the
  // objects' methods can be called.
  auto *x = static_cast<znBaseClass *>(const_cast<void *>(a));
  auto *y = static_cast<znBaseClass *>(const_cast<void *>(b));
  // Equality is asked first, so isMajor decides only between unequal objects and a comparison
  // costs at most two method calls. The first object's methods are used for both questions.
  if (ZN_CALL(x, isEqual, y)) return 0;
  return ZN_CALL(x, isMajor, y) ? 1 : -1;
}

// The compare rule of a container of E objects. A class may specialise it
// with a form that gives the same answers in fewer calls.
template <class E>
struct ZN_HIDDEN ObjectCompare {
  // A specialisation must be declared before the container macro that uses E, because that macro
  // instantiates this template.
  static int compare(const void *a, const void *b) { return compareObjects(a, b); }
};

// Called from a create function once the parent's create has succeeded. The object must really be
// a sequence container, as the cast is unchecked. A null ctor skips the constructor setter and
// leaves what the parent's create set up.
inline void configure(znBaseClass *o, int32_t size, uint32_t byref, znCtorFunc ctor,
                      znCompareFunc cmpf) {
  auto *c = static_cast<znSequenceContainer *>(o);
  if (ctor) ZN_CALL(c, setElementConstructor, ctor);
  // size is the bytes of one stored element. byref is 1 for the pointer kind and 0 for values and
  // objects, and it must agree with cmpf: with 1 goes a function that compares its two arguments
  // themselves, with 0 one that looks at what they point to.
  ZN_CALL(c, setElementSize, size, byref);
  ZN_CALL(static_cast<znContainer *>(c), setCompareFunction, cmpf);
}

// One side (key or value) of a typed map or hash table.
struct KvSide {
  // Null for value and pointer sides, in which case the constructor setter is not called.
  znCtorFunc ctor;
  // Bytes of one stored key or value; for a pointer side, the size of the pointer and not of its
  // target.
  int32_t size;
  // 1 for a pointer side, 0 for a value or object side.
  uint32_t byref;
};

// The two-sided counterpart of configure, with the same precondition: the parent's create has run
// and the object is an associative container. The sides are independent, so a pointer key can go
// with an object value.
inline void configureKeyValue(znBaseClass *o, KvSide key, KvSide value, znCompareFunc cmpf,
                              znCompareFunc valuecmpf) {
  auto *c = static_cast<znAssociativeContainer *>(o);
  if (key.ctor) ZN_CALL(c, setKeyConstructor, key.ctor);
  ZN_CALL(c, setKeySize, key.size, key.byref);
  if (value.ctor) ZN_CALL(c, setValueConstructor, value.ctor);
  ZN_CALL(c, setValueSize, value.size, value.byref);
  // The compare function inherited from znContainer serves the keys; values have a setter of their
  // own. Swapping the last two arguments would still compile, since both have the same type.
  ZN_CALL(static_cast<znContainer *>(c), setCompareFunction, cmpf);
  ZN_CALL(c, setValueCompareFunction, valuecmpf);
}

}  // namespace zn

// K is an empty struct over P, so it has P's fields and size, and code written for P works on a K.
// The K_VT and K_CT types named by the install functions below belong to this class.
#define ZN_DECLARE_TYPED_CLASS_(K, P)                                                              \
  struct K : P {};                                                                                 \
  ZN_PLAIN_VT(K, P);                                                                               \
  ZN_PLAIN_CT(K);                                                                                  \
  ZN_DECLARE_CLASS(K, P)

// The first function takes the addresses of two elements, the second the elements themselves. C
// linkage leaves the names unmangled, so K must be unique in the whole program.
#define ZN_DECLARE_TYPED_VALUE_CONTAINER(K, P, T)                                                  \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  ZN_EXPORT int K##_compare_func_ptr(T a, T b);                                                    \
  }

// Both functions have the same signature but read their arguments differently: the first loads a
// pointer from each address, the second compares the two arguments as they are. The compiler
// cannot catch a mix-up.
#define ZN_DECLARE_TYPED_POINTER_CONTAINER(K, P)                                                   \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  ZN_EXPORT int K##_compare_func_ptr(const void *a, const void *b);                                \
  }

// There is no _ptr form here, because objects are compared through their addresses.
#define ZN_DECLARE_TYPED_OBJECT_CONTAINER(K, P)                                                    \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  }

// The variable arguments are size, byref, constructor and compare function, in the order configure
// takes them. The parent's create runs first, so the setters work on an initialised container; if
// it returns 0, so does this one, with nothing configured. Several classes can share a source
// file: each install is an overload told apart by its K_VT parameter, while the create functions
// all have one signature and therefore need K in their names.
#define ZN_DEFINE_TYPED_CREATE_(K, P, ...)                                                         \
  ZN_DEFINE_CLASS(K)                                                                               \
  static int K##_create(znBaseClass *o) {                                                          \
    if (!ZN_SUPER(P, create, o)) return 0;                                                         \
    zn::configure(o, __VA_ARGS__);                                                                 \
    return 1;                                                                                      \
  }                                                                                                \
  static void install(K##_VT *vt, K##_CT *) { vt->create = K##_create; }

// Installs the function that takes element addresses, to match byref 0. For int32_t the size is 4,
// and stored elements 7 and 9 compare as -1. T needs == and > and is passed by value.
#define ZN_DEFINE_TYPED_VALUE_CONTAINER(K, P, T)                                                   \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::compareValues(*static_cast<const T *>(a), *static_cast<const T *>(b));              \
  }                                                                                                \
  extern "C" int K##_compare_func_ptr(T a, T b) { return zn::compareValues(a, b); }                \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(T), 0, nullptr, K##_compare_func)

// Installs the _ptr function, to match byref 1. Order and equality concern the addresses alone:
// two distinct objects with the same contents are unequal, and the targets are not read.
#define ZN_DEFINE_TYPED_POINTER_CONTAINER(K, P)                                                    \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::compareValues(*static_cast<void *const *>(a), *static_cast<void *const *>(b));      \
  }                                                                                                \
  extern "C" int K##_compare_func_ptr(const void *a, const void *b) {                              \
    return zn::compareValues(a, b);                                                                \
  }                                                                                                \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(void *), 1, nullptr, K##_compare_func_ptr)

// E supplies the element size, the constructor and the compare rule, so it must be a complete
// class here. The element addresses go to the rule unchanged.
#define ZN_DEFINE_TYPED_OBJECT_CONTAINER(K, P, E)                                                  \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::ObjectCompare<E>::compare(a, b);                                                    \
  }                                                                                                \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(E), 0, ZN_CTOR_FUNC(E), K##_compare_func)

// Typed maps and hash tables: the same pattern with a key side and a value
// side, each VALUE (type T), POINTER (type ignored) or OBJECT (class E). Each
// side S of a class K exports K_S_compare_func, plus K_S_compare_func_ptr for a
// value or pointer side; the _ptr one is installed for a pointer side, the
// plain one otherwise. With object keys and values one K_compare_func serves
// both.
//
//   header: ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znSlotMap, znMap, POINTER, void *, OBJECT, znSlot)
//   source: ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znSlotMap, znMap, POINTER, void *, OBJECT, znSlot)

#define ZN_KV_DECL_VALUE_(K, S, T)                                                                 \
  ZN_EXPORT int K##_##S##_compare_func(const void *a, const void *b);                              \
  ZN_EXPORT int K##_##S##_compare_func_ptr(T a, T b);
// T is unused, but is accepted so that the three kinds take the same arguments and can be picked
// by pasting the kind's name.
#define ZN_KV_DECL_POINTER_(K, S, T)                                                               \
  ZN_EXPORT int K##_##S##_compare_func(const void *a, const void *b);                              \
  ZN_EXPORT int K##_##S##_compare_func_ptr(const void *a, const void *b);
// T is unused in the declaration; the definition needs it to choose the compare rule.
#define ZN_KV_DECL_OBJECT_(K, S, T) ZN_EXPORT int K##_##S##_compare_func(const void *a, const void *b);
// Takes no side, so the name has neither key nor value in it.
#define ZN_KV_DECL_BOTH_(K, T) ZN_EXPORT int K##_compare_func(const void *a, const void *b);

// S is the bare word key or value, so class K gets K_key_compare_func or K_value_compare_func.
#define ZN_KV_DEF_VALUE_(K, S, T)                                                                  \
  extern "C" int K##_##S##_compare_func(const void *a, const void *b) {                            \
    return zn::compareValues(*static_cast<const T *>(a), *static_cast<const T *>(b));              \
  }                                                                                                \
  extern "C" int K##_##S##_compare_func_ptr(T a, T b) { return zn::compareValues(a, b); }
// The first function goes through one more indirection than the second; the second is the one that
// create installs.
#define ZN_KV_DEF_POINTER_(K, S, T)                                                                \
  extern "C" int K##_##S##_compare_func(const void *a, const void *b) {                            \
    return zn::compareValues(*static_cast<void *const *>(a), *static_cast<void *const *>(b));      \
  }                                                                                                \
  extern "C" int K##_##S##_compare_func_ptr(const void *a, const void *b) {                        \
    return zn::compareValues(a, b);                                                                \
  }
// T is the class of this side's objects, and its ObjectCompare is the rule used.
#define ZN_KV_DEF_OBJECT_(K, S, T)                                                                 \
  extern "C" int K##_##S##_compare_func(const void *a, const void *b) {                            \
    return zn::ObjectCompare<T>::compare(a, b);                                                    \
  }
// One function for keys and values: the key class's rule, which falls back
// to the two calls for any other class.
#define ZN_KV_DEF_BOTH_(K, T)                                                                      \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::ObjectCompare<T>::compare(a, b);                                                    \
  }

// The installed compare function and the side's configuration.
#define ZN_KV_CMP_VALUE_(K, S) K##_##S##_compare_func
// Must stay the _ptr form as long as ZN_KV_SIDE_POINTER_ sets byref to 1.
#define ZN_KV_CMP_POINTER_(K, S) K##_##S##_compare_func_ptr
#define ZN_KV_CMP_OBJECT_(K, S) K##_##S##_compare_func
// The outer parentheses keep the commas in the braces from splitting the value if it is passed on
// to another macro.
#define ZN_KV_SIDE_VALUE_(T) (zn::KvSide{nullptr, (int32_t)sizeof(T), 0})
// T does not affect the size: a pointer side stores one pointer per entry.
#define ZN_KV_SIDE_POINTER_(T) (zn::KvSide{nullptr, (int32_t)sizeof(void *), 1})
// The only kind that brings a constructor, so it is the only one for which configureKeyValue calls
// a constructor setter.
#define ZN_KV_SIDE_OBJECT_(E) (zn::KvSide{ZN_CTOR_FUNC(E), (int32_t)sizeof(E), 0})

// The functions of a (key kind, value kind) pair: one set per side, except for
// two object sides.
#define ZN_KV_FUNCS_(M, K, KK, KT, VK, VT) ZN_KV_PAIR_##KK##_##VK(M, K, KK, KT, VK, VT)
// M is DECL or DEF. For DEF with znSlotMap, POINTER, void *, OBJECT, znSlot this becomes
// ZN_KV_DEF_POINTER_(znSlotMap, key, void *) followed by ZN_KV_DEF_OBJECT_(znSlotMap, value,
// znSlot).
#define ZN_KV_SIDES_(M, K, KK, KT, VK, VT) ZN_KV_##M##_##KK##_(K, key, KT) ZN_KV_##M##_##VK##_(K, value, VT)
// Pasting two kinds gives one of these names, which is then replaced by the macro that takes the
// arguments. A new kind needs an entry here with every kind on either side, and the same in the
// ZN_KV_CPAIR_ table.
#define ZN_KV_PAIR_VALUE_VALUE ZN_KV_SIDES_
#define ZN_KV_PAIR_VALUE_POINTER ZN_KV_SIDES_
#define ZN_KV_PAIR_VALUE_OBJECT ZN_KV_SIDES_
#define ZN_KV_PAIR_POINTER_VALUE ZN_KV_SIDES_
#define ZN_KV_PAIR_POINTER_POINTER ZN_KV_SIDES_
#define ZN_KV_PAIR_POINTER_OBJECT ZN_KV_SIDES_
#define ZN_KV_PAIR_OBJECT_VALUE ZN_KV_SIDES_
#define ZN_KV_PAIR_OBJECT_POINTER ZN_KV_SIDES_
// VT is dropped: values are compared by the key class's rule too. A specialisation of
// ObjectCompare for a key class must therefore also accept objects of the value class.
#define ZN_KV_PAIR_OBJECT_OBJECT(M, K, KK, KT, VK, VT) ZN_KV_##M##_BOTH_(K, KT)
// The same function twice, for the key and value parameters of configureKeyValue.
#define ZN_KV_CMP_BOTH_(K) K##_compare_func, K##_compare_func
// Expands to two arguments, key function first. For the znSlotMap example they are
// znSlotMap_key_compare_func_ptr and znSlotMap_value_compare_func.
#define ZN_KV_CMPS_(K, KK, VK) ZN_KV_CPAIR_##KK##_##VK(K, KK, VK)
#define ZN_KV_CSIDES_(K, KK, VK) ZN_KV_CMP_##KK##_(K, key), ZN_KV_CMP_##VK##_(K, value)
// This table has to agree with the ZN_KV_PAIR_ one, or create would name functions that the pair
// does not define.
#define ZN_KV_CPAIR_VALUE_VALUE ZN_KV_CSIDES_
#define ZN_KV_CPAIR_VALUE_POINTER ZN_KV_CSIDES_
#define ZN_KV_CPAIR_VALUE_OBJECT ZN_KV_CSIDES_
#define ZN_KV_CPAIR_POINTER_VALUE ZN_KV_CSIDES_
#define ZN_KV_CPAIR_POINTER_POINTER ZN_KV_CSIDES_
#define ZN_KV_CPAIR_POINTER_OBJECT ZN_KV_CSIDES_
#define ZN_KV_CPAIR_OBJECT_VALUE ZN_KV_CSIDES_
#define ZN_KV_CPAIR_OBJECT_POINTER ZN_KV_CSIDES_
#define ZN_KV_CPAIR_OBJECT_OBJECT(K, KK, VK) ZN_KV_CMP_BOTH_(K)

// KK and VK must be the bare words VALUE, POINTER or OBJECT, and none of these may be a macro at
// the point of use, since they are expanded before being pasted. The arguments must match those
// given to the define macro.
#define ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(K, P, KK, KT, VK, VT)                                  \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_KV_FUNCS_(DECL, K, KK, KT, VK, VT)                                                            \
  }

// Emits the compare functions, then a create that hands them to configureKeyValue after the
// parent's create has succeeded. A type with a comma in it needs an alias first, because the comma
// would split KT or VT.
#define ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(K, P, KK, KT, VK, VT)                                   \
  ZN_KV_FUNCS_(DEF, K, KK, KT, VK, VT)                                                             \
  ZN_DEFINE_CLASS(K)                                                                               \
  static int K##_create(znBaseClass *o) {                                                          \
    if (!ZN_SUPER(P, create, o)) return 0;                                                         \
    zn::configureKeyValue(o, ZN_KV_SIDE_##KK##_(KT), ZN_KV_SIDE_##VK##_(VT),                       \
                          ZN_KV_CMPS_(K, KK, VK));                                                 \
    return 1;                                                                                      \
  }                                                                                                \
  static void install(K##_VT *vt, K##_CT *) { vt->create = K##_create; }
