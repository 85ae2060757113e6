// The container framework: storage modes through the item manager, clone,
// abstract entries and the typed-container pattern.
#include <gtest/gtest.h>

#include <cmath>

#include "zncore/zncore.h"

// Typed containers over the sequence container, for the pattern.
ZN_DECLARE_TYPED_VALUE_CONTAINER(tstCharSeq, znSequenceContainer, char)
ZN_DEFINE_TYPED_VALUE_CONTAINER(tstCharSeq, znSequenceContainer, char)
ZN_DECLARE_TYPED_VALUE_CONTAINER(tstFloatSeq, znSequenceContainer, float)
ZN_DEFINE_TYPED_VALUE_CONTAINER(tstFloatSeq, znSequenceContainer, float)
ZN_DECLARE_TYPED_POINTER_CONTAINER(tstPtrSeq, znSequenceContainer)
ZN_DEFINE_TYPED_POINTER_CONTAINER(tstPtrSeq, znSequenceContainer)

// An element class that counts its destruction.
struct tstElem : znBaseClass {
  int32_t v;
};
ZN_PLAIN_VT(tstElem, znBaseClass);
ZN_PLAIN_CT(tstElem);
ZN_DECLARE_CLASS(tstElem, znBaseClass)
ZN_DEFINE_CLASS(tstElem)
static int elemDestroyed = 0;
// Only counts; the tally lets a test tell how many elements the container gave up.
static void elemDestroy(znBaseClass *) { elemDestroyed++; }
static int elemEqual(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstElem *>(a)->v == static_cast<tstElem *>(b)->v;
}
// Strict greater-than. Together with elemEqual it is enough for a three-way result: equal gives 0,
// major gives 1, the rest -1, as the last test checks with 3 and 4.
static int elemMajor(znBaseClass *a, znBaseClass *b) {
  return static_cast<tstElem *>(a)->v > static_cast<tstElem *>(b)->v;
}
static void install(tstElem_VT *vt, tstElem_CT *) {
  vt->destroy = elemDestroy;
  vt->isEqual = elemEqual;
  vt->isMajor = elemMajor;
}
ZN_DECLARE_TYPED_OBJECT_CONTAINER(tstElemSeq, znSequenceContainer)
ZN_DEFINE_TYPED_OBJECT_CONTAINER(tstElemSeq, znSequenceContainer, tstElem)

static znSequenceContainer *newSeq() {
  // Only the item constructor is set here. Element size and element constructor stay unset, so
  // each test picks its storage mode by what it sets next.
  auto *c = znSequenceContainer_ctor(nullptr, 1);
  ZN_CALL(static_cast<znContainer *>(c), setItemConstructor, ZN_CTOR_FUNC(znContainerItem));
  return c;
}

TEST(Container, NewSequenceContainerDefaults) {
  znSequenceContainer *c = newSeq();
  EXPECT_EQ(c->itemmanager, c);
  EXPECT_EQ(c->cmpf, nullptr);
  EXPECT_EQ(c->allowdup, 0u);
  EXPECT_EQ(c->elemsize, 0);
  EXPECT_EQ(c->byref, 0u);
  EXPECT_EQ(c->elemctor, nullptr);
  EXPECT_EQ(zn::storageMode(c), zn::StorageMode::Value);
  ZN_CALL(c, setElementConstructor, ZN_CTOR_FUNC(tstElem));
  ZN_CALL(c, setElementSize, 8, 1);
  // An element constructor decides the mode by itself: size 8 with byref 1 would otherwise mean
  // stored pointers.
  EXPECT_EQ(zn::storageMode(c), zn::StorageMode::Object);  // byref ignored
  zn::unRef(c);
}

TEST(Container, ValueModeCopiesAndFreesItsOwnBytes) {
  znSequenceContainer *c = newSeq();
  ZN_CALL(c, setElementSize, (int32_t)sizeof(double), 0);
  double v = 2.5;
  znContainerItem *it = ZN_CALL(c->itemmanager, newItem, &v);
  ASSERT_NE(it->data, &v);
  // The source changes after the item is made. Reading 2.5 afterwards shows that the item holds
  // its own bytes and not a view of v.
  v = 9;
  EXPECT_EQ(*static_cast<double *>(it->data), 2.5);
  // copyItem fills an item that already exists, so the destination is built first.
  znContainerItem *copy = znContainerItem_ctor(nullptr, 1);
  ZN_CALL(static_cast<znContainer *>(c), copyItem, copy, it);
  EXPECT_NE(copy->data, it->data);
  EXPECT_EQ(*static_cast<double *>(copy->data), 2.5);
  // Both items were made by hand and are handed back through deleteItem, which knows the storage
  // mode, before c goes.
  ZN_CALL(static_cast<znContainer *>(c), deleteItem, it);
  ZN_CALL(static_cast<znContainer *>(c), deleteItem, copy);
  zn::unRef(c);
}

TEST(Container, PointerModeKeepsTheCallersPointer) {
  znSequenceContainer *c = newSeq();
  ZN_CALL(c, setElementSize, (int32_t)sizeof(void *), 1);
  int x = 5;
  znContainerItem *it = ZN_CALL(static_cast<znContainer *>(c), newItem, &x);
  EXPECT_EQ(it->data, &x);
  ZN_CALL(static_cast<znContainer *>(c), deleteItem, it);
  // x lives on the stack, so deleteItem must drop the item without touching what its data points
  // at.
  EXPECT_EQ(x, 5);
  zn::unRef(c);
}

TEST(Container, ObjectModeClonesAndReleasesOnce) {
  znSequenceContainer *c = newSeq();
  ZN_CALL(c, setElementConstructor, ZN_CTOR_FUNC(tstElem));
  tstElem *e = tstElem_ctor(nullptr, 1);
  e->v = 17;
  e->refcnt = 3;  // the stored clone still starts with one reference
  znContainerItem *it = ZN_CALL(static_cast<znContainer *>(c), newItem, e);
  auto *stored = static_cast<tstElem *>(it->data);
  ASSERT_NE(stored, e);
  EXPECT_EQ(stored->v, 17);
  EXPECT_EQ(stored->refcnt, 1);

  // copyItem of an item without an element gives none.
  znContainerItem *empty = znContainerItem_ctor(nullptr, 1);
  // An item with no element, the null case for copyItem below.
  empty->data = nullptr;
  znContainerItem *dst = znContainerItem_ctor(nullptr, 1);
  ZN_CALL(static_cast<znContainer *>(c), copyItem, dst, empty);
  EXPECT_EQ(dst->data, nullptr);
  ZN_CALL(static_cast<znContainer *>(c), copyItem, dst, it);
  ASSERT_NE(dst->data, nullptr);
  EXPECT_NE(dst->data, it->data);

  // Zeroed just before the deletes, so the count covers the two stored clones only: one for it,
  // one for dst, giving 2.
  elemDestroyed = 0;
  ZN_CALL(static_cast<znContainer *>(c), deleteItem, it);
  ZN_CALL(static_cast<znContainer *>(c), deleteItem, dst);
  EXPECT_EQ(elemDestroyed, 2);
  zn::unRef(empty);
  // Undoes the 3 set above. With 3, the single unRef below would leave two references and e would
  // not be destroyed.
  e->refcnt = 1;
  zn::unRef(e);
  zn::unRef(c);
}

TEST(Container, CloneManagesItsOwnItems) {
  znSequenceContainer *a = newSeq(), *b = newSeq();
  // Gives a a foreign manager. The clone must point at itself and not inherit b, while a keeps b.
  ZN_CALL(static_cast<znContainer *>(a), setItemManager, b);
  znSequenceContainer *copy = zn::duplicate(a);
  EXPECT_EQ(copy->itemmanager, copy);
  EXPECT_EQ(a->itemmanager, b);
  zn::unRef(copy);
  // a goes before b because its itemmanager still points at b.
  zn::unRef(a);
  zn::unRef(b);
}

TEST(ContainerDeath, ObjectLargerThanTheElementSizeIsRefused) {
  znSequenceContainer *c = newSeq();
  ZN_CALL(c, setElementConstructor, ZN_CTOR_FUNC(znBaseClass));
  ZN_CALL(c, setElementSize, (int32_t)sizeof(znBaseClass), 0);
  // tstElem adds a field to znBaseClass, so the object is larger than the elemsize set from the
  // base class.
  tstElem *e = tstElem_ctor(nullptr, 1);
  // The death test runs the call in a child process, so e and c are intact here and still have to
  // be released.
  EXPECT_DEATH(ZN_CALL(static_cast<znContainer *>(c), newItem, e),
               "zn_assert: znSequenceContainer::newItem - element larger than elemsize");
  zn::unRef(e);
  zn::unRef(c);
}

TEST(ContainerDeath, NewItemWithoutSizeOrConstructorStops) {
  znSequenceContainer *c = newSeq();
  // byref without a size is no usable mode: with elemsize 0 and no element constructor, newItem
  // stops.
  ZN_CALL(c, setElementSize, 0, 1);
  int x;
  EXPECT_DEATH(ZN_CALL(static_cast<znContainer *>(c), newItem, &x),
               "zn_assert: znSequenceContainer::newItem - elemctor or elemsize is 0");
  // The plain sequence container has no getSize of its own; the call ends in the stop for abstract
  // entries, which names the object's class. The bare iterator below does the same for next.
  EXPECT_DEATH(ZN_CALL(static_cast<znContainer *>(c), getSize),
               "virtual function member for class: znSequenceContainer");
  znIterator *i = znIterator_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(i, next), "virtual function member for class: znIterator");
  zn::unRef(i);
  zn::unRef(c);
}

TEST(Container, TypedContainersConfigureAndCompare) {
  tstCharSeq *cs = tstCharSeq_ctor(nullptr, 1);
  EXPECT_EQ(cs->elemsize, 1);
  EXPECT_EQ(cs->byref, 0u);
  EXPECT_EQ(cs->cmpf, tstCharSeq_compare_func);
  char a = -1, b = 1;
  // Read as unsigned, the byte of -1 would be 255 and compare above 1, giving 1 instead of -1.
  EXPECT_EQ(cs->cmpf(&a, &b), -1);  // signed chars
  // The _ptr form takes the values themselves, while the plain form installed as cmpf takes their
  // addresses.
  EXPECT_EQ(tstCharSeq_compare_func_ptr(b, a), 1);

  tstFloatSeq *fs = tstFloatSeq_ctor(nullptr, 1);
  float n = NAN, one = 1.f;
  // A NaN is neither equal to nor greater than anything, so both argument orders give -1. The
  // result is not symmetric, so a NaN has no fixed place in an order built on it.
  EXPECT_EQ(fs->cmpf(&n, &one), -1);
  EXPECT_EQ(fs->cmpf(&one, &n), -1);
  EXPECT_EQ(fs->cmpf(&one, &one), 0);

  tstPtrSeq *ps = tstPtrSeq_ctor(nullptr, 1);
  EXPECT_EQ(ps->elemsize, 8);
  EXPECT_NE(ps->byref, 0u);
  // For stored pointers the _ptr form is installed, because the item's data is the element itself
  // and not the address of one.
  EXPECT_EQ(ps->cmpf, tstPtrSeq_compare_func_ptr);
  // hi has its top bit set. Compared as signed, it would be negative and sort below 0x10. Neither
  // address is dereferenced.
  void *lo = (void *)0x10, *hi = (void *)0x8000000000000000ull;
  EXPECT_EQ(ps->cmpf(hi, lo), 1);  // unsigned 64-bit
  EXPECT_EQ(tstPtrSeq_compare_func(&lo, &hi), -1);

  tstElemSeq *es = tstElemSeq_ctor(nullptr, 1);
  EXPECT_EQ(es->elemsize, (int32_t)sizeof(tstElem));
  EXPECT_NE(es->elemctor, nullptr);
  tstElem *x = tstElem_ctor(nullptr, 1), *y = tstElem_ctor(nullptr, 1);
  x->v = 3;
  y->v = 4;
  // The object compare goes through the elements' own isEqual and isMajor: 3 against 4 gives -1,
  // swapped 1, and 0 once y is 3 too.
  EXPECT_EQ(es->cmpf(x, y), -1);
  EXPECT_EQ(es->cmpf(y, x), 1);
  y->v = 3;
  EXPECT_EQ(es->cmpf(x, y), 0);
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{cs, fs, ps, es, x, y}) zn::unRef(o);
}
