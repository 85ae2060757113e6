// Maps: the map as its tree's item manager, key and value modes, duplicates,
// findAll, clone, the iterator, a randomized comparison with std::multimap and
// the typed-map pattern.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "test_avl_check.h"

// A value class that counts its clones and destructions.
namespace {
struct tstMapObj : znBaseClass {
  int32_t v;
};
}  // namespace
ZN_PLAIN_VT(tstMapObj, znBaseClass);
ZN_PLAIN_CT(tstMapObj);
ZN_DECLARE_CLASS(tstMapObj, znBaseClass)
ZN_DEFINE_CLASS(tstMapObj)
static int mapClones = 0, mapDestroys = 0;
// Counts the call and leaves the copying to the base class, so the counter does not change what a
// clone contains.
static znBaseClass *mapObjClone(znBaseClass *o, znBaseClass *d) {
  mapClones++;
  return ZN_SUPER(znBaseClass, clone, o, d);
}
// Counts keys and values alike, as both are tstMapObj in the object map; one stored pair therefore
// accounts for two calls.
static void mapObjDestroy(znBaseClass *) { mapDestroys++; }
static int mapObjEqual(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstMapObj *>(a)->v == static_cast<tstMapObj *>(b)->v;
}
static int mapObjMajor(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstMapObj *>(a)->v > static_cast<tstMapObj *>(b)->v;
}
static void install(tstMapObj_VT *vt, tstMapObj_CT *) {
  vt->clone = mapObjClone;
  vt->destroy = mapObjDestroy;
  vt->isEqual = mapObjEqual;
  vt->isMajor = mapObjMajor;
}

ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstIntIntMap, znMap, VALUE, int32_t, VALUE, int32_t)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstIntIntMap, znMap, VALUE, int32_t, VALUE, int32_t)
// Keyed by address, like a signal's slot map.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstAddrObjMap, znMap, POINTER, void *, OBJECT, tstMapObj)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstAddrObjMap, znMap, POINTER, void *, OBJECT, tstMapObj)
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstObjObjMap, znMap, OBJECT, tstMapObj, OBJECT, tstMapObj)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstObjObjMap, znMap, OBJECT, tstMapObj, OBJECT, tstMapObj)
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstIntPtrMap, znMap, VALUE, int32_t, POINTER, void *)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstIntPtrMap, znMap, VALUE, int32_t, POINTER, void *)

namespace {

// The duplicate setting is made before the first push, so it holds for the whole life of the test
// map. The caller releases the map.
tstIntIntMap *newIntMap(uint32_t allowdup) {
  tstIntIntMap *m = tstIntIntMap_ctor(nullptr, 1);
  ZN_CALL(m, setAllowDuplicate, allowdup);
  return m;
}
// Passing the addresses of the parameters works because this is used on maps in VALUE mode, which
// copy the integers; a POINTER map would keep addresses that end with this call. The result is
// null when the key is refused as a duplicate.
znMapItem *put(znMap *m, int32_t k, int32_t v) { return ZN_CALL(m, pushBack, &k, &v); }
// Returns a pointer into the map's own storage, or null for a missing key. Writing through it
// changes the stored value, and it must not be used once that item is removed.
int32_t *valueOf(znMap *m, int32_t k) { return static_cast<int32_t *>(ZN_CALL(m, findValue, &k)); }
int popKey(znMap *m, int32_t k) { return ZN_CALL(m, pop, &k); }
int32_t keyOf(znAvlTreeItem *it) { return *static_cast<int32_t *>(it->data); }
// The key lies in the tree item's data, but the value exists only in znMapItem. The cast holds
// because the map manages the tree's items and its itemctor makes znMapItem objects.
int32_t valOf(znAvlTreeItem *it) { return *static_cast<int32_t *>(static_cast<znMapItem *>(it)->value); }

// (key, value) in iteration order.
std::vector<std::pair<int32_t, int32_t>> pairs(znMap *m) {
  std::vector<std::pair<int32_t, int32_t>> v;
  znMapIterator *i = znMapIterator_ctor(nullptr, 1);
  // first binds the iterator to the map and next goes on from there. An empty map gives null at
  // once, and so an empty vector.
  for (znContainerItem *it = ZN_CALL(i, first, m); it; it = ZN_CALL(i, next)) {
    auto *mi = static_cast<znMapItem *>(it);
    v.emplace_back(keyOf(mi), valOf(mi));
  }
  zn::unRef(i);
  return v;
}

}  // namespace

TEST(Map, CreateMakesItsTreeAndManagesItsItems) {
  znMap *m = znMap_ctor(nullptr, 1);
  ASSERT_NE(m->map, nullptr);
  EXPECT_STREQ(zn::className(m->map), "znAvlTree");
  // The inner tree asks its manager for items. Having the map in that role is what puts room for a
  // value into each tree item.
  EXPECT_EQ(m->map->itemmanager, m);
  EXPECT_EQ(m->itemmanager, m);
  znBaseClass *it = m->itemctor(nullptr, 1);
  EXPECT_STREQ(zn::className(it), "znMapItem");
  zn::unRef(it);
  // The settings reach the tree.
  ZN_CALL(m, setCompareFunction, tstIntIntMap_key_compare_func);
  ZN_CALL(m, setAllowDuplicate, 1);
  // The tree does the comparing while it searches and inserts, so a setting kept in the map alone
  // would have no effect on the order.
  EXPECT_EQ(m->map->cmpf, tstIntIntMap_key_compare_func);
  EXPECT_EQ(m->map->allowdup, 1u);
  EXPECT_EQ(m->allowdup, 1u);
  zn::unRef(m);
}

TEST(Map, TypedMapsConfigureBothSides) {
  tstIntIntMap *a = tstIntIntMap_ctor(nullptr, 1);
  EXPECT_EQ(a->keysize, 4);
  EXPECT_EQ(a->keybyref, 0u);
  EXPECT_EQ(a->valuesize, 4);
  EXPECT_EQ(a->cmpf, tstIntIntMap_key_compare_func);
  EXPECT_EQ(a->valuecmpf, tstIntIntMap_value_compare_func);
  EXPECT_EQ(tstIntIntMap_key_compare_func_ptr(-1, 1), -1);

  tstAddrObjMap *b = tstAddrObjMap_ctor(nullptr, 1);
  EXPECT_EQ(b->keysize, 8);
  EXPECT_NE(b->keybyref, 0u);
  EXPECT_EQ(b->keyctor, nullptr);
  EXPECT_NE(b->valuector, nullptr);
  EXPECT_EQ(b->valuesize, (int32_t)sizeof(tstMapObj));
  // A POINTER key is compared as the pointer itself, hence the _ptr function, while a VALUE key is
  // compared through its address. The tree must have the same function as the map.
  EXPECT_EQ(b->cmpf, tstAddrObjMap_key_compare_func_ptr);
  EXPECT_EQ(b->map->cmpf, tstAddrObjMap_key_compare_func_ptr);
  EXPECT_EQ(b->valuecmpf, tstAddrObjMap_value_compare_func);
  void *lo = (void *)0x10, *hi = (void *)0x8000000000000000ull;
  EXPECT_EQ(tstAddrObjMap_key_compare_func_ptr(hi, lo), 1);  // unsigned
  EXPECT_EQ(tstAddrObjMap_key_compare_func(&lo, &hi), -1);   // values at the addresses

  tstObjObjMap *c = tstObjObjMap_ctor(nullptr, 1);
  // Key and value share one function here because both sides are objects of the same class.
  EXPECT_EQ(c->cmpf, tstObjObjMap_compare_func);
  EXPECT_EQ(c->valuecmpf, tstObjObjMap_compare_func);
  EXPECT_EQ(c->keysize, (int32_t)sizeof(tstMapObj));

  tstIntPtrMap *d = tstIntPtrMap_ctor(nullptr, 1);
  EXPECT_EQ(d->valuecmpf, tstIntPtrMap_value_compare_func_ptr);
  EXPECT_NE(d->valuebyref, 0u);
  // The four maps have different types; the list of base pointers lets one loop release them.
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{a, b, c, d}) zn::unRef(o);
}

TEST(Map, DuplicateKeyRefusedWhenNotAllowed) {
  tstIntIntMap *m = newIntMap(0);
  ASSERT_NE(put(m, 5, 50), nullptr);
  // The refused push returns null and does not overwrite: key 5 keeps 50, and the size stays 1.
  EXPECT_EQ(put(m, 5, 51), nullptr);
  EXPECT_EQ(*valueOf(m, 5), 50);
  EXPECT_EQ(ZN_CALL(m, getSize), 1);
  EXPECT_EQ(valueOf(m, 6), nullptr);
  EXPECT_EQ(popKey(m, 6), 0);
  znMap *out = newIntMap(0);
  int32_t k = 5;
  // Key 5 is present, yet the count is 0, since findAll does no search in a map that does not
  // allow duplicates. Use find or findValue on such a map.
  EXPECT_EQ(ZN_CALL(m, findAll, &k, out), 0);
  EXPECT_EQ(out->allowdup, 0u);  // untouched
  zn::unRef(out);
  zn::unRef(m);
}

TEST(Map, EqualKeysIterateNewestFirstAndFindAllCopiesThem) {
  tstIntIntMap *m = newIntMap(1);
  put(m, 2, 1);
  put(m, 2, 2);
  put(m, 2, 3);
  put(m, 1, 9);
  put(m, 3, 9);
  // A new equal key is placed ahead of the older ones. Key 2 got the values 1, 2, 3 in that order,
  // so they come out as 3, 2, 1, between keys 1 and 3.
  EXPECT_EQ(pairs(m), (std::vector<std::pair<int32_t, int32_t>>{{1, 9}, {2, 3}, {2, 2}, {2, 1}, {3, 9}}));
  tstIntIntMap *out = newIntMap(0);
  int32_t k = 2;
  EXPECT_EQ(ZN_CALL(m, findAll, &k, out), 3);
  // out was made with duplicates refused. findAll has to switch them on, or the second copy of key
  // 2 would be rejected.
  EXPECT_EQ(out->allowdup, 1u);
  EXPECT_EQ(pairs(out), (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {2, 2}, {2, 1}}));
  // out holds its own copies
  EXPECT_NE(out->map->root->data, m->map->root->data);
  zn::unRef(out);
  zn::unRef(m);
}

TEST(Map, PopOnEmptyMapRemovesNothing) {
  tstIntIntMap *m = newIntMap(0);
  EXPECT_EQ(popKey(m, 1), 0);
  put(m, 1, 1);
  EXPECT_EQ(popKey(m, 1), 1);
  EXPECT_EQ(popKey(m, 1), 0);
  zn::unRef(m);
}

// Removing a key whose item has two children moves the successor's key into
// that item; its value must move with it.
TEST(Map, ValueStaysWithItsKeyWhenAnInnerItemIsRemoved) {
  tstIntIntMap *m = newIntMap(0);
  // Ascending inserts force a rotation: 1, 2, 3 would be a chain, and balancing makes 2 the root
  // with 1 and 3 as children. That gives the two-child removal this test needs.
  put(m, 1, 100);
  put(m, 2, 200);
  put(m, 3, 300);
  EXPECT_EQ(popKey(m, 2), 1);  // the root
  EXPECT_EQ(*valueOf(m, 1), 100);
  EXPECT_EQ(*valueOf(m, 3), 300);
  zn::unRef(m);

  // The same with receiver addresses and slot objects.
  tstAddrObjMap *slots = tstAddrObjMap_ctor(nullptr, 1);
  ZN_CALL(slots, setAllowDuplicate, 1);
  // The elements of one array have ascending addresses, so the key order is the index order.
  static char receivers[5];
  tstMapObj *slot = tstMapObj_ctor(nullptr, 1);
  // Inserting 2 first and then 1, 3, 0, 4 keeps receiver 2 at the root with two children. Its
  // successor is receiver 3, whose value 30 must still be found under its own address after the
  // pop.
  for (int i : {2, 1, 3, 0, 4}) {
    slot->v = 10 * i;
    // The map clones slot, so the same object can be changed and pushed again; the key is kept as
    // a bare address.
    ZN_CALL(slots, pushBack, &receivers[i], slot);
  }
  EXPECT_EQ(ZN_CALL(slots, pop, &receivers[2]), 1);
  for (int i : {0, 1, 3, 4}) {
    auto *s = static_cast<tstMapObj *>(ZN_CALL(slots, findValue, &receivers[i]));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->v, 10 * i) << "receiver " << i;
  }
  zn::unRef(slots);
  zn::unRef(slot);
}

TEST(Map, ObjectModeCopiesAndReleases) {
  tstObjObjMap *m = tstObjObjMap_ctor(nullptr, 1);
  tstMapObj *k = tstMapObj_ctor(nullptr, 1), *v = tstMapObj_ctor(nullptr, 1);
  mapClones = mapDestroys = 0;
  k->v = 1;
  v->v = 10;
  ZN_CALL(m, pushBack, k, v);
  // The first push makes just the stored key and value. The second push below makes four more
  // clones, hence 2 + 4 = 6.
  EXPECT_EQ(mapClones, 2);
  k->v = 2;
  v->v = 20;
  znMapItem *it = ZN_CALL(m, pushBack, k, v);
  EXPECT_EQ(mapClones, 6);    // the scratch pair and the stored pair
  EXPECT_EQ(mapDestroys, 2);  // the scratch pair is released at once
  ASSERT_NE(it, nullptr);
  EXPECT_NE(it->data, k);
  EXPECT_NE(it->value, v);
  EXPECT_EQ(static_cast<tstMapObj *>(it->value)->v, 20);
  // The map holds the sole reference, so dropping the item destroys the value at once, which the
  // destroy counts below rely on.
  EXPECT_EQ(static_cast<znBaseClass *>(it->value)->refcnt, 1);
  v->v = 99;
  EXPECT_EQ(static_cast<tstMapObj *>(ZN_CALL(m, findValue, k))->v, 20);

  // copyItem: own copies, by the source's classes; a missing side stays none.
  znMapItem *dst = znMapItem_ctor(nullptr, 1);
  ZN_CALL(m, copyItem, dst, it);
  EXPECT_NE(dst->data, it->data);
  EXPECT_EQ(static_cast<tstMapObj *>(dst->value)->v, 20);
  // An item filled by copyItem owns its key and value clones, so it is handed back through the
  // map, which releases them along with the item.
  ZN_CALL(m, deleteItem, dst);
  znMapItem *bare = znMapItem_ctor(nullptr, 1);
  bare->data = bare->value = nullptr;
  dst = znMapItem_ctor(nullptr, 1);
  ZN_CALL(m, copyItem, dst, bare);
  EXPECT_EQ(dst->data, nullptr);
  EXPECT_EQ(dst->value, nullptr);
  ZN_CALL(m, deleteItem, dst);
  zn::unRef(bare);

  // Deleting dst above has already run the destroy hook, so the count starts again here. pop of
  // key 2 then releases one pair, and empty releases the other, giving 2 and 4.
  mapDestroys = 0;
  EXPECT_EQ(ZN_CALL(m, pop, k), 1);
  EXPECT_EQ(mapDestroys, 2);
  ZN_CALL(m, empty);
  EXPECT_EQ(mapDestroys, 4);
  EXPECT_EQ(ZN_CALL(m, getSize), 0);
  zn::unRef(m);
  zn::unRef(k);
  zn::unRef(v);
}

TEST(Map, PointerValuesAreKeptNotFreed) {
  tstIntPtrMap *m = tstIntPtrMap_ctor(nullptr, 1);
  int target = 0;
  int32_t k = 3;
  ZN_CALL(m, pushBack, &k, &target);
  // In POINTER mode the result is the stored pointer itself, not the address of a slot that holds
  // it.
  EXPECT_EQ(ZN_CALL(m, findValue, &k), &target);
  EXPECT_EQ(ZN_CALL(m, find, &k)->value, &target);
  zn::unRef(m);  // frees the key copy, not the pointee
  EXPECT_EQ(target, 0);
}

TEST(Map, CloneHasItsOwnTreeInTheSameOrder) {
  tstIntIntMap *m = newIntMap(1);
  // 30 pushes over keys 0 to 3 give keys 0 and 1 eight values and keys 2 and 3 seven, so the clone
  // has to keep the order within equal keys too.
  for (int i = 0; i < 30; i++) put(m, i % 4, i);
  auto *c = zn::duplicate(m);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->map, m->map);
  // The copied tree must be managed by the new map. If it still named m, changes to c would go
  // through another map's item handling.
  EXPECT_EQ(c->map->itemmanager, c);
  EXPECT_EQ(c->itemmanager, c);
  EXPECT_EQ(c->map->cmpf, m->map->cmpf);
  EXPECT_EQ(c->map->allowdup, 1u);
  EXPECT_EQ(pairs(c), pairs(m));
  EXPECT_TRUE(avltest::valid(c->map));
  popKey(c, 1);
  *valueOf(c, 2) = -1;
  EXPECT_EQ(ZN_CALL(m, getSize), 30);
  // The values pushed are 0 to 29, so a -1 in m could come only from the write to the clone.
  EXPECT_NE(*valueOf(m, 2), -1);
  zn::unRef(c);
  zn::unRef(m);
}

TEST(MapIterator, WalksAMapInKeyOrder) {
  znMapIterator *i = znMapIterator_ctor(nullptr, 1);
  tstIntIntMap *m = newIntMap(0);
  EXPECT_EQ(ZN_CALL(i, first, m), nullptr);
  for (int32_t k : {4, 1, 3, 2}) put(m, k, k * 10);
  std::vector<int32_t> down;
  // last starts at the greatest key and prev goes down until it returns null, so the values come
  // out as 40, 30, 20, 10 whatever the insertion order was.
  for (znContainerItem *it = ZN_CALL(i, last, m); it; it = ZN_CALL(i, prev))
    down.push_back(valOf(static_cast<znAvlTreeItem *>(it)));
  EXPECT_EQ(down, (std::vector<int32_t>{40, 30, 20, 10}));
  EXPECT_EQ(i->tree, m->map);
  zn::unRef(m);
  zn::unRef(i);
}

// A randomized comparison with std::multimap; each value is unique, so a value
// found under the wrong key shows.
TEST(Map, MatchesMultimapOnRandomOperations) {
  // Fixed seeds make a failure repeatable; the messages below give the seed and step at which to
  // look.
  for (uint32_t seed : {4u, 8u, 15u, 16u, 23u}) {
    std::mt19937 rng(seed);
    tstIntIntMap *m = newIntMap(1);
    std::map<int32_t, std::vector<int32_t>> model;  // key -> values, newest first
    // Entries stay here after a pop. That does no harm, since a value is used once and its key
    // does not change.
    std::map<int32_t, int32_t> keyOfValue;
    int32_t nextValue = 1;
    size_t size = 0;
    for (int step = 0; step < 500; step++) {
      // Twenty keys over 500 steps make repeated keys common, and pushes at 55 percent let the map
      // grow while pops still hit both present and missing keys.
      int32_t k = (int32_t)(rng() % 20);
      if (rng() % 100 < 55) {
        int32_t v = nextValue++;
        ASSERT_NE(put(m, k, v), nullptr);
        // Inserting at the front keeps the model in the map's own order for equal keys, newest
        // first.
        model[k].insert(model[k].begin(), v);
        keyOfValue[v] = k;
        size++;
      } else {
        int r = popKey(m, k);
        // model[k] creates an empty entry for an unknown key. Such an entry adds nothing to want
        // and correctly reads as absent in the lookups below.
        ASSERT_EQ(r, model[k].empty() ? 0 : 1);
        if (r) {
          // Find which value went; the others keep their order.
          std::vector<int32_t> left;
          for (auto &p : pairs(m))
            if (p.first == k) left.push_back(p.second);
          auto &ord = model[k];
          // pop tells that an item went but not which of several equal keys it was. If ord is 9,
          // 5, 2 and the map still has 9 and 2, then 5 at index 1 is erased from the model.
          for (size_t i = 0; i < ord.size(); i++)
            if (std::find(left.begin(), left.end(), ord[i]) == left.end()) {
              ord.erase(ord.begin() + (long)i);
              break;
            }
          size--;
        }
      }
      // The tree is checked after each push or pop, so a bad rotation shows at the step that
      // caused it and not at some later lookup.
      ASSERT_TRUE(avltest::valid(m->map)) << "seed " << seed << " step " << step;
      std::vector<std::pair<int32_t, int32_t>> want;
      for (auto &kv : model)
        for (int32_t v : kv.second) want.emplace_back(kv.first, v);
      auto got = pairs(m);
      // This compares keys, values and the order among equal keys in one step, so it also fails if
      // a removal reorders the items that remain.
      ASSERT_EQ(got, want) << "seed " << seed << " step " << step;
      for (auto &p : got) ASSERT_EQ(keyOfValue[p.second], p.first);
      ASSERT_EQ(ZN_CALL(m, getSize), (int32_t)size);
      int32_t *fv = valueOf(m, k);
      ASSERT_EQ(fv != nullptr, !model[k].empty());
      if (fv) {
        EXPECT_EQ(keyOfValue[*fv], k);
      }
      // Copying the matches costs more than a lookup, so it is done on 25 of the 500 steps. A key
      // without values must give 0 and leave out empty.
      if (step % 20 == 0) {
        tstIntIntMap *out = newIntMap(0);
        EXPECT_EQ(ZN_CALL(m, findAll, &k, out), (int32_t)model[k].size());
        std::vector<int32_t> vals;
        for (auto &p : pairs(out)) vals.push_back(p.second);
        EXPECT_EQ(vals, model[k]);
        zn::unRef(out);
      }
    }
    zn::unRef(m);
  }
}

TEST(MapDeath, CopyItemNeedsBothSides) {
  znMap *m = znMap_ctor(nullptr, 1);
  znMapItem *a = znMapItem_ctor(nullptr, 1), *b = znMapItem_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(m, copyItem, b, a), "zn_assert: znMap::copyItem - keyctor or keysize is 0");
  // With a key size set, copyItem gets past its first check and reaches the one for the value
  // side.
  ZN_CALL(m, setKeySize, 4, 0);
  EXPECT_DEATH(ZN_CALL(m, copyItem, b, a), "zn_assert: znMap::copyItem - valuector or valuesize is 0");
  // findAll returns early on a map without duplicates, so they must be allowed before its check
  // for a compare function can be reached. Passing m as its own output does not matter, as the
  // call ends at that check.
  ZN_CALL(m, setAllowDuplicate, 1);
  int32_t k = 1;
  EXPECT_DEATH(ZN_CALL(m, findAll, &k, m), "zn_assert: znMap::findAll - cmpf is null");
  EXPECT_DEATH(ZN_CALL(m, find, &k), "zn_assert: znAvlTree::find - cmpf is null");
  zn::unRef(a);
  zn::unRef(b);
  zn::unRef(m);
}
