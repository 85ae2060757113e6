/*
 * Walks a tree in order in either direction without parent links, keeping on a stack the items
 * passed on the way down. start must come before move, and the tree must not change during a walk,
 * since the stack holds plain item pointers.
 */
#include "zncore/znavltree.h"

ZN_DEFINE_CLASS(znAvlIterator)

static inline void pushNode(znAvlIterator *o) {
  ZN_ASSERT(o->depth < ZN_AVL_MAX_DEPTH, "znAvlIterator - stack overflow");
  o->stack[o->depth++] = o->node;
}

static znContainerItem *start(znIterator *b, znContainer *container, int32_t direction) {
  auto *o = static_cast<znAvlIterator *>(b);
  int d = direction ? 1 : 0;
  o->tree = static_cast<znAvlTree *>(container);
  o->depth = 0;
  o->node = o->tree ? o->tree->root : nullptr;
  if (o->node) {
    while (o->node->link[d]) {
      pushNode(o);
      o->node = o->node->link[d];
    }
  }
  return o->node;
}

static znContainerItem *move(znIterator *b, int32_t direction) {
  auto *o = static_cast<znAvlIterator *>(b);
  // Once a walk has run off either end it stays there until the next start.
  if (!o->node) return nullptr;
  int d = direction ? 1 : 0;
  if (o->node->link[d]) {
    pushNode(o);
    o->node = o->node->link[d];
    while (o->node->link[!d]) {
      pushNode(o);
      o->node = o->node->link[!d];
    }
    return o->node;
  }
  for (;;) {
    if (o->depth == 0) {
      o->node = nullptr;
      break;
    }
    znAvlTreeItem *from = o->node;
    o->node = o->stack[--o->depth];
    // Climbing goes on while it comes up from side d. With root 2 over 1 and 3, going forward from
    // 1 stops at 2; from 3 it passes 2, empties the stack and ends.
    if (from != o->node->link[d]) break;
  }
  return o->node;
}

static znContainerItem *first(znIterator *o, znContainer *c) { return ZN_CALL(o, start, c, 0); }
static znContainerItem *last(znIterator *o, znContainer *c) { return ZN_CALL(o, start, c, 1); }
static znContainerItem *next(znIterator *o) { return ZN_CALL(o, move, 1); }
static znContainerItem *prev(znIterator *o) { return ZN_CALL(o, move, 0); }

static void install(znAvlIterator_VT *vt, znAvlIterator_CT *) {
  vt->start = start;
  vt->move = move;
  vt->first = first;
  vt->last = last;
  vt->next = next;
  vt->prev = prev;
}
