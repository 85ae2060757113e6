// znRoot: a znObject in a tree of parents and children.
#pragma once

#include "zncore/znlist.h"
#include "zncore/znobject.h"

struct znRoot;

// The children: znRoot pointers in pointer mode (no references taken).
ZN_DECLARE_TYPED_POINTER_CONTAINER(znRootPtrList, znList)

struct znRoot : znObject {
  znRootPtrList *children;
  int32_t parentId;  // -1 new, the parent's uid while attached, 0 detached
  znRoot *parent;
  void *spare;
};

struct znRoot_VT : znObject_VT {
  int (*setParent)(znRoot *o, znRoot *parent);
  znRoot *(*getParent)(znRoot *o);
  void (*update)(znRoot *o);
  znRoot *(*findChildById)(znRoot *o, uint32_t uid);
  int (*addChild)(znRoot *o, znRoot *child);
  void (*deleteChild)(znRoot *o, znRoot *child);
  void (*deleteAllChild)(znRoot *o);
  znRoot *(*getChildAt)(znRoot *o, int32_t index);
  int32_t (*getChildCount)(znRoot *o);
  void *sig_childAdded;
  void *sig_childDeleted;
};
static_assert(sizeof(znRoot_VT) == 48 * sizeof(void *));
ZN_PLAIN_CT(znRoot);
ZN_DECLARE_CLASS(znRoot, znObject)

extern "C" {
// 1 when the node's unique id equals the id at the address.
ZN_EXPORT int cmp_by_id(znRoot *node, const uint32_t *uid);
}

namespace zn {
// Walks a node's children in list order.
template <class Fn>
inline void forEachChild(znRoot *o, Fn fn) {
  for (znListItem *it = o->children->head; it;) {
    znListItem *next = it->next;
    fn(static_cast<znRoot *>(it->data));
    it = next;
  }
}
}  // namespace zn
