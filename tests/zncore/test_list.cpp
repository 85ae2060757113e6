// Lists and typed lists: links, pops returning the new end item, removal,
// lookup, the storage modes with their ownership, and clone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zncore/zncore.h"

namespace {

// The elements by walking head, data and next, checking prev and tail.
std::string walk(znList *l) {
  std::string s;
  znListItem *before = nullptr;
  int32_t n = 0;
  // before trails the walk by one item, so at the end it is the last item reached, or null for an
  // empty list, which is what tail must equal. The error strings match no expected contents, so a
  // broken link fails the caller's comparison.
  for (znListItem *it = l->head; it; it = it->next, n++) {
    if (it->prev != before) return "broken prev";
    s += *static_cast<char *>(it->data);
    before = it;
  }
  if (l->tail != before) return "broken tail";
  if (n != l->count) return "broken count";
  return s;
}

// A list of chars, by value.
znList *charList(const char *init) {
  znList *l = znList_ctor(nullptr, 1);
  // The size must be set before the first push, since newItem asserts while there is neither an
  // element constructor nor a size. One byte with byref 0 makes the list copy the char.
  ZN_CALL(l, setElementSize, 1, 0);
  ZN_CALL(l, setCompareFunction, [](const void *a, const void *b) {
    char x = *static_cast<const char *>(a), y = *static_cast<const char *>(b);
    return x == y ? 0 : (x > y ? 1 : -1);
  });
  // The list keeps its own copy of the byte at p, so casting const away does not expose the
  // literal to writes through the list. An empty init gives an empty list.
  for (const char *p = init; *p; p++) ZN_CALL(l, pushBack, (void *)p);
  return l;
}

// Gives '0' for a null item, so that a table of expected chars can also say that no item came
// back. '0' must therefore not be used as an element.
char at(znListItem *it) { return it ? *static_cast<char *>(it->data) : '0'; }

}  // namespace

TEST(List, CreateDefaults) {
  znList *l = znList_ctor(nullptr, 1);
  EXPECT_EQ(l->head, nullptr);
  EXPECT_EQ(l->tail, nullptr);
  EXPECT_EQ(l->count, 0);
  EXPECT_EQ(l->itemmanager, l);
  znBaseClass *it = l->itemctor(nullptr, 1);
  EXPECT_STREQ(zn::className(it), "znListItem");
  EXPECT_EQ(static_cast<znListItem *>(it)->prev, nullptr);
  EXPECT_EQ(static_cast<znListItem *>(it)->next, nullptr);
  zn::unRef(it);
  EXPECT_EQ(ZN_CALL(l, getFront), nullptr);
  EXPECT_EQ(ZN_CALL(l, getBack), nullptr);
  zn::unRef(l);
}

TEST(List, PushesAndPositions) {
  znList *l = charList("abc");
  EXPECT_EQ(walk(l), "abc");
  EXPECT_EQ(*static_cast<char *>(ZN_CALL(l, getAt, 1)), 'b');
  EXPECT_EQ(ZN_CALL(l, getItemAt, 3), nullptr);
  EXPECT_EQ(ZN_CALL(l, getItemAt, -1), nullptr);
  EXPECT_EQ(ZN_CALL(l, getAt, 3), nullptr);
  EXPECT_EQ(ZN_CALL(l, getItemAt, 0), l->head);
  char z = 'z';
  EXPECT_EQ(ZN_CALL(l, pushFront, &z), l->head);
  EXPECT_EQ(walk(l), "zabc");
  EXPECT_EQ(*static_cast<char *>(ZN_CALL(l, getFront)), 'z');
  EXPECT_EQ(*static_cast<char *>(ZN_CALL(l, getBack)), 'c');
  zn::unRef(l);
}

TEST(List, InsertNextToAnItem) {
  struct Case {
    int32_t at;
    bool before;
    const char *want;
  } cases[] = {{0, true, "xabc"}, {1, true, "axbc"}, {2, false, "abcx"}, {1, false, "abxc"}};
  for (const Case &c : cases) {
    znList *l = charList("abc");
    char x = 'x';
    znListItem *ref = ZN_CALL(l, getItemAt, c.at);
    // Inserting before index 0 has to move head and inserting after index 2 has to move tail,
    // while the two cases at index 1 relink inner neighbours. walk then checks links, ends and
    // count together.
    znListItem *n = c.before ? ZN_CALL(l, insertPrev, ref, &x) : ZN_CALL(l, insertNext, ref, &x);
    EXPECT_EQ(at(n), 'x');
    EXPECT_EQ(walk(l), c.want);
    zn::unRef(l);
  }
}

TEST(List, PopsReturnTheNewEndItem) {
  znList *l = charList("ab");
  // A pop does not hand back what it removed. From "ab" it drops 'a' and returns the item of 'b',
  // so a caller that needs the old value must read it before the pop.
  EXPECT_EQ(at(ZN_CALL(l, popFront)), 'b');
  EXPECT_EQ(walk(l), "b");
  EXPECT_EQ(ZN_CALL(l, popFront), nullptr);  // the last one: none, as when empty
  EXPECT_EQ(l->head, nullptr);
  EXPECT_EQ(l->tail, nullptr);
  EXPECT_EQ(l->count, 0);
  EXPECT_EQ(ZN_CALL(l, popFront), nullptr);
  EXPECT_EQ(ZN_CALL(l, popBack), nullptr);
  zn::unRef(l);

  l = charList("abc");
  EXPECT_EQ(at(ZN_CALL(l, popBack)), 'b');
  EXPECT_EQ(walk(l), "ab");
  zn::unRef(l);
}

TEST(List, RemoveItemReturnsANeighbour) {
  struct Case {
    const char *init;
    int32_t index;
    char result;
    const char *left;
  } cases[] = {{"abc", 1, 'a', "ac"}, {"abc", 0, 'b', "bc"}, {"abc", 2, 'b', "ab"}, {"a", 0, '0', ""}};
  for (const Case &c : cases) {
    znList *l = charList(c.init);
    // The result is the previous item if there is one, else the next, else null. Removing index 1
    // of "abc" gives 'a', index 0 gives 'b', and the single item of "a" gives null, which at()
    // turns into '0'.
    EXPECT_EQ(at(ZN_CALL(l, removeItem, ZN_CALL(l, getItemAt, c.index))), c.result) << c.init << c.index;
    EXPECT_EQ(walk(l), c.left);
    zn::unRef(l);
  }
}

TEST(List, FindReturnsTheFirstEqualItem) {
  znList *l = charList("abcb");
  char b = 'b', q = 'q';
  znListItem *f = ZN_CALL(l, find, &b);
  // 'b' is stored at 1 and at 3; the lookup must settle on the one nearer the head.
  EXPECT_EQ(f, ZN_CALL(l, getItemAt, 1));
  EXPECT_NE(f->data, &b);  // the list's own copy
  EXPECT_EQ(ZN_CALL(l, find, &q), nullptr);
  ZN_CALL(l, empty);
  EXPECT_EQ(walk(l), "");
  // Emptying keeps the element size, so the list can be filled again without new setup.
  ZN_CALL(l, pushBack, &q);
  EXPECT_EQ(walk(l), "q");
  zn::unRef(l);
}

TEST(List, TypedListsConfigure) {
  znPtrList *p = znPtrList_ctor(nullptr, 1);
  EXPECT_EQ(p->elemsize, 8);
  EXPECT_NE(p->byref, 0u);
  EXPECT_EQ(p->cmpf, znPtrList_compare_func_ptr);
  // hi has its top bit set, so as a signed number it would be negative and sort below lo. The
  // expected 1 needs an unsigned comparison.
  void *lo = (void *)0x10, *hi = (void *)0x8000000000000000ull;
  // The _ptr function receives the two pointers themselves; the one after it receives the
  // addresses at which they are stored.
  EXPECT_EQ(znPtrList_compare_func_ptr(hi, lo), 1);
  EXPECT_EQ(znPtrList_compare_func(&lo, &hi), -1);
  znIntList *i = znIntList_ctor(nullptr, 1);
  EXPECT_EQ(i->elemsize, 4);
  EXPECT_EQ(i->byref, 0u);
  EXPECT_EQ(i->cmpf, znIntList_compare_func);
  int32_t a = -1, b = 1;
  EXPECT_EQ(znIntList_compare_func(&a, &b), -1);
  EXPECT_EQ(znIntList_compare_func_ptr(b, a), 1);
  zn::unRef(p);
  zn::unRef(i);
}

TEST(List, PointerListKeepsPointersAndItsCloneSharesThem) {
  znPtrList *l = znPtrList_ctor(nullptr, 1);
  int32_t x[3] = {1, 2, 3};
  for (int32_t &v : x) ZN_CALL(l, pushBack, &v);
  EXPECT_EQ(ZN_CALL(l, find, &x[1])->data, &x[1]);
  EXPECT_EQ(ZN_CALL(l, getAt, 2), &x[2]);
  znPtrList *c = zn::duplicate(l);
  ASSERT_NE(c, nullptr);
  // The clone has to be its own item manager. If it still named l, its items would be managed by a
  // list with a separate lifetime.
  EXPECT_EQ(c->itemmanager, c);
  EXPECT_EQ(c->count, 3);
  EXPECT_NE(c->head, l->head);
  for (int i = 0; i < 3; i++) EXPECT_EQ(ZN_CALL(c, getAt, i), &x[i]);
  ZN_CALL(c, empty);
  EXPECT_EQ(l->count, 3);
  zn::unRef(c);
  zn::unRef(l);
  EXPECT_EQ(x[0] + x[1] + x[2], 6);  // never freed nor touched
}

TEST(List, ValueListCopiesAndItsCloneCopiesAgain) {
  znIntList *l = znIntList_ctor(nullptr, 1);
  for (int32_t v : {7, 8, 9}) ZN_CALL(l, pushBack, &v);
  znIntList *c = zn::duplicate(l);
  ASSERT_NE(c, nullptr);
  for (int i = 0; i < 3; i++) {
    EXPECT_NE(ZN_CALL(c, getAt, i), ZN_CALL(l, getAt, i));
    EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(c, getAt, i)), 7 + i);
  }
  *static_cast<int32_t *>(ZN_CALL(c, getAt, 0)) = 0;
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(l, getAt, 0)), 7);
  EXPECT_EQ(ZN_CALL(l, assign, c), 1);  // the class check only
  // c starts with 0 by now, so the 7 still in l shows that assign copied no elements.
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(l, getAt, 0)), 7);
  zn::unRef(c);
  zn::unRef(l);  // LeakSanitizer: every copy is freed
}

namespace {
struct tstListObj : znBaseClass {
  int32_t v;
};
}  // namespace
ZN_PLAIN_VT(tstListObj, znBaseClass);
ZN_PLAIN_CT(tstListObj);
ZN_DECLARE_CLASS(tstListObj, znBaseClass)
ZN_DEFINE_CLASS(tstListObj)
static int listDestroys = 0;
static void listObjDestroy(znBaseClass *) { listDestroys++; }
// Equality depends on v alone, so a lookup with a separate object finds the stored clone that has
// the same v.
static int listObjEqual(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstListObj *>(a)->v == static_cast<tstListObj *>(b)->v;
}
static int listObjMajor(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstListObj *>(a)->v > static_cast<tstListObj *>(b)->v;
}
static void install(tstListObj_VT *vt, tstListObj_CT *) {
  vt->destroy = listObjDestroy;
  vt->isEqual = listObjEqual;
  vt->isMajor = listObjMajor;
}
ZN_DECLARE_TYPED_OBJECT_CONTAINER(tstObjList, znList)
ZN_DEFINE_TYPED_OBJECT_CONTAINER(tstObjList, znList, tstListObj)

TEST(List, ObjectListHoldsAndReleasesItsOwnClones) {
  tstObjList *l = tstObjList_ctor(nullptr, 1);
  tstListObj *e = tstListObj_ctor(nullptr, 1);
  listDestroys = 0;
  for (int32_t v : {1, 2, 3}) {
    // One object serves for three pushes because the list clones it at each push, which leaves 1,
    // 2 and 3 stored.
    e->v = v;
    ZN_CALL(l, pushBack, e);
  }
  e->v = 2;
  znListItem *f = ZN_CALL(l, find, e);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->data, e);
  e->v = 50;  // the list's copies do not follow
  EXPECT_EQ(static_cast<tstListObj *>(f->data)->v, 2);
  tstObjList *c = zn::duplicate(l);
  EXPECT_NE(c->head->data, l->head->data);
  EXPECT_EQ(listDestroys, 0);
  ZN_CALL(l, removeItem, f);
  // The two lists hold six clones. One is gone here, emptying l releases its other two for a total
  // of 3, and releasing c adds its three for 6.
  EXPECT_EQ(listDestroys, 1);
  ZN_CALL(l, empty);
  EXPECT_EQ(listDestroys, 3);
  zn::unRef(c);
  EXPECT_EQ(listDestroys, 6);
  zn::unRef(l);
  // e is released after the last count is checked, since its own destroy call would add one more.
  zn::unRef(e);
}

TEST(ListDeath, Messages) {
  znList *l = znList_ctor(nullptr, 1);
  znListItem *stray = znListItem_ctor(nullptr, 1);
  // l is new and empty, so its ends are null and removal stops at that check.
  EXPECT_DEATH(ZN_CALL(l, removeItem, stray), "zn_assert: znList::remove - head or tail is null");
  EXPECT_DEATH(ZN_CALL(l, find, nullptr), "zn_assert: znList::find - cmpf is null");
  int x = 0;
  EXPECT_DEATH(ZN_CALL(l, pushBack, &x),
               "zn_assert: znSequenceContainer::newItem - elemctor or elemsize is 0");
  zn::unRef(stray);
  zn::unRef(l);
}
