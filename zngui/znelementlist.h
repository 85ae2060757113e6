// The element lists of the layouts: pointer-mode lists in layout order,
// holding one reference on each element. Internal to libzngui.
#pragma once

#include <cstdint>

#include "zncore/znptrlist.h"
#include "zngui/znlayout.h"

namespace zn::elements {

// The data at a list position, none past the end.
inline void *at(znPtrList *l, uint32_t index) {
  if (index >= (uint32_t)l->count) return nullptr;
  return ZN_CALL(l, getAt, (int32_t)index);
}

// Unlinks the data at a list position and returns it, none past the end.
inline void *take(znPtrList *l, uint32_t index) {
  if (index >= (uint32_t)l->count) return nullptr;
  znListItem *item = ZN_CALL(l, getItemAt, (int32_t)index);
  void *data = item->data;
  ZN_CALL(l, removeItem, item);
  return data;
}

// Walks the list's data in list order.
template <class T, class Fn>
inline void each(znPtrList *l, Fn fn) {
  for (znListItem *it = l->head; it; it = it->next) fn(static_cast<T *>(it->data));
}

// A layout level K whose field L lists its elements directly: the list
// operations, and create and destroy over those of znLayout.
template <class K, znPtrList *K::*L>
struct Level {
  static znPtrList *list(znLayout *o) { return static_cast<K *>(o)->*L; }

  static void addElement(znLayout *o, znLayoutElement *element) {
    ZN_CALL(list(o), pushBack, element);
  }
  static znLayoutElement *getElementAt(znLayout *o, uint32_t index) {
    return static_cast<znLayoutElement *>(at(list(o), index));
  }
  static znLayoutElement *removeElementAt(znLayout *o, uint32_t index) {
    return static_cast<znLayoutElement *>(take(list(o), index));
  }
  static uint32_t getCount(znLayout *o) { return (uint32_t)list(o)->count; }

  static int create(znBaseClass *b) {
    if (!ZN_SUPER(znLayout, create, b)) return 0;
    static_cast<K *>(b)->*L = znPtrList_ctor(nullptr, 1);
    return 1;
  }
  // Releases the elements in list order, then the list.
  static void destroy(znBaseClass *b) {
    znPtrList *&l = static_cast<K *>(b)->*L;
    if (l) {
      each<znLayoutElement>(l, [](znLayoutElement *e) { zn::unRef(e); });
      zn::unRef(l);
      l = nullptr;
    }
    ZN_SUPER(znLayout, destroy, b);
  }

  template <class VT>
  static void install(VT *vt) {
    vt->create = create;
    vt->destroy = destroy;
    vt->addElement = addElement;
    vt->getElementAt = getElementAt;
    vt->removeElementAt = removeElementAt;
    vt->getCount = getCount;
  }
};

}  // namespace zn::elements
