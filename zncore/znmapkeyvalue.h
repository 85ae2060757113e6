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

// The key and value of an item (fields data and value) by the container's
// modes: given ones copied in, a stored item's copied, or both dropped with
// the item itself.
template <class Item>
inline void fill(const znAssociativeContainer *o, Item *item, const znKeyValue *pair) {
  item->data = make(o->keyctor, o->keysize, o->keybyref, pair->key);
  item->value = make(o->valuector, o->valuesize, o->valuebyref, pair->value);
}

template <class Item>
inline void copyPair(const znAssociativeContainer *o, Item *dst, const Item *src) {
  dst->data = copy(o->keyctor, o->keysize, o->keybyref, src->data);
  dst->value = copy(o->valuector, o->valuesize, o->valuebyref, src->value);
}

template <class Item>
inline void dropItem(const znAssociativeContainer *o, Item *item) {
  if (!item) return;
  drop(o->keyctor, o->keybyref, item->data);
  drop(o->valuector, o->valuebyref, item->value);
  zn::unRef(item);
}

}  // namespace kv
}  // namespace zn
