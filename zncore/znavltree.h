// znAvlTree: a height-balanced binary search tree of items, its item and its
// in-order iterator.
#pragma once

#include "zncore/znsequencecontainer.h"

// Depth of the iterator's stack and of the deletion path.
#define ZN_AVL_MAX_DEPTH 64

// One node. balance = height(right) - height(left); link[0] is the left
// (earlier) subtree, link[1] the right (later) one.
struct znAvlTreeItem : znContainerItem {
  int32_t balance;
  znAvlTreeItem *link[2];
};
ZN_PLAIN_VT(znAvlTreeItem, znContainerItem);
ZN_PLAIN_CT(znAvlTreeItem);
ZN_DECLARE_CLASS(znAvlTreeItem, znContainerItem)

struct znAvlTree : znSequenceContainer {
  znAvlTreeItem *root;
  int32_t count;
};

struct znAvlTree_VT : znSequenceContainer_VT {
  znAvlTreeItem *(*push)(znAvlTree *o, void *element);
  int (*pop)(znAvlTree *o, void *key);
  znAvlTree *(*empty)(znAvlTree *o);
  znAvlTreeItem *(*find)(znAvlTree *o, void *key);
  int32_t (*findAll)(znAvlTree *o, void *key, znSequenceContainer *out);
};
ZN_PLAIN_CT(znAvlTree);
ZN_DECLARE_CLASS(znAvlTree, znSequenceContainer)

struct znAvlIterator : znIterator {
  znAvlTree *tree;
  znAvlTreeItem *node;
  znAvlTreeItem *stack[ZN_AVL_MAX_DEPTH];
  int32_t depth;
};
ZN_PLAIN_VT(znAvlIterator, znIterator);
ZN_PLAIN_CT(znAvlIterator);
ZN_DECLARE_CLASS(znAvlIterator, znIterator)

namespace zn {
namespace avl {

// Calls fn(item) for every item whose element compares equal to the key, in
// descending in-order position: among equal elements the oldest first. Only
// the subtrees that can hold an equal element are entered.
template <class Fn>
inline void forEachEqual(znAvlTree *t, const void *key, Fn fn) {
  znAvlTreeItem *stack[ZN_AVL_MAX_DEPTH];
  int32_t depth = 0;
  znAvlTreeItem *p = t->root;
  for (;;) {
    while (p) {
      int c = t->cmpf(p->data, key);
      if (c > 0) {
        p = p->link[0];
        continue;
      }
      if (c == 0) {
        ZN_ASSERT(depth < ZN_AVL_MAX_DEPTH, "znAvlTree::findAll - path too deep");
        stack[depth++] = p;
      }
      p = p->link[1];
    }
    if (depth == 0) break;
    p = stack[--depth];
    znAvlTreeItem *left = p->link[0];
    fn(p);
    p = left;
  }
}

// Calls fn(item) for every item in order, from the first to the last
// (Dir 0) or from the last to the first (Dir 1). The item handed to fn may be
// unlinked by fn (the walk has taken the next subtree already).
template <int Dir, class Fn>
inline void forEach(znAvlTree *t, Fn fn) {
  znAvlTreeItem *stack[ZN_AVL_MAX_DEPTH];
  int32_t depth = 0;
  znAvlTreeItem *p = t->root;
  for (;;) {
    while (p) {
      ZN_ASSERT(depth < ZN_AVL_MAX_DEPTH, "znAvlTree::walk - path too deep");
      stack[depth++] = p;
      p = p->link[Dir];
    }
    if (depth == 0) break;
    p = stack[--depth];
    znAvlTreeItem *after = p->link[1 - Dir];
    fn(p);
    p = after;
  }
}

template <class Fn>
inline void forEachAscending(znAvlTree *t, Fn fn) {
  forEach<0>(t, fn);
}

template <class Fn>
inline void forEachDescending(znAvlTree *t, Fn fn) {
  forEach<1>(t, fn);
}

}  // namespace avl
}  // namespace zn
