// Key and value storage of the associative containers (maps and hash tables):
// each side is in object mode when its constructor is set, else in value mode
// when its by-reference flag is 0, else in pointer mode.
#pragma once

#include "zncore/znassociativecontainer.h"

namespace zn {
namespace kv {

// A copy of the given key or value for a new item. An object is a clone that
// starts with one reference; nothing given stores none.
inline void *make(znCtorFunc ctor, int32_t size, uint32_t byref, void *given) {
  if (ctor) {
    if (!given) return nullptr;
    znBaseClass *copy = ctor(nullptr, 0);
    znBaseClass *r = ZN_CALL(static_cast<znBaseClass *>(given), clone, copy);
    if (!r) {
      znm_free(copy);
      return nullptr;
    }
    r->refcnt = 1;
    return r;
  }
  if (byref) return given;
  if (!given) return nullptr;
  void *block = znm_alloc(size);
  memcpy(block, given, (size_t)size);
  return block;
}

// A copy of a stored key or value; an object is made by its own class.
inline void *copy(znCtorFunc ctor, int32_t size, uint32_t byref, void *stored) {
  if (ctor) {
    if (!stored) return nullptr;
    znBaseClass *r = zn::duplicate(static_cast<znBaseClass *>(stored));
    if (r) r->refcnt = 1;
    return r;
  }
  return make(nullptr, size, byref, stored);
}

inline void drop(znCtorFunc ctor, uint32_t byref, void *stored) {
  if (ctor) {
    if (stored) zn::unRef(static_cast<znBaseClass *>(stored));
  } else if (!byref) {
    znm_free(stored);
  }
}

}  // namespace kv
}  // namespace zn
