/*
 * Links objects into a tree: a node points to its parent, and the parent lists its children. The
 * list works in pointer mode and counts nothing, so setParent takes a reference when attaching and
 * deleteChild drops one. addChild attaches through setParent and then signals, while setParent
 * leaves an old parent through that parent's deleteChild. parentId mirrors the parent's uid and is
 * the only link that write and read handle at this level.
 */
#include "zncore/znroot.h"

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znRoot)

static znList *listOf(znRoot *o) { return o->children; }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znRoot *>(b);
  o->parentId = -1;
  o->parent = nullptr;
  o->spare = nullptr;
  o->children = znRootPtrList_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znRoot *>(b);
  ZN_DEBUG("znRoot::destroy - Parent may still own this\n");
  // Destroyed while still listed: leave the parent's list (no release, no
  // signal), so the parent never touches a dead child.
  if (o->parent && o->parent->children) {
    if (znListItem *item = ZN_CALL(listOf(o->parent), find, o))
      ZN_CALL(listOf(o->parent), removeItem, item);
  }
  if (o->children) {
    zn::forEachChild(o, [](znRoot *child) {
      if (!child) return;
      // The link is cleared before the release: if this was the last reference, the child's own
      // destroy would otherwise search this list and remove the item from it.
      child->parent = nullptr;
      child->parentId = 0;
      zn::unRef(child);
    });
    zn::unRef(o->children);
    o->children = nullptr;
  }
  ZN_SUPER(znObject, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *src = static_cast<znRoot *>(b);
  auto *d = static_cast<znRoot *>(dst);
  // The copy gets a list of its own, filled with duplicates, so the two trees share no child
  // entries.
  d->children = znRootPtrList_ctor(nullptr, 1);
  zn::forEachChild(src, [d](znRoot *child) {
    znRoot *copy = child ? zn::duplicate(child) : nullptr;
    if (copy) {
      copy->parent = d;
      copy->parentId = (int32_t)d->uid;
    }
    // A null entry is pushed as null, which keeps child positions the same as in the source.
    ZN_CALL(listOf(d), pushBack, copy);
  });
  // The copy starts outside any tree, even when its source has a parent.
  d->parent = nullptr;
  d->parentId = -1;
  return dst;
}

static int assign(znBaseClass *b, znBaseClass *srcb) {
  if (!ZN_SUPER(znObject, assign, b, srcb)) return 0;
  auto *o = static_cast<znRoot *>(b);
  auto *src = static_cast<znRoot *>(srcb);
  // Children are paired by position and the walk stops at the shorter list: with three here and
  // two in the source, the first two are assigned and the third is left alone. No child is added
  // or removed.
  for (znListItem *a = o->children->head, *s = src->children->head; a && s; a = a->next, s = s->next)
    if (a->data && s->data)
      ZN_CALL(static_cast<znBaseClass *>(static_cast<znRoot *>(a->data)), assign,
              static_cast<znRoot *>(s->data));
  return 1;
}

static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znObject, write, b, f)) return 0;
  return ZN_CALL(f, writeInt, static_cast<znRoot *>(b)->parentId) ? 1 : 0;
}

static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znObject, read, b, f)) return 0;
  // Must mirror the order in write, base data first and then the id. Just the number comes back
  // here; the parent pointer is not looked up from it.
  return ZN_CALL(f, readInt, &static_cast<znRoot *>(b)->parentId) ? 1 : 0;
}

static int initProperties(znClass *) { return 1; }

// 1 when p is o or lies below o.
static bool isSelfOrBelow(znRoot *p, znRoot *o) {
  // A null p ends the walk at once, so detaching a node by passing a null parent is not refused.
  for (; p; p = p->parent)
    if (p == o) return true;
  return false;
}

static int setParent(znRoot *o, znRoot *p) {
  znRoot *old = o->parent;
  // Nothing changes here, so a new node given a null parent keeps its parentId of -1.
  if (old == p) return 1;
  if (isSelfOrBelow(p, o)) {
    ZN_DEBUG("znRoot::setParent - A node cannot be its own ancestor\n");
    return 0;
  }
  if (old) {
    zn::ref(o);
    ZN_CALL(old, deleteChild, o);
  }
  // Set after the detaching above, because deleteChild clears both parent and parentId.
  o->parent = p;
  if (p) {
    o->parentId = (int32_t)p->uid;
    zn::ref(o);
    ZN_CALL(listOf(p), pushBack, o);
  } else {
    o->parentId = 0;
  }
  return 1;
}

static znRoot *getParent(znRoot *o) { return o->parent; }
static void update(znRoot *) {}

// Depth first: a child is compared before its own subtree is entered. The starting node itself is
// not compared.
static znRoot *searchBelow(znRoot *node, uint32_t uid) {
  znRoot *found = nullptr;
  for (znListItem *it = node->children->head; it && !found; it = it->next) {
    auto *child = static_cast<znRoot *>(it->data);
    if (!child) continue;
    if (child->uid == uid) return child;
    found = searchBelow(child, uid);
  }
  return found;
}

// Searches the whole tree that o belongs to, not just the part below it: it climbs to the topmost
// ancestor and scans down from there. A node without a parent gets null.
static znRoot *findChildById(znRoot *o, uint32_t uid) {
  if (!o->parent) return nullptr;
  znRoot *top = o->parent;
  while (top->parent) top = top->parent;
  return searchBelow(top, uid);
}

static int addChild(znRoot *o, znRoot *child) {
  if (isSelfOrBelow(o, child)) {
    ZN_DEBUG("znRoot::addChild - A node cannot be its own ancestor\n");
    return 0;
  }
  // An id already found in the tree counts as success, with no change and no signal.
  if (ZN_CALL(o, findChildById, child->uid)) return 1;
  if (!ZN_CALL(child, setParent, o)) return 0;
  // Sent after linking, so slots find the child already in the list.
  ZN_EMIT(o, znRoot, childAdded, child);
  return 1;
}

// Children are matched by address first, then by unique id (a clone shares
// its source's id).
static void deleteChild(znRoot *o, znRoot *child) {
  znListItem *item = ZN_CALL(listOf(o), find, child);
  for (znListItem *it = o->children->head; !item && it; it = it->next)
    if (it->data && static_cast<znRoot *>(it->data)->uid == child->uid) item = it;
  if (!item) return;
  // When matched by id, this may be a different object from the one passed in; the listed node is
  // the one detached and released.
  auto *k = static_cast<znRoot *>(item->data);
  k->parent = nullptr;
  k->parentId = 0;
  // Slots run while the parent's reference is still held, so they receive a live child whose
  // parent link is already cleared.
  ZN_EMIT(o, znRoot, childDeleted, k);
  ZN_CALL(listOf(o), removeItem, item);
  zn::unRef(k);
}

static void deleteAllChild(znRoot *o) {
  // The head is read again on every pass, since slots run by deleteChild may change the list.
  while (o->children->head) {
    znListItem *first = o->children->head;
    auto *k = static_cast<znRoot *>(first->data);
    if (k) ZN_CALL(o, deleteChild, k);
    // Guarantees progress: a null entry, or one that deleteChild left in place, would otherwise
    // keep the loop running forever.
    if (o->children->head == first) ZN_CALL(listOf(o), removeItem, first);  // none, or not found
  }
}

static znRoot *getChildAt(znRoot *o, int32_t index) {
  // With three children, indexes 0 to 2 are valid; -1 and 3 give null.
  if (index < 0 || index >= o->children->count) return nullptr;
  return static_cast<znRoot *>(ZN_CALL(listOf(o), getAt, index));
}

static int32_t getChildCount(znRoot *o) { return o->children->count; }

// A match test, not a sort comparator: equality gives 1, where strcmp would give 0.
int cmp_by_id(znRoot *node, const uint32_t *uid) { return node->uid == *uid ? 1 : 0; }

static void install(znRoot_VT *vt, znRoot_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->assign = assign;
  vt->read = read;
  vt->write = write;
  vt->initProperties = initProperties;
  vt->setParent = setParent;
  vt->getParent = getParent;
  vt->update = update;
  vt->findChildById = findChildById;
  vt->addChild = addChild;
  vt->deleteChild = deleteChild;
  vt->deleteAllChild = deleteAllChild;
  vt->getChildAt = getChildAt;
  vt->getChildCount = getChildCount;
}
