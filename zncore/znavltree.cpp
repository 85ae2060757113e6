#include "zncore/znavltree.h"

#include <cstdlib>

ZN_DEFINE_CLASS(znAvlTree)

using Item = znAvlTreeItem;

static inline Item *newItem(znAvlTree *o, void *element) {
  return static_cast<Item *>(ZN_CALL(o->itemmanager, newItem, element));
}
static inline void deleteItem(znAvlTree *o, Item *item) { ZN_CALL(o->itemmanager, deleteItem, item); }

// A descent fetches the children's elements and the items two levels down
// while it compares the element of this one (the children were fetched one
// level up), so it rarely waits on an item.
static inline void prefetchBelow(const Item *p) {
  for (const Item *c : p->link) {
    if (!c) continue;
    __builtin_prefetch(c->data);
    __builtin_prefetch(c->link[0]);
    __builtin_prefetch(c->link[1]);
  }
}

// Rebalances the subtree of y, two levels taller on side h; returns its new
// root. *same is set when the subtree kept its height (only possible during
// deletion).
static Item *rotate(Item *y, int h, int *same) {
  int s = h ? 1 : -1, o = !h;
  Item *x = y->link[h];
  if (x->balance == -s) {
    Item *w = x->link[o];
    x->link[o] = w->link[h];
    w->link[h] = x;
    y->link[h] = w->link[o];
    w->link[o] = y;
    if (w->balance == s) {
      y->balance = -s;
      x->balance = 0;
    } else if (w->balance == 0) {
      y->balance = x->balance = 0;
    } else {
      y->balance = 0;
      x->balance = s;
    }
    w->balance = 0;
    *same = 0;
    return w;
  }
  y->link[h] = x->link[o];
  x->link[o] = y;
  if (x->balance == s) {
    x->balance = y->balance = 0;
    *same = 0;
  } else {
    y->balance = s;
    x->balance = -s;
    *same = 1;
  }
  return x;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  auto *o = static_cast<znAvlTree *>(b);
  o->root = nullptr;
  o->count = 0;
  o->cmpf = nullptr;
  ZN_CALL(o, setItemConstructor, ZN_CTOR_FUNC(znAvlTreeItem));
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znAvlTree *>(b);
  ZN_CALL(o, empty);
  ZN_SUPER(znSequenceContainer, destroy, b);
}

// The clone holds copies of the source's elements in the source's order:
// pushing from the last element to the first puts each run of equal elements
// back newest first.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znAvlTree *>(b);
  auto *d = static_cast<znAvlTree *>(dst);
  d->root = nullptr;
  d->count = 0;
  zn::avl::forEachDescending(src, [d](Item *it) { ZN_CALL(d, push, it->data); });
  return dst;
}

static int32_t getSize(znContainer *o) { return static_cast<znAvlTree *>(o)->count; }

static Item *find(znAvlTree *o, void *key) {
  ZN_ASSERT(o->cmpf, "znAvlTree::find - cmpf is null");
  Item *p = o->root;
  while (p) {
    prefetchBelow(p);
    int c = o->cmpf(p->data, key);
    if (c == 0) return p;
    p = p->link[c < 0];
  }
  return nullptr;
}

// With the tree as its own item manager in value or pointer mode the scratch
// copy would hold the element's own bytes or pointer, so the element itself
// serves as the key; with the tree's own find the duplicate test is made on
// the way down, which meets any equal element.
static Item *push(znAvlTree *o, void *element) {
  if (!o->root) {
    Item *n = newItem(o, element);
    o->root = n;
    o->count += 1;
    return n;
  }
  ZN_ASSERT(o->cmpf, "znAvlTree::push - cmpf is null");
  znAvlTree_VT *vt = zn::vt(o);
  bool direct = o->itemmanager == o && vt->newItem == zn::classVT<znSequenceContainer>()->newItem &&
                zn::storageMode(o) != zn::StorageMode::Object;
  Item *scratch = direct ? nullptr : newItem(o, element);
  const void *k = direct ? element : scratch->data;
  bool dupOnTheWay = !o->allowdup && vt->find == find;
  if (!o->allowdup && !dupOnTheWay && vt->find(o, const_cast<void *>(k))) {
    if (scratch) deleteItem(o, scratch);
    return nullptr;
  }
  // y: the deepest item with a non-zero balance on the path; z: its parent;
  // da: the directions taken from y.
  Item *z = nullptr, *y = o->root, *q = nullptr, *p = o->root;
  unsigned char da[ZN_AVL_MAX_DEPTH];
  int nd = 0, dir = 0;
  while (p) {
    prefetchBelow(p);
    int c = o->cmpf(p->data, k);
    if (c == 0 && dupOnTheWay) {
      if (scratch) deleteItem(o, scratch);
      return nullptr;
    }
    if (p->balance != 0) {
      z = q;
      y = p;
      nd = 0;
    }
    dir = c < 0;
    ZN_ASSERT(nd < ZN_AVL_MAX_DEPTH, "znAvlTree::push - path too deep");
    da[nd++] = (unsigned char)dir;
    q = p;
    p = p->link[dir];
  }
  Item *n = newItem(o, element);
  q->link[dir] = n;
  nd = 0;
  for (p = y; p != n; p = p->link[da[nd++]]) p->balance += da[nd] ? 1 : -1;
  if (y->balance == 2 || y->balance == -2) {
    int same;
    Item *w = rotate(y, y->balance == 2, &same);
    if (z) z->link[y != z->link[0]] = w;
    else o->root = w;
  }
  if (scratch) deleteItem(o, scratch);
  o->count += 1;
  return n;
}

// Exchanges what two items hold: the element and every field an item class
// adds after the links (a map item's value travels with its key).
static void swapPayload(Item *a, Item *b) {
  void *t = a->data;
  a->data = b->data;
  b->data = t;
  uint32_t size = a->__class__->size < b->__class__->size ? a->__class__->size : b->__class__->size;
  auto *pa = reinterpret_cast<unsigned char *>(a), *pb = reinterpret_cast<unsigned char *>(b);
  for (uint32_t i = sizeof(Item); i < size; i++) {
    unsigned char c = pa[i];
    pa[i] = pb[i];
    pb[i] = c;
  }
}

static int pop(znAvlTree *o, void *key) {
  if (!o->root) return 0;
  ZN_ASSERT(o->cmpf, "znAvlTree::pop - cmpf is null");
  Item *pa[ZN_AVL_MAX_DEPTH];
  unsigned char da[ZN_AVL_MAX_DEPTH];
  int k = 0;
  Item *p = o->root;
  for (;;) {
    if (!p) return 0;
    prefetchBelow(p);
    int c = o->cmpf(p->data, key);
    if (c == 0) break;
    ZN_ASSERT(k < ZN_AVL_MAX_DEPTH, "znAvlTree::pop - path too deep");
    pa[k] = p;
    da[k++] = c < 0;
    p = p->link[c < 0];
  }
  if (p->link[0] && p->link[1]) {
    ZN_ASSERT(k < ZN_AVL_MAX_DEPTH, "znAvlTree::pop - path too deep");
    pa[k] = p;
    da[k++] = 1;
    Item *r = p->link[1];
    while (r->link[0]) {
      ZN_ASSERT(k < ZN_AVL_MAX_DEPTH, "znAvlTree::pop - path too deep");
      pa[k] = r;
      da[k++] = 0;
      r = r->link[0];
    }
    swapPayload(p, r);
    pa[k - 1]->link[da[k - 1]] = r->link[1];
    deleteItem(o, r);
  } else {
    Item *c = p->link[0] ? p->link[0] : p->link[1];
    if (k) pa[k - 1]->link[da[k - 1]] = c;
    else o->root = c;
    deleteItem(o, p);
  }
  while (--k >= 0) {
    Item *y = pa[k];
    y->balance += da[k] ? -1 : 1;
    if (y->balance == 1 || y->balance == -1) break;
    if (y->balance == 0) continue;
    int same;
    Item *w = rotate(y, !da[k], &same);
    if (k > 0) pa[k - 1]->link[da[k - 1]] = w;
    else o->root = w;
    if (same) break;
  }
  o->count -= 1;
  return 1;
}

// Flattens the tree by right rotations and drops each item once it has no
// left child.
static znAvlTree *empty(znAvlTree *o) {
  Item *p = o->root;
  while (p) {
    Item *l = p->link[0];
    if (l) {
      p->link[0] = l->link[1];
      l->link[1] = p;
      p = l;
    } else {
      Item *r = p->link[1];
      deleteItem(o, p);
      p = r;
    }
  }
  o->root = nullptr;
  o->count = 0;
  return o;
}

namespace {
// The first slot after the sequence container's: pushBack of arrays and
// lists, push of a tree.
struct AddVT : znSequenceContainer_VT {
  void (*add)(znSequenceContainer *o, void *element);
};
}  // namespace

static int32_t findAll(znAvlTree *o, void *key, znSequenceContainer *out) {
  if (!o->allowdup) return 0;
  ZN_ASSERT(o->cmpf, "znAvlTree::findAll - cmpf is null");
  auto *vt = static_cast<AddVT *>(zn::vt(out));
  zn::avl::forEachEqual(o, key, [out, vt](Item *it) { vt->add(out, it->data); });
  return ZN_CALL(out, getSize);
}

static void install(znAvlTree_VT *vt, znAvlTree_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getSize = getSize;
  vt->push = push;
  vt->pop = pop;
  vt->empty = empty;
  vt->find = find;
  vt->findAll = findAll;
}
