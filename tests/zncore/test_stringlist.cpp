// znStringList holds its own copies.
#include <gtest/gtest.h>

#include "zncore/zncore.h"

// Stores a string in a list, changes the source, and checks that the stored entry keeps its old
// text and that find matches by text, not by pointer.
TEST(StringList, HoldsItsOwnCopies) {
  znStringList *l = znStringList_ctor(nullptr, 1);
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, "first");
  ZN_CALL(static_cast<znList *>(l), pushBack, s);
  ZN_CALL(s, set, "changed");
  auto *stored = static_cast<znString *>(ZN_CALL(static_cast<znList *>(l), getAt, 0));
  ASSERT_NE(stored, s);
  EXPECT_STREQ(ZN_CALL(stored, get), "first");
  ZN_CALL(s, set, "first");
  EXPECT_NE(ZN_CALL(static_cast<znList *>(l), find, s), nullptr);
  zn::unRef(s);
  zn::unRef(l);
}
