// The AVL tree and its iterator: structure after insertions and deletions,
// equal elements newest first, a randomized comparison with std::multiset,
// the storage modes and the iterator walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "test_avl_check.h"

namespace {

// A value element: ordered by key only, so equal keys stay distinguishable.
struct Rec {
  int32_t key;
  int32_t id;
};

// Gives 1 when the stored element is larger and -1 when the given one is. Comparing instead of
// subtracting avoids overflow for keys far apart.
int recCompare(const void *stored, const void *given) {
  int32_t a = static_cast<const Rec *>(stored)->key, b = static_cast<const Rec *>(given)->key;
  return a == b ? 0 : (a > b ? 1 : -1);
}

// The reference is good only while the item holds this element: a pop can put another element into
// the same item.
const Rec &rec(znAvlTreeItem *it) { return *static_cast<const Rec *>(it->data); }

znAvlTree *newRecTree(uint32_t allowdup) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  // The 0 selects storage by value. The tree copies each Rec, which is why push below can pass a
  // local variable.
  ZN_CALL(t, setElementSize, (int32_t)sizeof(Rec), 0);
  ZN_CALL(t, setCompareFunction, recCompare);
  ZN_CALL(t, setAllowDuplicate, allowdup);
  return t;
}

// Returns the item that holds the new element, or null when the tree refuses a duplicate.
znAvlTreeItem *push(znAvlTree *t, int32_t key, int32_t id = 0) {
  Rec r{key, id};
  return ZN_CALL(t, push, &r);
}
// The id is ignored by recCompare, so among equal keys the caller cannot choose which element
// goes.
int pop(znAvlTree *t, int32_t key) {
  Rec r{key, 0};
  return ZN_CALL(t, pop, &r);
}

// Writes the tree as a key with its children in brackets: "2(1,3)" is 2 above 1 and 3, and "-"
// marks an empty place.
std::string keyShape(znAvlTree *t) {
  return avltest::shape(t->root, [](znAvlTreeItem *p) { return std::to_string(rec(p).key); });
}

// Lists the ids in tree order, which makes the order among equal keys visible.
std::vector<int32_t> ids(znAvlTree *t) {
  std::vector<int32_t> v;
  for (znAvlTreeItem *it : avltest::inorder(t)) v.push_back(rec(it).id);
  return v;
}

}  // namespace

TEST(AvlTree, CreateDefaults) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  EXPECT_EQ(t->root, nullptr);
  EXPECT_EQ(t->count, 0);
  EXPECT_EQ(t->cmpf, nullptr);
  EXPECT_EQ(t->itemmanager, t);
  // Calls the tree's item constructor directly to see which class of item it makes.
  znAvlTreeItem *it = static_cast<znAvlTreeItem *>(t->itemctor(nullptr, 1));
  EXPECT_STREQ(zn::className(it), "znAvlTreeItem");
  EXPECT_EQ(it->balance, 0);
  EXPECT_EQ(it->link[0], nullptr);
  EXPECT_EQ(it->link[1], nullptr);
  zn::unRef(it);
  zn::unRef(t);
}

// Pushes, then pops, then the shape; the check covers the balances.
struct ShapeCase {
  std::vector<int32_t> pushes, pops;
  const char *shape;
};

TEST(AvlTree, ShapesAfterInsertionsAndDeletions) {
  // Keys are inserted in the order given, and that order decides the rotations. For {2, 1, 4, 3,
  // 5}, popping 1 leaves 2 with height 0 on the left and 2 on the right; rotating left lifts 4 and
  // hands its child 3 to 2. In the last case the first rotation leaves the root with height 4 on
  // the left and 2 on the right, so a second one lifts 5.
  const ShapeCase cases[] = {
      {{1, 2, 3}, {}, "2(1,3)"},                        // single rotation left
      {{3, 2, 1}, {}, "2(1,3)"},                        // single rotation right
      {{1, 3, 2}, {}, "2(1,3)"},                        // double rotation
      {{3, 1, 2}, {}, "2(1,3)"},                        // double rotation, mirrored
      {{5, 3, 8, 2, 4, 7, 9, 1}, {}, "5(3(2(1,-),4),8(7,9))"},  // no rotation
      {{2, 1, 4, 3, 5}, {1}, "4(2(-,3),5)"},            // x balanced: rotation stops the climb
      {{2, 1, 3, 4}, {1}, "3(2,4)"},                    // single rotation on deletion
      {{3, 1, 4, 2}, {4}, "2(1,3)"},                    // double rotation on deletion
      {{2, 1, 3}, {2}, "3(1,-)"},                       // two children: successor moves up
      {{1}, {1}, "-"},
      {{1, 2}, {1, 2}, "-"},
      // Deleting 12 unbalances 10, whose rotation shortens the subtree and
      // unbalances the root in turn.
      {{8, 5, 11, 3, 7, 10, 12, 2, 4, 6, 9, 1}, {12}, "5(3(2(1,-),4),8(7(6,-),10(9,11)))"},
  };
  for (const ShapeCase &c : cases) {
    znAvlTree *t = newRecTree(0);
    for (int32_t k : c.pushes) ASSERT_NE(push(t, k), nullptr);
    for (int32_t k : c.pops) EXPECT_EQ(pop(t, k), 1);
    EXPECT_EQ(keyShape(t), c.shape) << "case " << c.shape;
    EXPECT_TRUE(avltest::valid(t)) << "case " << c.shape;
    EXPECT_EQ(t->count, (int32_t)(c.pushes.size() - c.pops.size()));
    zn::unRef(t);
  }
}

TEST(AvlTree, EqualElementsStandNewestFirst) {
  znAvlTree *t = newRecTree(1);
  push(t, 7, 1);
  push(t, 7, 2);
  push(t, 7, 3);
  // An equal element goes to the left of the older one, so 1, 2, 3 form a chain to the left. A
  // right rotation then lifts 2, with 3 on its left and 1 on its right.
  EXPECT_EQ(rec(t->root).id, 2);
  EXPECT_EQ(rec(t->root->link[0]).id, 3);
  EXPECT_EQ(rec(t->root->link[1]).id, 1);
  EXPECT_EQ(ids(t), (std::vector<int32_t>{3, 2, 1}));
  // A rotation has moved an equal element into the right subtree of another;
  // findAll still finds all of them, oldest first.
  znAvlTree *out = newRecTree(1);
  Rec k{7, 0};
  EXPECT_EQ(ZN_CALL(t, findAll, &k, out), 3);
  // Elements arrive oldest first and each later one goes in front, so the output tree ends in the
  // source's order.
  EXPECT_EQ(ids(out), (std::vector<int32_t>{3, 2, 1}));  // the same order
  // The result is the size of out afterwards: the three it held and the same three added again.
  EXPECT_EQ(ZN_CALL(t, findAll, &k, out), 6);             // counts what out held
  zn::unRef(out);

  znList *list = znList_ctor(nullptr, 1);
  ZN_CALL(list, setElementSize, (int32_t)sizeof(Rec), 0);
  // Neighbouring keys on both sides show that the search stops at the equal elements.
  push(t, 6, 10);
  push(t, 8, 11);
  EXPECT_EQ(ZN_CALL(t, findAll, &k, list), 3);
  std::vector<int32_t> got;
  for (znListItem *it = list->head; it; it = it->next) got.push_back(static_cast<Rec *>(it->data)->id);
  // The list keeps the order of arrival, so here the oldest element comes first.
  EXPECT_EQ(got, (std::vector<int32_t>{1, 2, 3}));
  zn::unRef(list);
  zn::unRef(t);
}

TEST(AvlTree, DuplicatesRefusedWhenNotAllowed) {
  znAvlTree *t = newRecTree(0);
  znAvlTreeItem *first = push(t, 4, 1);
  EXPECT_EQ(push(t, 4, 2), nullptr);
  EXPECT_EQ(t->count, 1);
  Rec k{4, 0};
  EXPECT_EQ(ZN_CALL(t, find, &k), first);
  // The refused push must not have replaced the stored element.
  EXPECT_EQ(rec(first).id, 1);
  // findAll does nothing without duplicates, even with a match.
  znAvlTree *out = newRecTree(1);
  push(out, 1, 1);
  // Returns 0 even though out holds an element, unlike a search that runs, which returns out's
  // size.
  EXPECT_EQ(ZN_CALL(t, findAll, &k, out), 0);
  EXPECT_EQ(out->count, 1);
  zn::unRef(out);
  zn::unRef(t);
}

TEST(AvlTree, PopResults) {
  znAvlTree *t = newRecTree(0);
  EXPECT_EQ(pop(t, 1), 0);  // empty tree: nothing removed
  push(t, 1);
  push(t, 2);
  // A key that is not there changes nothing and gives 0, the same answer as an empty tree.
  EXPECT_EQ(pop(t, 5), 0);
  EXPECT_EQ(t->count, 2);
  EXPECT_EQ(pop(t, 1), 1);
  EXPECT_EQ(pop(t, 1), 0);
  EXPECT_EQ(t->count, 1);
  zn::unRef(t);
}

TEST(AvlTree, PopOfAnItemWithTwoChildrenKeepsThatItem) {
  znAvlTree *t = newRecTree(0);
  for (int32_t k : {20, 10, 30, 25, 40}) push(t, k, k);
  znAvlTreeItem *root = t->root;
  EXPECT_EQ(pop(t, 20), 1);
  // The tree is 20(10,30(25,40)). The successor 25 moves into the root's item and the item that
  // held it goes. A kept pointer to the root item therefore stays usable but now shows another
  // element.
  EXPECT_EQ(t->root, root);
  EXPECT_EQ(rec(root).key, 25);
  EXPECT_EQ(rec(root).id, 25);
  EXPECT_TRUE(avltest::valid(t));
  zn::unRef(t);
}

TEST(AvlTree, EmptyAndReuse) {
  znAvlTree *t = newRecTree(1);
  // empty returns the tree itself, even when there was nothing to remove.
  EXPECT_EQ(ZN_CALL(t, empty), t);
  EXPECT_EQ(t->count, 0);
  // Only 13 different keys, so most of these pushes add an equal element.
  for (int i = 0; i < 100; i++) push(t, i % 13, i);
  ZN_CALL(t, empty);
  EXPECT_EQ(t->root, nullptr);
  EXPECT_EQ(t->count, 0);
  push(t, 3);
  EXPECT_EQ(ZN_CALL(t, getSize), 1);
  zn::unRef(t);  // LeakSanitizer checks that every item and copy went
}

TEST(AvlTree, CloneKeepsOrderAndIsIndependent) {
  znAvlTree *t = newRecTree(1);
  // Five keys with eight elements each, so the order among equal elements matters in the
  // comparison with the clone.
  for (int i = 0; i < 40; i++) push(t, i % 5, i);
  znAvlTree *c = zn::duplicate(t);
  ASSERT_NE(c, nullptr);
  // The clone must manage its own items; otherwise it would depend on the original.
  EXPECT_EQ(c->itemmanager, c);
  EXPECT_EQ(c->count, 40);
  EXPECT_EQ(ids(c), ids(t));  // equal elements keep their order
  EXPECT_TRUE(avltest::valid(c));
  for (znAvlTreeItem *it : avltest::inorder(c)) {
    Rec k = rec(it);
    Rec k2{k.key, 0};
    EXPECT_NE(ZN_CALL(t, find, &k2)->data, it->data);  // own copies
  }
  while (c->count) pop(c, rec(c->root).key);
  // Emptying the clone must not reach the original's items.
  EXPECT_EQ(t->count, 40);
  EXPECT_TRUE(avltest::valid(t));
  zn::unRef(c);
  zn::unRef(t);
}

// A randomized comparison with a std::multiset of keys and, for equal keys,
// the order of their ids (newest first).
TEST(AvlTree, MatchesMultisetOnRandomOperations) {
  // Fixed seeds make a failure repeatable; the messages name the seed and the step.
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
    for (uint32_t allowdup : {0u, 1u}) {
      std::mt19937 rng(seed);
      znAvlTree *t = newRecTree(allowdup);
      std::multiset<int32_t> keys;
      std::map<int32_t, std::vector<int32_t>> order;  // key -> ids, newest first
      int32_t nextId = 1;
      for (int step = 0; step < 600; step++) {
        // With 24 keys over 600 steps, both repeated pushes and successful pops are common.
        int32_t key = (int32_t)(rng() % 24);
        Rec k{key, 0};
        if (rng() % 100 < 55) {
          // A refused push uses up an id too. That does no harm, since ids only have to differ.
          int32_t id = nextId++;
          znAvlTreeItem *it = push(t, key, id);
          bool stored = allowdup || !keys.count(key);
          ASSERT_EQ(it != nullptr, stored);
          if (stored) {
            EXPECT_EQ(rec(it).id, id);
            keys.insert(key);
            order[key].insert(order[key].begin(), id);
          }
        } else {
          // Taken before the pop, because the model does not predict which of several equal
          // elements the tree removes.
          std::vector<int32_t> before;
          for (znAvlTreeItem *it : avltest::inorder(t))
            if (rec(it).key == key) before.push_back(rec(it).id);
          int r = ZN_CALL(t, pop, &k);
          ASSERT_EQ(r, keys.count(key) ? 1 : 0);
          if (r) {
            // Erases through an iterator to take out one copy; erasing by key would remove all the
            // equal ones.
            keys.erase(keys.find(key));
            // Exactly one of the key's elements went; the rest keep their order.
            std::vector<int32_t> after;
            for (znAvlTreeItem *it : avltest::inorder(t))
              if (rec(it).key == key) after.push_back(rec(it).id);
            ASSERT_EQ(after.size() + 1, before.size());
            std::vector<int32_t> &ord = order[key];
            // Finds the id that is missing from the tree and drops it from the model. The loop
            // ends there, as one element went.
            for (size_t i = 0; i < ord.size(); i++)
              if (std::find(after.begin(), after.end(), ord[i]) == after.end()) {
                ord.erase(ord.begin() + (long)i);
                break;
              }
          }
        }
        ASSERT_TRUE(avltest::valid(t)) << "seed " << seed << " step " << step;
        ASSERT_EQ(t->count, (int32_t)keys.size());
        // Keys in multiset order, equal keys in their model order.
        std::vector<int32_t> want, got;
        // The map runs through the keys in ascending order. A key whose ids are all gone leaves an
        // empty vector, which adds nothing.
        for (auto &kv : order) want.insert(want.end(), kv.second.begin(), kv.second.end());
        got = ids(t);
        ASSERT_EQ(got, want) << "seed " << seed << " step " << step;
        znAvlTreeItem *f = ZN_CALL(t, find, &k);
        EXPECT_EQ(f != nullptr, keys.count(key) > 0);
        if (f) {
          EXPECT_EQ(rec(f).key, key);
        }
        if (allowdup && step % 25 == 0) {
          znAvlTree *out = newRecTree(1);
          // out is new and empty, so its size after the call equals the number of matches, 0 for
          // an absent key.
          EXPECT_EQ(ZN_CALL(t, findAll, &k, out), (int32_t)keys.count(key));
          std::vector<int32_t> all = ids(out);
          EXPECT_EQ(all, order[key]);
          zn::unRef(out);
        }
      }
      zn::unRef(t);
    }
  }
}

TEST(AvlIterator, WalksBothWays) {
  znAvlIterator *i = znAvlIterator_ctor(nullptr, 1);
  EXPECT_EQ(i->tree, nullptr);
  EXPECT_EQ(i->node, nullptr);
  EXPECT_EQ(i->depth, 0);
  EXPECT_EQ(ZN_CALL(i, next), nullptr);  // before any start

  znAvlTree *t = newRecTree(0);
  EXPECT_EQ(ZN_CALL(i, first, t), nullptr);
  EXPECT_EQ(ZN_CALL(i, last, t), nullptr);

  std::vector<int32_t> keys;
  // 7919 shares no factor with 1000, so the 300 keys all differ. That matters because this tree
  // refuses duplicates and the walk is compared with the whole vector.
  for (int k = 0; k < 300; k++) keys.push_back((k * 7919) % 1000);
  for (int32_t k : keys) push(t, k);
  std::sort(keys.begin(), keys.end());

  std::vector<int32_t> fwd, back;
  for (znContainerItem *it = ZN_CALL(i, first, t); it; it = ZN_CALL(i, next))
    fwd.push_back(rec(static_cast<znAvlTreeItem *>(it)).key);
  EXPECT_EQ(fwd, keys);
  EXPECT_EQ(ZN_CALL(i, next), nullptr);  // past the end, again
  // Once past the end the iterator does not turn back; a new first, last or start is needed.
  EXPECT_EQ(ZN_CALL(i, prev), nullptr);
  for (znContainerItem *it = ZN_CALL(i, last, t); it; it = ZN_CALL(i, prev))
    back.push_back(rec(static_cast<znAvlTreeItem *>(it)).key);
  EXPECT_EQ(back, std::vector<int32_t>(keys.rbegin(), keys.rend()));

  // Turning around in the middle.
  std::mt19937 rng(5);
  size_t pos = 0;
  // Direction 0 starts at the smallest key, which matches position 0 in the sorted vector.
  znContainerItem *it = ZN_CALL(i, start, t, 0);
  for (int step = 0; step < 2000; step++) {
    ASSERT_EQ(rec(static_cast<znAvlTreeItem *>(it)).key, keys[pos]);
    int d = (int)(rng() % 2);
    // Reverses a step that would leave either end, where move would give null and rec would read
    // through it.
    if ((d == 0 && pos == 0) || (d == 1 && pos + 1 == keys.size())) d = !d;
    it = ZN_CALL(i, move, d);
    // In this size_t sum, -1 wraps round to a step back by one.
    pos += d ? 1 : -1;
    // The depth must shrink again when the walk climbs; if it only grew, 2000 steps would pass
    // this limit.
    ASSERT_LE(i->depth, 64);
  }
  zn::unRef(t);
  zn::unRef(i);
}

// An element class that counts its clones and destructions.
namespace {
struct tstAvlObj : znBaseClass {
  int32_t v;
};
}  // namespace
ZN_PLAIN_VT(tstAvlObj, znBaseClass);
ZN_PLAIN_CT(tstAvlObj);
ZN_DECLARE_CLASS(tstAvlObj, znBaseClass)
ZN_DEFINE_CLASS(tstAvlObj)
static int avlClones = 0, avlDestroys = 0;
// Counts the call before the base clone does the work. v is not copied here, so the ordering of
// stored elements relies on the base clone for it.
static znBaseClass *avlObjClone(znBaseClass *o, znBaseClass *d) {
  avlClones++;
  return ZN_SUPER(znBaseClass, clone, o, d);
}
// Only counts, since the class owns nothing beyond its own memory.
static void avlObjDestroy(znBaseClass *) { avlDestroys++; }
static void install(tstAvlObj_VT *vt, tstAvlObj_CT *) {
  vt->clone = avlObjClone;
  vt->destroy = avlObjDestroy;
}
static int avlObjCompare(const void *a, const void *b) {
  int32_t x = static_cast<const tstAvlObj *>(a)->v, y = static_cast<const tstAvlObj *>(b)->v;
  return x == y ? 0 : (x > y ? 1 : -1);
}

TEST(AvlTree, ObjectModeClonesTwicePerPushAndReleasesOnce) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  ZN_CALL(t, setElementConstructor, ZN_CTOR_FUNC(tstAvlObj));
  ZN_CALL(t, setElementSize, (int32_t)sizeof(tstAvlObj), 0);
  ZN_CALL(t, setCompareFunction, avlObjCompare);
  tstAvlObj *e = tstAvlObj_ctor(nullptr, 1);
  // Reset after e is built, so the counts below belong to the tree's work alone.
  avlClones = avlDestroys = 0;
  for (int32_t v : {5, 3, 9}) {
    e->v = v;
    ASSERT_NE(ZN_CALL(t, push, e), nullptr);
  }
  // Three pushes give 1 + 2 + 2 clones; three of the five stay in the tree.
  EXPECT_EQ(avlClones, 5);    // one for the first push, two for each further one
  EXPECT_EQ(avlDestroys, 2);  // the scratch copies
  e->v = 3;
  EXPECT_EQ(ZN_CALL(t, push, e), nullptr);  // refused duplicate: its scratch copy goes
  EXPECT_EQ(avlDestroys, 3);
  znAvlTreeItem *found = ZN_CALL(t, find, e);
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found->data, e);
  // The stored clone starts with its own single reference, held by the tree.
  EXPECT_EQ(static_cast<znBaseClass *>(found->data)->refcnt, 1);
  EXPECT_EQ(ZN_CALL(t, pop, e), 1);
  // Only the stored element goes, so pop makes no scratch copy.
  EXPECT_EQ(avlDestroys, 4);
  zn::unRef(t);
  // The two elements left in the tree are destroyed with it. e is released afterwards and is not
  // in this count.
  EXPECT_EQ(avlDestroys, 6);
  zn::unRef(e);
}

TEST(AvlTree, PointerModeKeepsThePointers) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  // The 1 selects storage by reference, so the tree keeps the addresses and the compare function
  // receives them directly.
  ZN_CALL(t, setElementSize, 8, 1);
  ZN_CALL(t, setCompareFunction, [](const void *a, const void *b) {
    return a == b ? 0 : ((uintptr_t)a > (uintptr_t)b ? 1 : -1);
  });
  int x[3];
  // Pushed out of order, so the ascending result below comes from the tree and not from the
  // sequence of the calls.
  for (int *p : {&x[2], &x[0], &x[1]}) ZN_CALL(t, push, p);
  std::vector<void *> got;
  for (znAvlTreeItem *it : avltest::inorder(t)) got.push_back(it->data);
  EXPECT_EQ(got, (std::vector<void *>{&x[0], &x[1], &x[2]}));
  EXPECT_EQ(ZN_CALL(t, find, &x[1])->data, &x[1]);
  zn::unRef(t);
}

TEST(AvlTreeDeath, MissingCompareFunctionStops) {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  ZN_CALL(t, setElementSize, (int32_t)sizeof(Rec), 0);
  Rec r{1, 1};
  // The tree is still empty, so find checks for the function before it looks at any item.
  EXPECT_DEATH(ZN_CALL(t, find, &r), "zn_assert: znAvlTree::find - cmpf is null");
  ZN_CALL(t, push, &r);  // the first push compares nothing
  EXPECT_DEATH(ZN_CALL(t, push, &r), "zn_assert: znAvlTree::push - cmpf is null");
  EXPECT_DEATH(ZN_CALL(t, pop, &r), "zn_assert: znAvlTree::pop - cmpf is null");
  // Needed to reach the check, because without duplicates findAll returns 0 at once. Passing t as
  // its own output is harmless here, as the call stops before filling it.
  ZN_CALL(t, setAllowDuplicate, 1);
  EXPECT_DEATH(ZN_CALL(t, findAll, &r, t), "zn_assert: znAvlTree::findAll - cmpf is null");
  zn::unRef(t);
}
