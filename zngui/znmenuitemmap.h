// znMenuItemMap: a menu's row rectangles: action (the pointer itself, not
// referenced) -> its znRect, copied into the map. Keys are ordered by
// address; values compare byte for byte.
#pragma once

#include "zncore/znmap.h"
#include "zncore/zntypedcontainer.h"
#include "zngraphics/znrect.h"

// The action-to-rectangle map under the name K (the menu bar has one too).
#define ZN_DECLARE_ACTION_RECT_MAP(K)                                                              \
  ZN_DECLARE_TYPED_CLASS_(K, znMap)                                                                \
  extern "C" {                                                                                     \
  /* The pointers stored at a and b. */                                                            \
  ZN_EXPORT int K##_key_compare_func(const void *a, const void *b);                                \
  /* The pointers themselves: 0 equal, 1 a higher, else -1. */                                     \
  ZN_EXPORT int K##_key_compare_func_ptr(const void *a, const void *b);                            \
  /* memcmp of the two rectangles. */                                                              \
  ZN_EXPORT int K##_value_compare_func(const void *a, const void *b);                              \
  }

#define ZN_DEFINE_ACTION_RECT_MAP(K)                                                               \
  ZN_KV_DEF_POINTER_(K, key, void *)                                                               \
  extern "C" int K##_value_compare_func(const void *a, const void *b) {                            \
    return memcmp(a, b, sizeof(znRect));                                                           \
  }                                                                                                \
  ZN_DEFINE_CLASS(K)                                                                               \
  static int K##create(znBaseClass *o) {                                                           \
    if (!ZN_SUPER(znMap, create, o)) return 0;                                                     \
    zn::configureKeyValue(o, ZN_KV_SIDE_POINTER_(void *), ZN_KV_SIDE_VALUE_(znRect),               \
                          K##_key_compare_func_ptr, K##_value_compare_func);                       \
    return 1;                                                                                      \
  }                                                                                                \
  static void install(K##_VT *vt, K##_CT *) { vt->create = K##create; }

ZN_DECLARE_ACTION_RECT_MAP(znMenuItemMap)

static_assert(sizeof(znRect) == 16 && sizeof(void *) == 8);
