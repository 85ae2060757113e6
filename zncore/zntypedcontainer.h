// The typed-container pattern: a concrete container class bound at create to
// one element type. It adds no field and no operation; its create configures
// the container, and it exports K_compare_func (and K_compare_func_ptr for the
// value and pointer kinds).
//
//   header: ZN_DECLARE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
//   source: ZN_DEFINE_TYPED_VALUE_CONTAINER(znIntArray, znArray, int32_t)
#pragma once

#include "zncore/znsequencecontainer.h"

namespace zn {

// 0 equal, 1 first greater, -1 otherwise (also when unordered).
template <class T>
inline int compareValues(T a, T b) {
  if constexpr (std::is_pointer_v<T>) {
    return compareValues((uintptr_t)a, (uintptr_t)b);
  } else {
    if (a == b) return 0;
    return a > b ? 1 : -1;
  }
}

// Objects: 0 when isEqual, else 1 when isMajor, else -1.
inline int compareObjects(const void *a, const void *b) {
  auto *x = static_cast<znBaseClass *>(const_cast<void *>(a));
  auto *y = static_cast<znBaseClass *>(const_cast<void *>(b));
  if (ZN_CALL(x, isEqual, y)) return 0;
  return ZN_CALL(x, isMajor, y) ? 1 : -1;
}

inline void configure(znBaseClass *o, int32_t size, uint32_t byref, znCtorFunc ctor,
                      znCompareFunc cmpf) {
  auto *c = static_cast<znSequenceContainer *>(o);
  if (ctor) ZN_CALL(c, setElementConstructor, ctor);
  ZN_CALL(c, setElementSize, size, byref);
  ZN_CALL(static_cast<znContainer *>(c), setCompareFunction, cmpf);
}

}  // namespace zn

#define ZN_DECLARE_TYPED_CLASS_(K, P)                                                              \
  struct K : P {};                                                                                 \
  ZN_PLAIN_VT(K, P);                                                                               \
  ZN_PLAIN_CT(K);                                                                                  \
  ZN_DECLARE_CLASS(K, P)

#define ZN_DECLARE_TYPED_VALUE_CONTAINER(K, P, T)                                                  \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  ZN_EXPORT int K##_compare_func_ptr(T a, T b);                                                    \
  }

#define ZN_DECLARE_TYPED_POINTER_CONTAINER(K, P)                                                   \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  ZN_EXPORT int K##_compare_func_ptr(const void *a, const void *b);                                \
  }

#define ZN_DECLARE_TYPED_OBJECT_CONTAINER(K, P)                                                    \
  ZN_DECLARE_TYPED_CLASS_(K, P)                                                                    \
  extern "C" {                                                                                     \
  ZN_EXPORT int K##_compare_func(const void *a, const void *b);                                    \
  }

#define ZN_DEFINE_TYPED_CREATE_(K, P, ...)                                                         \
  ZN_DEFINE_CLASS(K)                                                                               \
  static int K##_create(znBaseClass *o) {                                                          \
    if (!ZN_SUPER(P, create, o)) return 0;                                                         \
    zn::configure(o, __VA_ARGS__);                                                                 \
    return 1;                                                                                      \
  }                                                                                                \
  static void install(K##_VT *vt, K##_CT *) { vt->create = K##_create; }

#define ZN_DEFINE_TYPED_VALUE_CONTAINER(K, P, T)                                                   \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::compareValues(*static_cast<const T *>(a), *static_cast<const T *>(b));              \
  }                                                                                                \
  extern "C" int K##_compare_func_ptr(T a, T b) { return zn::compareValues(a, b); }                \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(T), 0, nullptr, K##_compare_func)

#define ZN_DEFINE_TYPED_POINTER_CONTAINER(K, P)                                                    \
  extern "C" int K##_compare_func(const void *a, const void *b) {                                  \
    return zn::compareValues(*static_cast<void *const *>(a), *static_cast<void *const *>(b));      \
  }                                                                                                \
  extern "C" int K##_compare_func_ptr(const void *a, const void *b) {                              \
    return zn::compareValues(a, b);                                                                \
  }                                                                                                \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(void *), 1, nullptr, K##_compare_func_ptr)

#define ZN_DEFINE_TYPED_OBJECT_CONTAINER(K, P, E)                                                  \
  extern "C" int K##_compare_func(const void *a, const void *b) { return zn::compareObjects(a, b); } \
  ZN_DEFINE_TYPED_CREATE_(K, P, (int32_t)sizeof(E), 0, ZN_CTOR_FUNC(E), K##_compare_func)
