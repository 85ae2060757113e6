// znLink and znLinkArray: ids that survive streams, pointers that do not.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

// Follows a link's two fields through cloning, streaming and storage in an array. The id goes
// through clone and through binary and text files, while ptr stays with the object it was set on.
// The array stores clones, so it shows the same split, and its lookup needs comparisons that the
// link class does not supply. Objects made by a _ctor call or by zn::duplicate are given back with
// zn::unRef, and a written file is released before its contents are checked.
TEST(Link, IdTravelsPointerDoesNot) {
  znLink *l = znLink_ctor(nullptr, 1);
  EXPECT_EQ(l->id, -1);
  EXPECT_EQ(l->ptr, nullptr);
  int target = 0;
  l->ptr = &target;
  l->id = 42;
  znLink *copy = zn::duplicate(l);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->id, 42);
  EXPECT_EQ(copy->ptr, nullptr);
  zn::unRef(copy);

  std::string dir = zntest::freshDir("links");
  for (bool text : {false, true}) {
    std::string path = dir + (text ? "/l.txt" : "/l.bin");
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
    EXPECT_EQ(ZN_CALL(l, write, f), 1);
    zn::unRef(f);
    // 42 is 0x2a, stored in the binary file as a 32-bit little-endian integer. The length 4 is
    // passed because a plain C string would end at the first zero byte.
    EXPECT_EQ(zntest::readFile(path), text ? std::string("42\n") : std::string("\x2a\0\0\0", 4));
    f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
    znLink *back = znLink_ctor(nullptr, 1);
    back->ptr = &target;
    EXPECT_EQ(ZN_CALL(back, read, f), 1);
    EXPECT_EQ(back->id, 42);
    EXPECT_EQ(back->ptr, &target);  // reading leaves the pointer alone
    EXPECT_EQ(ZN_CALL(back, read, f), 0);  // nothing left
    zn::unRef(back);
    zn::unRef(f);
  }
  zn::unRef(l);
}

TEST(Link, ArrayHoldsLinkObjects) {
  znLinkArray *arr = znLinkArray_ctor(nullptr, 1);
  EXPECT_EQ(arr->elemsize, (int32_t)sizeof(znLink));
  EXPECT_EQ(arr->byref, 0u);
  EXPECT_EQ(arr->cmpf, &znLinkArray_compare_func);
  ZN_CALL(arr, setSize, 2);
  auto *first = static_cast<znLink *>(ZN_CALL(arr, getAt, 0));
  EXPECT_STREQ(zn::className(first), "znLink");
  EXPECT_EQ(first->id, -1);
  znLink *l = znLink_ctor(nullptr, 1);
  l->id = 7;
  // A non-null ptr lets the check below tell a dropped pointer from one that was merely unset.
  l->ptr = l;
  ZN_CALL(arr, pushBack, l);
  auto *last = static_cast<znLink *>(ZN_CALL(arr, getBack));
  EXPECT_EQ(last->id, 7);
  EXPECT_EQ(last->ptr, nullptr);  // stored by clone
  zn::unRef(l);
  zn::unRef(arr);
}

TEST(LinkDeathTest, FindNeedsTheAbstractComparisons) {
  znLinkArray *arr = znLinkArray_ctor(nullptr, 1);
  znLink *l = znLink_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(arr, find, l), nullptr);  // nothing to compare
  ZN_CALL(arr, pushBack, l);
  // The death statement runs in a child process, so arr and l are unchanged here. One stored
  // element is enough to force a comparison.
  EXPECT_DEATH(ZN_CALL(arr, find, l),
               "zn_assert: znOOP -> Error: Trying to call a virtual function member for class: znLink");
  // Sorting with the caller's compare function is unaffected.
  ZN_CALL(arr, pushBack, l);
  ZN_CALL(arr, sort, [](const void *a, const void *b) {
    return static_cast<const znLink *>(a)->id - static_cast<const znLink *>(b)->id;
  });
  EXPECT_EQ(arr->size, 2);
  zn::unRef(l);
  zn::unRef(arr);
}
