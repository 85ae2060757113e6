/*
 * Implements an ordered key/value map on top of an AVL tree. The map is set as the item manager of
 * its tree, so newItem, copyItem and deleteItem here handle the tree's items by the key and value
 * modes of the map. The compare function and the duplicate flag are held by both map and tree, and
 * the setters here change them together.
 */
#include "zncore/znmap.h"

#include "zncore/znmapkeyvalue.h"

ZN_DEFINE_CLASS(znMap)

static znAvlTree *newTree(znMap *owner, znCompareFunc cmpf, uint32_t allowdup) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  ZN_CALL(t, setItemManager, owner);
  ZN_CALL(t, setCompareFunction, cmpf);
  ZN_CALL(t, setAllowDuplicate, allowdup);
  return t;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znAssociativeContainer, create, b)) return 0;
  auto *o = static_cast<znMap *>(b);
  o->map = newTree(o, nullptr, 0);
  // The items must have room for a value beside the tree's own fields, so the map installs its own
  // item type.
  ZN_CALL(o, setItemConstructor, ZN_CTOR_FUNC(znMapItem));
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znMap *>(b);
  // The tree goes first because dropping its items calls back into the map, which still needs its
  // key and value modes for that.
  if (o->map) zn::unRef(o->map);
  o->map = nullptr;
  ZN_SUPER(znAssociativeContainer, destroy, b);
}

// The clone gets a tree of its own holding copies of the source's pairs in
// the source's order (pushed from the last pair to the first, so equal keys
// stay newest first).
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znAssociativeContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znMap *>(b);
  auto *d = static_cast<znMap *>(dst);
  // The order and the duplicate rule must be in place before the first pair is pushed.
  d->map = newTree(d, src->map->cmpf, src->map->allowdup);
  // With key 2 pushed as "a" and later as "b", the source order is b, a; pushing a and then b
  // makes b the newest again.
  zn::avl::forEachDescending(src->map, [d](znAvlTreeItem *it) {
    ZN_CALL(d, pushBack, it->data, static_cast<znMapItem *>(it)->value);
  });
  return dst;
}

static znContainerItem *newItem(znContainer *c, void *element) {
  auto *o = static_cast<znAssociativeContainer *>(c);
  auto *pair = static_cast<znKeyValue *>(element);
  auto *item = static_cast<znMapItem *>(o->itemctor(nullptr, 1));
  zn::kv::fill(o, item, pair);
  return item;
}

static znContainerItem *copyItem(znContainer *c, znContainerItem *dst, znContainerItem *src) {
  auto *o = static_cast<znAssociativeContainer *>(c);
  ZN_ASSERT(o->keyctor || o->keysize, "znMap::copyItem - keyctor or keysize is 0");
  ZN_ASSERT(o->valuector || o->valuesize, "znMap::copyItem - valuector or valuesize is 0");
  zn::kv::copyPair(o, static_cast<znMapItem *>(dst), static_cast<znMapItem *>(src));
  return dst;
}

static void deleteItem(znContainer *c, znContainerItem *item) {
  zn::kv::dropItem(static_cast<znAssociativeContainer *>(c), static_cast<znMapItem *>(item));
}

static void setCompareFunction(znContainer *c, znCompareFunc f) {
  auto *o = static_cast<znMap *>(c);
  o->cmpf = f;
  // The tree compares with its own pointer, so setting only the map's field would not affect the
  // order.
  if (o->map) ZN_CALL(o->map, setCompareFunction, f);
}

static void setAllowDuplicate(znContainer *c, uint32_t flag) {
  auto *o = static_cast<znMap *>(c);
  o->allowdup = flag;
  if (o->map) ZN_CALL(o->map, setAllowDuplicate, flag);
}

static int32_t getSize(znContainer *c) { return static_cast<znMap *>(c)->map->count; }

static znMapItem *pushBack(znMap *o, void *key, void *value) {
  // The pair lives only for this call; newItem receives it as the element and takes the key and
  // value out of it.
  znKeyValue pair{key, value};
  return static_cast<znMapItem *>(ZN_CALL(o->map, push, &pair));
}

static int pop(znMap *o, void *key) { return ZN_CALL(o->map, pop, key); }

static znMap *empty(znMap *o) {
  ZN_CALL(o->map, empty);
  return o;
}

static znMapItem *find(znMap *o, void *key) {
  return static_cast<znMapItem *>(ZN_CALL(o->map, find, key));
}

static void *findValue(znMap *o, void *key) {
  znMapItem *it = ZN_CALL(o, find, key);
  // Null means either that the key is absent or that its stored value is null.
  return it ? it->value : nullptr;
}

static int32_t findAll(znMap *o, void *key, znMap *out) {
  // A map without duplicates returns 0 here even if it holds the key; find serves that case.
  if (!o->allowdup) return 0;
  ZN_ASSERT(o->map->cmpf, "znMap::findAll - cmpf is null");
  // The matches all have equal keys, so out must accept duplicates to hold more than one.
  ZN_CALL(out, setAllowDuplicate, 1);
  zn::avl::forEachEqual(o->map, key, [out](znAvlTreeItem *it) {
    ZN_CALL(out, pushBack, it->data, static_cast<znMapItem *>(it)->value);
  });
  // out is not emptied first, so the result counts its earlier pairs too: 2 already there plus 3
  // matches gives 5.
  return ZN_CALL(out, getSize);
}

static void install(znMap_VT *vt, znMap_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->newItem = newItem;
  vt->copyItem = copyItem;
  vt->deleteItem = deleteItem;
  vt->setCompareFunction = setCompareFunction;
  vt->setAllowDuplicate = setAllowDuplicate;
  vt->getSize = getSize;
  vt->pushBack = pushBack;
  vt->pop = pop;
  vt->empty = empty;
  vt->find = find;
  vt->findValue = findValue;
  vt->findAll = findAll;
}
