// Arrays in their three storage modes, the typed arrays, growth, aliasing,
// counts from files and the assertion messages.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

// An element that owns heap memory and counts its creations and
// destructions.
struct tstItem : znBaseClass {
  // The value that equality, ordering and streaming use; label takes no part in them.
  int32_t v;
  // Owned heap string. It shows whether a slot was cloned, created afresh or left alone.
  char *label;
};
ZN_PLAIN_VT(tstItem, znBaseClass);
ZN_PLAIN_CT(tstItem);
ZN_DECLARE_CLASS(tstItem, znBaseClass)
ZN_DEFINE_CLASS(tstItem)
static int itemCreated = 0, itemDestroyed = 0;
// Gives a new item its own "new" label, which the tests use to recognise created slots. Clones do
// not pass through here, so itemCreated counts constructions only.
static int itemCreate(znBaseClass *b) {
  auto *o = static_cast<tstItem *>(b);
  o->v = 0;
  o->label = strdup("new");
  itemCreated++;
  return 1;
}
// Runs the base clone first, then gives dst its own label. Sharing the pointer would make
// itemDestroy free one string twice. dst's label is overwritten without a free, unlike in
// itemAssign, where the target already owns a string.
static znBaseClass *itemClone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  static_cast<tstItem *>(dst)->label = strdup(static_cast<tstItem *>(b)->label);
  return dst;
}
// Stops before touching the label if the base assign refuses. The old label is freed because the
// target is a live item that owns it.
static int itemAssign(znBaseClass *b, znBaseClass *src) {
  if (!ZN_SUPER(znBaseClass, assign, b, src)) return 0;
  auto *o = static_cast<tstItem *>(b), *s = static_cast<tstItem *>(src);
  o->v = s->v;
  free(o->label);
  o->label = strdup(s->label);
  return 1;
}
// Frees what the item owns but not the item itself, so it also suits elements embedded in an
// array's buffer.
static void itemDestroy(znBaseClass *b) {
  auto *o = static_cast<tstItem *>(b);
  free(o->label);
  o->label = nullptr;
  itemDestroyed++;
}
// Compares v alone, so a lookup succeeds whatever the label says.
static int itemEqual(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstItem *>(a)->v == static_cast<tstItem *>(b)->v;
}
static int itemMajor(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstItem *>(a)->v > static_cast<tstItem *>(b)->v;
}
// Writes v and turns writeInt's positive result into 1. The label is not stored, so an item takes
// four bytes in a binary file.
static int itemWrite(znBaseClass *b, znFile *f) {
  return ZN_CALL(f, writeInt, static_cast<tstItem *>(b)->v) > 0;
}
// Replaces v and leaves the label as create set it.
static int itemRead(znBaseClass *b, znFile *f) {
  return ZN_CALL(f, readInt, &static_cast<tstItem *>(b)->v);
}
// Overloaded on the vtable type, with one version for each element class. An operation left out
// here would not reach the functions above.
static void install(tstItem_VT *vt, tstItem_CT *) {
  vt->create = itemCreate;
  vt->clone = itemClone;
  vt->assign = itemAssign;
  vt->destroy = itemDestroy;
  vt->isEqual = itemEqual;
  vt->isMajor = itemMajor;
  vt->write = itemWrite;
  vt->read = itemRead;
}

struct tstBigItem : tstItem {
  // Adds 32 bytes, so this class cannot fit a slot sized for tstItem.
  int64_t more[4];
};
ZN_PLAIN_VT(tstBigItem, tstItem);
ZN_PLAIN_CT(tstBigItem);
ZN_DECLARE_CLASS(tstBigItem, tstItem)
ZN_DEFINE_CLASS(tstBigItem)
static void install(tstBigItem_VT *, tstBigItem_CT *) {}

ZN_DECLARE_TYPED_OBJECT_CONTAINER(tstItemArray, znArray)
ZN_DEFINE_TYPED_OBJECT_CONTAINER(tstItemArray, znArray, tstItem)

static tstItem *item(int32_t v, const char *label) {
  // The caller gets one reference and must release it with zn::unRef, even after pushing the item,
  // because the array stores a copy.
  tstItem *t = tstItem_ctor(nullptr, 1);
  t->v = v;
  // The constructor has already allocated "new", which would leak if the pointer were just
  // replaced.
  free(t->label);
  t->label = strdup(label);
  return t;
}
static tstItem *itemAt(znArray *a, int32_t i) { return static_cast<tstItem *>(ZN_CALL(a, getAt, i)); }

// Copies the elements out as int32_t, so it suits value arrays of that type. An empty array yields
// an empty vector without calling getAt, which asserts when data is null.
static std::vector<int32_t> ints(znArray *a) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < a->size; i++) v.push_back(*static_cast<int32_t *>(ZN_CALL(a, getAt, i)));
  return v;
}
// Passes the address of the loop variable, which works because a value array copies the element
// during the call.
static void push(znArray *a, std::initializer_list<int32_t> vs) {
  for (int32_t v : vs) ZN_CALL(a, pushBack, &v);
}

// The static makes freshDir run once per process; the tests that write files share the directory
// under different file names.
static std::string dir() {
  static std::string d = zntest::freshDir("arrays");
  return d;
}

TEST(Array, TypedArraysConfigureTheirElements) {
  znPtrArray *p = znPtrArray_ctor(nullptr, 1);
  znCharArray *c = znCharArray_ctor(nullptr, 1);
  znIntArray *i = znIntArray_ctor(nullptr, 1);
  znFloatArray *f = znFloatArray_ctor(nullptr, 1);
  struct {
    znArray *a;
    int32_t elemsize;
    uint32_t byref;
    // The pointer array uses the _ptr form, which takes the elements themselves. The value arrays
    // use the form that takes addresses of elements.
    znCompareFunc cmpf;
  } cases[] = {{p, 8, 1, znPtrArray_compare_func_ptr},
               {c, 1, 0, znCharArray_compare_func},
               {i, 4, 0, znIntArray_compare_func},
               {f, 4, 0, znFloatArray_compare_func}};
  for (auto &k : cases) {
    EXPECT_EQ(k.a->elemsize, k.elemsize) << zn::className(k.a);
    EXPECT_EQ(k.a->byref, k.byref);
    EXPECT_EQ(k.a->cmpf, k.cmpf);
    EXPECT_EQ(k.a->size, 0);
    // No buffer exists before the first element. getFront and getBack answer null in this state,
    // whereas getAt asserts.
    EXPECT_EQ(k.a->data, nullptr);
    EXPECT_EQ(k.a->elemctor, nullptr);
    EXPECT_EQ(ZN_CALL(k.a, getFront), nullptr);
    EXPECT_EQ(ZN_CALL(k.a, getBack), nullptr);
    EXPECT_EQ(ZN_CALL(k.a, isEmpty), 1);
    ZN_CALL(k.a, empty);
  }
  signed char lo = -1, hi = 1;
  EXPECT_EQ(znCharArray_compare_func(&lo, &hi), -1);  // signed
  EXPECT_EQ(znCharArray_compare_func_ptr(hi, lo), 1);
  // The result is normalised: subtracting would give INT32_MIN here, not -1.
  int32_t a = INT32_MIN, b = 0;
  EXPECT_EQ(znIntArray_compare_func(&a, &b), -1);
  EXPECT_EQ(znIntArray_compare_func_ptr(b, b), 0);
  // The top bit is set, so a signed comparison would see a negative number and put x below y.
  void *x = (void *)0x8000000000000000ull, *y = (void *)1;
  EXPECT_EQ(znPtrArray_compare_func(&x, &y), 1);  // unsigned
  EXPECT_EQ(znFloatArray_compare_func_ptr(2.f, 1.f), 1);
  for (znArray *k : {(znArray *)p, (znArray *)c, (znArray *)i, (znArray *)f}) zn::unRef(k);
}

TEST(Array, ValueModeEditsKeepOrder) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  push(a, {10, 20, 30});
  EXPECT_EQ(ints(a), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(ZN_CALL(a, getData), a->data);
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(a, getFront)), 10);
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(a, getBack)), 30);
  EXPECT_EQ(ZN_CALL(a, getSize), 3);
  // The following elements close the gap: 30 moves from index 2 to index 1.
  ZN_CALL(a, removeAt, 1);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{10, 30}));
  int32_t v = 7;
  ZN_CALL(a, setAt, &v, 0);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{7, 30}));
  ZN_CALL(a, removeAt, 1);
  ZN_CALL(a, removeAt, 0);
  EXPECT_EQ(a->size, 0);
  EXPECT_EQ(ZN_CALL(a, isEmpty), 1);
  EXPECT_EQ(ZN_CALL(a, getBack), nullptr);

  // pushBackUnique with the caller's predicate; find with cmpf.
  push(a, {1, 2, 3});
  // The predicate returns non-zero on a match, the opposite of a compare function, which returns 0
  // for equal elements.
  auto same = [](const void *s, const void *g) -> int {
    return *static_cast<const int32_t *>(s) == *static_cast<const int32_t *>(g);
  };
  int32_t two = 2, four = 4;
  // 0 means an equal element was found and nothing was added; 1 means the element was appended.
  EXPECT_EQ(ZN_CALL(a, pushBackUnique, &two, same), 0);
  EXPECT_EQ(ZN_CALL(a, pushBackUnique, &four, same), 1);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2, 3, 4}));
  // find returns the address of the slot inside the buffer, not the key's address.
  EXPECT_EQ(ZN_CALL(a, find, &two), ZN_CALL(a, getAt, 1));
  int32_t nine = 9;
  EXPECT_EQ(ZN_CALL(a, find, &nine), nullptr);

  // sort and search with the system's compare form.
  ZN_CALL(a, empty);
  // empty releases the buffer as well as resetting the size.
  EXPECT_EQ(a->data, nullptr);
  push(a, {5, -3, 9, 0});
  ZN_CALL(a, sort, znIntArray_compare_func);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{-3, 0, 5, 9}));
  int32_t key = 5;
  // search relies on the order that sort made with the same function. In {-3, 0, 5, 9} the key 5
  // stands at index 2.
  EXPECT_EQ(ZN_CALL(a, search, &key, znIntArray_compare_func), ZN_CALL(a, getAt, 2));
  key = 4;
  EXPECT_EQ(ZN_CALL(a, search, &key, znIntArray_compare_func), nullptr);
  zn::unRef(a);

  znIntArray *e = znIntArray_ctor(nullptr, 1);
  // An empty typed array has an element size, so sort and search pass their check and simply find
  // nothing to do.
  ZN_CALL(e, sort, znIntArray_compare_func);
  EXPECT_EQ(ZN_CALL(e, search, &key, znIntArray_compare_func), nullptr);
  zn::unRef(e);
}

TEST(Array, SetSizeAndResize) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(a, resize, 3), 1);  // no elements: setSize
  EXPECT_EQ(ints(a), (std::vector<int32_t>{0, 0, 0}));
  // Non-zero values make kept contents distinguishable from cleared slots.
  for (int32_t i = 0; i < 3; i++) *static_cast<int32_t *>(ZN_CALL(a, getAt, i)) = i + 1;
  EXPECT_EQ(ZN_CALL(a, setSize, 3), 1);  // the same non-zero size keeps the contents
  EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ZN_CALL(a, resize, 5), 1);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2, 3, 0, 0}));
  EXPECT_EQ(ZN_CALL(a, resize, 2), 1);
  EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ZN_CALL(a, resize, 4), 1);  // regrown slots are zero again
  EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2, 0, 0}));
  EXPECT_EQ(ZN_CALL(a, setSize, 2), 1);  // another size discards
  EXPECT_EQ(ints(a), (std::vector<int32_t>{0, 0}));
  // Both sizing calls accept zero, and resizing to it drops the buffer.
  EXPECT_EQ(ZN_CALL(a, resize, 0), 1);
  EXPECT_EQ(a->data, nullptr);
  EXPECT_EQ(ZN_CALL(a, setSize, 0), 1);
  EXPECT_EQ(a->size, 0);
  zn::unRef(a);
}

// Negative counts and byte sizes beyond 32 bits are refused; the array is
// unchanged.
TEST(Array, SizingRefusesImpossibleCounts) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  push(a, {1, 2});
  // INT32_MAX / 4 + 1 is 536870912, the first count whose size at 4 bytes each, 2147483648, no
  // longer fits a signed 32-bit number.
  for (int32_t n : {-1, INT32_MIN, INT32_MAX, INT32_MAX / 4 + 1}) {
    EXPECT_EQ(ZN_CALL(a, setSize, n), 0) << n;
    EXPECT_EQ(ZN_CALL(a, resize, n), 0) << n;
    // A refusal must come before anything is discarded, so the contents are checked as well as the
    // result.
    EXPECT_EQ(ints(a), (std::vector<int32_t>{1, 2}));
  }
  zn::unRef(a);
}

TEST(Array, PointerModeStoresThePointersThemselves) {
  znPtrArray *a = znPtrArray_ctor(nullptr, 1);
  int x = 1, y = 2;
  ZN_CALL(a, pushBack, &x);
  ZN_CALL(a, pushBack, &y);
  // In pointer mode getAt returns the stored pointer, not the address of its slot.
  EXPECT_EQ(ZN_CALL(a, getAt, 0), &x);
  EXPECT_EQ(ZN_CALL(a, getBack), &y);
  EXPECT_EQ(static_cast<void **>(a->data)[1], &y);
  // find hands cmpf the stored pointer itself and returns it.
  EXPECT_EQ(ZN_CALL(a, find, &y), &y);
  ZN_CALL(a, setAt, &x, 1);
  EXPECT_EQ(ZN_CALL(a, getAt, 1), &x);
  znPtrArray *c = zn::duplicate(a);
  EXPECT_NE(c->data, a->data);
  EXPECT_EQ(ZN_CALL(c, getAt, 0), &x);
  // itemmanager refers to the array itself. A clone that kept the old value would depend on the
  // original staying alive.
  EXPECT_EQ(c->itemmanager, c);
  // setSize makes empty entries.
  EXPECT_EQ(ZN_CALL(c, setSize, 3), 1);
  EXPECT_EQ(ZN_CALL(c, getAt, 2), nullptr);
  zn::unRef(c);
  zn::unRef(a);
  EXPECT_EQ(x + y, 3);  // nothing of the pointees was touched
}

// Whatever elemsize says, a pointer array's slots are pointers.
TEST(Array, PointerModeUsesThePointerWidth) {
  znArray *a = znArray_ctor(nullptr, 1);
  // Asks for 2-byte elements by reference. With slots that narrow, each 8-byte pointer would
  // overwrite part of the one before.
  ZN_CALL(a, setElementSize, 2, 1);
  int x[3];
  for (int &v : x) ZN_CALL(a, pushBack, &v);
  for (int i = 0; i < 3; i++) EXPECT_EQ(ZN_CALL(a, getAt, i), &x[i]);
  // capacity is in bytes, so three pointers need at least 24 on a 64-bit system.
  EXPECT_GE(a->capacity, 3 * (int32_t)sizeof(void *));
  zn::unRef(a);
}

TEST(Array, ObjectModeHoldsEmbeddedCopiesAndDestroysThemInPlace) {
  // The counters are shared by the whole file, so each test resets them or compares with a value
  // saved beforehand.
  itemCreated = itemDestroyed = 0;
  tstItemArray *a = tstItemArray_ctor(nullptr, 1);
  EXPECT_EQ(a->elemsize, (int32_t)sizeof(tstItem));
  tstItem *src = item(5, "five");
  src->refcnt = 3;  // the stored copy still starts with one reference
  ZN_CALL(a, pushBack, src);
  tstItem *s0 = itemAt(a, 0);
  // The first element lies at the very start of the buffer; it is not a separate allocation.
  EXPECT_EQ((void *)s0, a->data);
  EXPECT_EQ(s0->v, 5);
  EXPECT_STREQ(s0->label, "five");
  EXPECT_NE(s0->label, src->label);  // deep copy
  EXPECT_EQ(s0->refcnt, 1);
  // The count was raised only to show that it is not copied. It must be 1 again so that the unRef
  // at the end frees src.
  src->refcnt = 1;
  src->v = 6;
  ZN_CALL(a, pushBack, src);
  // src now has v 6, and itemEqual looks at v alone, so the match is slot 1 and not slot 0.
  EXPECT_EQ(ZN_CALL(a, find, src), ZN_CALL(a, getAt, 1));

  // setAt destroys the old element and clones the new one.
  tstItem *other = item(9, "nine");
  int before = itemDestroyed;
  ZN_CALL(a, setAt, other, 0);
  EXPECT_EQ(itemDestroyed, before + 1);
  EXPECT_EQ(itemAt(a, 0)->v, 9);
  EXPECT_STREQ(itemAt(a, 0)->label, "nine");

  // resize: kept elements cloned, new ones created, old ones destroyed.
  before = itemDestroyed;
  int created = itemCreated;
  EXPECT_EQ(ZN_CALL(a, resize, 3), 1);
  EXPECT_EQ(itemCreated, created + 1);
  // The two old elements are destroyed once their clones stand in the new storage.
  EXPECT_EQ(itemDestroyed, before + 2);
  EXPECT_EQ(itemAt(a, 0)->v, 9);
  EXPECT_EQ(itemAt(a, 1)->v, 6);
  EXPECT_STREQ(itemAt(a, 2)->label, "new");

  // A clone holds independent deep copies; assign copies element-wise.
  tstItemArray *c = zn::duplicate(a);
  EXPECT_NE(itemAt(c, 0)->label, itemAt(a, 0)->label);
  EXPECT_EQ(itemAt(c, 1)->refcnt, 1);
  itemAt(c, 1)->v = 66;
  EXPECT_EQ(itemAt(a, 1)->v, 6);
  // assign demands equal sizes; both arrays hold three elements here.
  EXPECT_EQ(ZN_CALL(a, assign, c), 1);
  EXPECT_EQ(itemAt(a, 1)->v, 66);

  // removeAt destroys one; destroy destroys the rest.
  before = itemDestroyed;
  ZN_CALL(a, removeAt, 0);
  EXPECT_EQ(itemDestroyed, before + 1);
  EXPECT_EQ(itemAt(a, 0)->v, 66);
  EXPECT_EQ(ZN_CALL(a, setSize, 2), 1);  // equal size: kept
  EXPECT_EQ(itemAt(a, 0)->v, 66);
  before = itemDestroyed;
  zn::unRef(a);
  zn::unRef(c);
  // After the removal a holds two elements and c holds three. src and other are released later, so
  // they do not count here.
  EXPECT_EQ(itemDestroyed, before + 2 + 3);
  zn::unRef(src);
  zn::unRef(other);
}

// pushBack(getAt(i)) survives the buffer moving; setAt from another slot
// copies before it destroys; a slot set onto itself is left alone.
TEST(Array, ElementsOfTheArrayItselfCanBePushedAndSet) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  push(a, {42});
  // The argument points into the array's own buffer. When a push has to grow, the old storage must
  // stay readable until the element is copied. One element plus 100 pushes gives 101.
  for (int i = 0; i < 100; i++) ZN_CALL(a, pushBack, ZN_CALL(a, getAt, i));
  EXPECT_EQ(a->size, 101);
  for (int32_t v : ints(a)) ASSERT_EQ(v, 42);
  // Source and target are the same slot, so the call must leave it alone.
  ZN_CALL(a, setAt, ZN_CALL(a, getAt, 3), 3);
  zn::unRef(a);

  itemDestroyed = 0;
  tstItemArray *o = tstItemArray_ctor(nullptr, 1);
  tstItem *t = item(1, "one");
  ZN_CALL(o, pushBack, t);
  zn::unRef(t);
  // The same self-push with objects: an element must be cloned before its old storage is
  // destroyed, or the label would be read after its release.
  for (int i = 0; i < 50; i++) ZN_CALL(o, pushBack, ZN_CALL(o, getAt, i));
  for (int i = 0; i < o->size; i++) {
    ASSERT_STREQ(itemAt(o, i)->label, "one");
    ASSERT_EQ(itemAt(o, i)->refcnt, 1);
  }
  int before = itemDestroyed;
  ZN_CALL(o, setAt, ZN_CALL(o, getAt, 7), 7);
  // Destroying the slot before copying it onto itself would lose the label, so no destruction may
  // be counted.
  EXPECT_EQ(itemDestroyed, before);
  EXPECT_STREQ(itemAt(o, 7)->label, "one");
  // Changes one element in place, so a "two" in slot 9 can only have come from slot 2.
  free(itemAt(o, 2)->label);
  itemAt(o, 2)->label = strdup("two");
  ZN_CALL(o, setAt, ZN_CALL(o, getAt, 2), 9);
  EXPECT_EQ(itemDestroyed, before + 1);
  EXPECT_STREQ(itemAt(o, 9)->label, "two");
  // The copy owns its label. A shared pointer would be freed twice when the array goes.
  EXPECT_NE(itemAt(o, 9)->label, itemAt(o, 2)->label);
  zn::unRef(o);
}

// n pushBack calls move the buffer O(log n) times.
TEST(Array, GrowthIsGeometric) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  int moves = 0;
  void *last = nullptr;
  for (int32_t i = 0; i < 100000; i++) {
    ZN_CALL(a, pushBack, &i);
    // Counts changes of address, including the first allocation.
    if (a->data != last) moves++;
    last = a->data;
  }
  // The data takes 400,000 bytes. Doubling from 4 bytes gets there in 17 steps, as 4 times 2^17 is
  // 524,288, so 20 leaves some room. Growing by a small fixed step would go far beyond it.
  EXPECT_LE(moves, 20);
  EXPECT_EQ(a->size, 100000);
  EXPECT_GE(a->capacity, a->size * 4);
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(a, getAt, 99999)), 99999);
  zn::unRef(a);
}

// Builds the class name field of an object stream: 100 bytes, padded with zeros. The name must
// fit, as its length is not checked.
static Bytes field(const char *name) {
  Bytes f(100, '\0');
  memcpy(&f[0], name, strlen(name));
  return f;
}

TEST(Array, StreamsOfAThreeIntArray) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  push(a, {1, 2, -1});
  // The count 3 and three elements, each a 4-byte little-endian number: 16 bytes. The length is
  // given because the data contains zero bytes, where a plain string would end.
  const Bytes body("\3\0\0\0\1\0\0\0\2\0\0\0\xff\xff\xff\xff", 16);
  // In a text file the count becomes decimal digits, but the elements stay raw bytes, each
  // followed by a newline: 2 bytes for the count line and 3 times 5 for the elements.
  const Bytes text("3\n\1\0\0\0\n\2\0\0\0\n\xff\xff\xff\xff\n", 2 + 15);
  znBaseClass_CT *ops = zn::ops<znBaseClass>();
  for (bool textform : {false, true}) {
    std::string path = dir() + "/ints";
    znFile *f = textform ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
    EXPECT_EQ(ZN_CALL(a, write, f), 1);
    EXPECT_EQ(ops->writeObject(znBaseClassClass_Instance(), a, f), 1);
    ZN_CALL(f, close);
    // writeObject puts the name field and the number 1 before the contents. The number follows the
    // file's form, digits between newlines or four bytes.
    Bytes frame = field("znIntArray") + (textform ? Bytes("\n1\n") : Bytes("\1\0\0\0", 4));
    Bytes want = textform ? text : body;
    Bytes got = zntest::readFile(path);
    // write stores the contents alone and writeObject stores the frame and the same contents, so
    // the file is one after the other.
    EXPECT_EQ(got, want + frame + want) << textform;

    // Reading replaces any array's contents; the object read creates one
    // by name.
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
    znIntArray *b = znIntArray_ctor(nullptr, 1);
    push(b, {7, 7, 7, 7, 7});
    // The five old elements must go, not be overwritten in part: b ends with three.
    EXPECT_EQ(ZN_CALL(b, read, f), 1);
    EXPECT_EQ(ints(b), (std::vector<int32_t>{1, 2, -1}));
    // Continues where the previous read stopped, so the reads must follow the order of the writes.
    znBaseClass *c = ops->readObject(znBaseClassClass_Instance(), f);
    ASSERT_NE(c, nullptr);
    // Must hold before the cast to znArray below.
    ASSERT_STREQ(zn::className(c), "znIntArray");
    EXPECT_EQ(ints(static_cast<znArray *>(c)), (std::vector<int32_t>{1, 2, -1}));
    ZN_CALL(f, close);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
    EXPECT_EQ(ops->writeObject(znBaseClassClass_Instance(), c, f), 1);
    ZN_CALL(f, close);
    // Writing the object that was read gives the same bytes again, which checks both directions.
    EXPECT_EQ(zntest::readFile(path), frame + want);
    zn::unRef(c);
    zn::unRef(b);
    zn::unRef(f);
  }
  zn::unRef(a);
}

TEST(Array, ObjectModeStreamsEachElementsOwnLevel) {
  tstItemArray *a = tstItemArray_ctor(nullptr, 1);
  for (int32_t v : {4, 5}) {
    tstItem *t = item(v, "x");
    ZN_CALL(a, pushBack, t);
    // The array holds its own clone, so the source can go at once.
    zn::unRef(t);
  }
  std::string path = dir() + "/items";
  znFile *f = znFile_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  EXPECT_EQ(ZN_CALL(a, write, f), 1);
  ZN_CALL(f, close);
  // The count 2 and the two v values, 12 bytes in all. Neither class names nor labels are stored.
  EXPECT_EQ(zntest::readFile(path), Bytes("\2\0\0\0\4\0\0\0\5\0\0\0", 12));
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
  tstItemArray *b = tstItemArray_ctor(nullptr, 1);
  // Reset after the source items were made, so only constructions during the read are counted.
  itemCreated = 0;
  EXPECT_EQ(ZN_CALL(b, read, f), 1);
  EXPECT_EQ(itemCreated, 2);  // created in place, then read
  EXPECT_EQ(itemAt(b, 1)->v, 5);
  // itemRead does not touch the label, so the one from itemCreate remains.
  EXPECT_STREQ(itemAt(b, 1)->label, "new");
  zn::unRef(b);
  zn::unRef(f);
  zn::unRef(a);
}

// A count read from a file is refused when it is negative, overflows, or
// asks for more than the file still holds; the array is left as it was.
TEST(Array, ReadRefusesCountsTheFileCannotHold) {
  // The array starts as {9}, which a refused read must leave. The overflow count is 0x40000000:
  // times 4 that is 2^32, which wraps to 0 in 32 bits and would look harmless. The next row asks
  // for 1000 elements with 8 bytes left, and "one short" needs 12 with 8 left. A count of zero
  // succeeds and empties the array.
  struct {
    const char *what;
    Bytes bytes;
    int result;
    std::vector<int32_t> after;
  } cases[] = {
      {"negative", Bytes("\xff\xff\xff\xff", 4), 0, {9}},
      {"overflow", Bytes("\x00\x00\x00\x40", 4), 0, {9}},
      {"beyond the file", Bytes("\xe8\x03\0\0\1\0\0\0\2\0\0\0", 12), 0, {9}},
      {"one short", Bytes("\3\0\0\0\1\0\0\0\2\0\0\0", 12), 0, {9}},
      {"exact", Bytes("\2\0\0\0\1\0\0\0\2\0\0\0", 12), 1, {1, 2}},
      {"zero", Bytes("\0\0\0\0", 4), 1, {}},
      {"no count", Bytes("\1\0", 2), 0, {9}},
  };
  std::string path = dir() + "/counts";
  for (auto &c : cases) {
    // Written with plain stdio, so the file holds exactly these bytes, including counts that the
    // array's own write would not produce.
    FILE *out = fopen(path.c_str(), "wb");
    fwrite(c.bytes.data(), 1, c.bytes.size(), out);
    fclose(out);
    znFile *f = znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
    znIntArray *a = znIntArray_ctor(nullptr, 1);
    push(a, {9});
    EXPECT_EQ(ZN_CALL(a, read, f), c.result) << c.what;
    EXPECT_EQ(ints(a), c.after) << c.what;
    zn::unRef(a);
    zn::unRef(f);
  }
}

TEST(ArrayDeath, ProgrammingErrorsStop) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  znArray *bare = znArray_ctor(nullptr, 1);
  znPtrArray *p = znPtrArray_ctor(nullptr, 1);
  int32_t v = 1;
  struct {
    // Runs inside EXPECT_DEATH's child process, so a call that stops there leaves the objects
    // usable for the next case.
    std::function<void()> call;
    // Matched against the child's error output as a pattern, so the spelling, pushBak included,
    // has to follow the library's text.
    const char *msg;
  } cases[] = {
      {[&] { ZN_CALL(a, getAt, 0); }, "znArray::getAt - data is null"},
      {[&] { ZN_CALL(a, removeAt, 0); }, "znArray::removeAt - data is null"},
      {[&] { ZN_CALL(a, setAt, &v, 0); }, "znArray::setAt - data is null"},
      {[&] { ZN_CALL(p, pushBack, nullptr); }, "znArray::pushBak - data is null"},
      {[&] { ZN_CALL(a, pushBack, nullptr); }, "znArray::pushBak - data is null"},
      {[&] { ZN_CALL(bare, pushBack, &v); }, "znArray::pushBack - elemsize is 0"},
      {[&] { ZN_CALL(bare, setSize, 1); }, "znArray::setSize - elemsize is 0"},
      {[&] { ZN_CALL(bare, resize, 1); }, "znArray::resize - elemsize is 0"},
      {[&] { ZN_CALL(bare, sort, znIntArray_compare_func); }, "znArray::sort - elemsize is 0"},
      {[&] { ZN_CALL(bare, search, &v, znIntArray_compare_func); },
       "znArray::search - elemsize is 0"},
      {[&] { ZN_CALL(bare, find, &v); }, "znArray::find - cmpf is null"},
      {[&] { zn::duplicate(bare); }, "znArray::clone - elemsize is 0"},
  };
  for (auto &c : cases) EXPECT_DEATH(c.call(), std::string("zn_assert: ") + c.msg) << c.msg;

  // Filled only now, because the cases above need an array without data. With two elements, index
  // 2 is the first one out of range.
  push(a, {1, 2});
  znIntArray *b = znIntArray_ctor(nullptr, 1);
  push(b, {1, 2, 3});
  EXPECT_DEATH(ZN_CALL(a, getAt, 2), "zn_assert: znArray::getAt - index out of range");
  EXPECT_DEATH(ZN_CALL(a, getAt, -1), "zn_assert: znArray::getAt - index out of range");
  EXPECT_DEATH(ZN_CALL(a, removeAt, 2), "zn_assert: znArray::removeAt - index out of range");
  EXPECT_DEATH(ZN_CALL(a, setAt, &v, 5), "zn_assert: znArray::setAt - index out of range");
  // The sizes are 2 and 3, and assign does not resize the target.
  EXPECT_DEATH(ZN_CALL(a, assign, b), "zn_assert: znArray::assign - self->size != source->size");
  zn::unRef(b);
  zn::unRef(a);
  zn::unRef(bare);
  zn::unRef(p);
}

// An object larger than the slots is refused before anything is copied.
TEST(ArrayDeath, ObjectLargerThanTheElementSizeIsRefused) {
  tstItemArray *a = tstItemArray_ctor(nullptr, 1);
  tstBigItem *big = tstBigItem_ctor(nullptr, 1);
  tstItem *small = item(1, "s");
  EXPECT_DEATH(ZN_CALL(a, pushBack, big), "zn_assert: znArray::pushBack - element larger than elemsize");
  // setAt needs an existing slot 0; on an empty array it would stop with "data is null" instead.
  ZN_CALL(a, pushBack, small);
  EXPECT_DEATH(ZN_CALL(a, setAt, big, 0), "zn_assert: znArray::setAt - element larger than elemsize");
  // An element constructor whose class does not fit the slots.
  znArray *bad = znArray_ctor(nullptr, 1);
  ZN_CALL(bad, setElementConstructor, ZN_CTOR_FUNC(tstBigItem));
  ZN_CALL(bad, setElementSize, (int32_t)sizeof(tstItem), 0);
  // setSize would construct a tstBigItem in each tstItem-sized slot, running into the next slot
  // and past the buffer, so it must stop first.
  EXPECT_DEATH(ZN_CALL(bad, setSize, 2), "zn_assert: znArray::setSize - element larger than elemsize");
  zn::unRef(bad);
  zn::unRef(big);
  zn::unRef(small);
  zn::unRef(a);
}
