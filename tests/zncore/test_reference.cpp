// znReference and znReferenceArray: reference counting through a holder;
// znAllocator and znStdAllocator.
#include <gtest/gtest.h>

#include <cstring>

#include "zncore/zncore.h"

namespace {
// An object with two counts, so that a count of 2 stays alive.
znObject *shared() { return zn::ref(znObject_ctor(nullptr, 1)); }
// Checks that just the two counts from shared() are left, then lowers the count to 1 so that one
// unRef ends the object. A reference that a test leaked or released twice shows up here. ASSERT_EQ
// returns from this helper only, so on a mismatch the object is not released and the calling test
// goes on.
void drop(znObject *o) {
  ASSERT_EQ(o->refcnt, 2);
  o->refcnt = 1;
  zn::unRef(o);
}
}  // namespace

TEST(Reference, HoldsOneCount) {
  znObject *a = shared(), *b = shared();
  znReference *r = znReference_ctor(nullptr, 1);
  EXPECT_EQ(r->ptr, nullptr);
  EXPECT_EQ(ZN_CALL(r, setPtr, a), a);
  // Two counts come from shared() and the third from the holder.
  EXPECT_EQ(a->refcnt, 3);
  EXPECT_EQ(ZN_CALL(r, getPtr), a);
  // The same object again: the count does not move.
  ZN_CALL(r, setPtr, a);
  EXPECT_EQ(a->refcnt, 3);
  // Another object: the first is released, the second referenced.
  EXPECT_EQ(ZN_CALL(r, setPtr, b), b);
  EXPECT_EQ(a->refcnt, 2);
  EXPECT_EQ(b->refcnt, 3);
  // None: released and empty.
  EXPECT_EQ(ZN_CALL(r, setPtr, nullptr), nullptr);
  EXPECT_EQ(b->refcnt, 2);
  EXPECT_EQ(ZN_CALL(r, getPtr), nullptr);
  // Destroying the holder releases what it holds.
  ZN_CALL(r, setPtr, a);
  // The holder still has a at this point, so its destruction must bring a from 3 back to 2.
  zn::unRef(r);
  EXPECT_EQ(a->refcnt, 2);
  drop(a);
  drop(b);
}

TEST(Reference, CloneAddsACount) {
  znObject *a = shared();
  znReference *r = znReference_ctor(nullptr, 1);
  ZN_CALL(r, setPtr, a);
  // The count of a is 2 + 1 for r, and the clone makes it 4. If the clone copied the pointer
  // without referencing, the count would stay at 3 and the two releases below would take back one
  // reference too many.
  znReference *copy = zn::duplicate(r);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ptr, a);
  EXPECT_EQ(a->refcnt, 4);
  zn::unRef(copy);
  EXPECT_EQ(a->refcnt, 3);
  zn::unRef(r);
  EXPECT_EQ(a->refcnt, 2);
  // An empty holder clones to an empty one.
  znReference *empty = znReference_ctor(nullptr, 1);
  znReference *emptyCopy = zn::duplicate(empty);
  EXPECT_EQ(emptyCopy->ptr, nullptr);
  zn::unRef(emptyCopy);
  zn::unRef(empty);
  drop(a);
}

TEST(Reference, ComparesHeldAddresses) {
  znObject *objs[2] = {shared(), shared()};
  // The heap promises no order between two objects, so they are sorted by address first; without
  // this the isLess and isMajor results would depend on the run.
  if ((uintptr_t)objs[0] > (uintptr_t)objs[1]) std::swap(objs[0], objs[1]);
  znReference *lo = znReference_ctor(nullptr, 1), *hi = znReference_ctor(nullptr, 1),
              *lo2 = znReference_ctor(nullptr, 1);
  ZN_CALL(lo, setPtr, objs[0]);
  // lo2 is a different holder of the same object: isEqual gives 1 for lo and lo2 because the held
  // addresses are compared, not those of the holders.
  ZN_CALL(lo2, setPtr, objs[0]);
  ZN_CALL(hi, setPtr, objs[1]);
  EXPECT_EQ(ZN_CALL(lo, isEqual, lo2), 1);
  EXPECT_EQ(ZN_CALL(lo, isEqual, hi), 0);
  EXPECT_EQ(ZN_CALL(lo, isLess, hi), 1);
  EXPECT_EQ(ZN_CALL(hi, isLess, lo), 0);
  EXPECT_EQ(ZN_CALL(hi, isMajor, lo), 1);
  EXPECT_EQ(ZN_CALL(lo, isMajor, lo2), 0);
  EXPECT_EQ(znReferenceArray_compare_func(lo, lo2), 0);
  EXPECT_EQ(znReferenceArray_compare_func(hi, lo), 1);
  EXPECT_EQ(znReferenceArray_compare_func(lo, hi), -1);
  for (znReference *r : {lo, hi, lo2}) zn::unRef(r);
  drop(objs[0]);
  drop(objs[1]);
}

// The array holds its own references: a copy per element, released with it.
TEST(Reference, ArrayElementsHoldCounts) {
  znObject *a = shared(), *b = shared();
  znReferenceArray *arr = znReferenceArray_ctor(nullptr, 1);
  // The elements are whole znReference objects lying in the array's buffer, which is why the array
  // needs a constructor for them and has byref at 0.
  EXPECT_EQ(arr->elemsize, (int32_t)sizeof(znReference));
  EXPECT_NE(arr->elemctor, nullptr);
  EXPECT_EQ(arr->byref, 0u);
  EXPECT_EQ(arr->cmpf, &znReferenceArray_compare_func);

  znReference *r = znReference_ctor(nullptr, 1);
  for (znObject *o : {a, b, a}) {
    ZN_CALL(r, setPtr, o);
    ZN_CALL(arr, pushBack, r);
  }
  // r still holds a after the loop, and emptying it leaves only the array's references: a has 2 +
  // 2 elements = 4, b has 2 + 1 = 3.
  ZN_CALL(r, setPtr, nullptr);
  EXPECT_EQ(a->refcnt, 4);
  EXPECT_EQ(b->refcnt, 3);
  auto *second = static_cast<znReference *>(ZN_CALL(arr, getAt, 1));
  EXPECT_EQ(second->ptr, b);
  EXPECT_EQ(second->refcnt, 1);

  // r itself was never stored; find goes by the held address and returns the array's own element.
  // Once r is empty it matches none of the three elements, as each of them holds an object.
  ZN_CALL(r, setPtr, b);
  EXPECT_EQ(ZN_CALL(arr, find, r), second);
  ZN_CALL(r, setPtr, nullptr);
  EXPECT_EQ(ZN_CALL(arr, find, r), nullptr);

  // Removing index 0 must end that element, which takes a from 4 to 3 and leaves two elements. The
  // resize to 4 then builds indexes 2 and 3 anew.
  ZN_CALL(arr, removeAt, 0);
  EXPECT_EQ(a->refcnt, 3);
  // Fresh elements hold nothing.
  ZN_CALL(arr, resize, 4);
  EXPECT_EQ(static_cast<znReference *>(ZN_CALL(arr, getAt, 3))->ptr, nullptr);
  // The copied array holds b and a once more, so each goes up by one, from 3 to 4.
  znReferenceArray *copy = zn::duplicate(arr);
  EXPECT_EQ(a->refcnt, 4);
  EXPECT_EQ(b->refcnt, 4);
  zn::unRef(copy);
  zn::unRef(arr);
  zn::unRef(r);
  EXPECT_EQ(a->refcnt, 2);
  EXPECT_EQ(b->refcnt, 2);
  drop(a);
  drop(b);
}

TEST(Allocator, StandardAllocation) {
  znStdAllocator *al = znStdAllocator_ctor(nullptr, 1);
  auto *m = static_cast<unsigned char *>(ZN_CALL(al, allocate, 16));
  ASSERT_NE(m, nullptr);
  memset(m, 0x5A, 16);
  // The caller passes the old size as well as the new one. Byte 15 is the last of the old block
  // and must survive the move; writing byte 4095 then uses the new block to its end.
  m = static_cast<unsigned char *>(ZN_CALL(al, reallocate, m, 16, 4096));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m[15], 0x5A);
  m[4095] = 1;
  ZN_CALL(al, deallocate, m, 4096);
  // Zero bytes still give a block that can be released.
  void *z = ZN_CALL(al, allocate, 0);
  EXPECT_NE(z, nullptr);
  // A resize from zero to zero bytes also gives a block, and z must take the result because the
  // old address may no longer be valid.
  z = ZN_CALL(al, reallocate, z, 0, 0);
  EXPECT_NE(z, nullptr);
  ZN_CALL(al, deallocate, z, 0);
  zn::unRef(al);
}

// EXPECT_DEATH runs its statement in a child process, so base and std_ are still intact here
// afterwards and are released at the end.
TEST(AllocatorDeathTest, AbstractEntriesStop) {
  const char *msg = "zn_assert: znOOP -> Error: Trying to call a virtual function member for class: ";
  znAllocator *base = znAllocator_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(base, allocate, 16), std::string(msg) + "znAllocator");
  EXPECT_DEATH(ZN_CALL(base, deallocate, nullptr, 0), std::string(msg) + "znAllocator");
  znStdAllocator *std_ = znStdAllocator_ctor(nullptr, 1);
  // znStdAllocator leaves the reserved entry as it is in the base. The message names the class of
  // the object, znStdAllocator, and not the class that the pointer was cast to.
  EXPECT_DEATH(ZN_CALL(static_cast<znAllocator *>(std_), reserved), std::string(msg) + "znStdAllocator");
  zn::unRef(std_);
  zn::unRef(base);
}
