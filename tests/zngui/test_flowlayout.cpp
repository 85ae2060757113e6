// The flow layout: rows filled left to right and wrapped at the right edge,
// its sizes (the largest element plus the margin once), and its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layoutfixture.h"

using namespace zntest;

namespace {

struct Case {
  const char *what;
  znRect rect;
  std::vector<znSize> preferred;
  // One rectangle per preferred size, in the same order; the checking loop indexes this by
  // element, so a shorter list would be read past its end.
  std::vector<const char *> want;
};

// Neighbours and rows are 2 apart. In the first case the third element would span 84 to 124, past
// 100, so it starts a row at 30 + 2 = 32, below the tallest element. Ending exactly on the edge
// fits: 52 + 48 = 100. Wrapping needs a row height above 0, so a too wide first element stays
// where it is.
const Case cases[] = {
    {"wraps into rows", {0, 0, 100, 200}, {{40, 20}, {40, 30}, {40, 10}, {10, 10}},
     {"(0, 0, 40, 20)", "(42, 0, 40, 30)", "(0, 32, 40, 10)", "(42, 32, 10, 10)"}},
    {"the right edge still fits", {0, 0, 100, 200}, {{50, 10}, {48, 10}, {1, 10}},
     {"(0, 0, 50, 10)", "(52, 0, 48, 10)", "(0, 12, 1, 10)"}},
    {"a wide first element overflows", {0, 0, 100, 200}, {{150, 10}, {10, 10}},
     {"(0, 0, 150, 10)", "(0, 12, 10, 10)"}},
    {"offset rect", {10, 5, 100, 200}, {{40, 20}, {40, 30}, {40, 10}, {10, 10}},
     {"(10, 5, 40, 20)", "(52, 5, 40, 30)", "(10, 37, 40, 10)", "(52, 37, 10, 10)"}},
    {"a row of height 0 never wraps", {0, 0, 100, 200}, {{60, 0}, {60, 0}, {60, 10}, {10, 10}},
     {"(0, 0, 60, 0)", "(62, 0, 60, 0)", "(124, 0, 60, 10)", "(0, 12, 10, 10)"}},
    {"rows below the rect", {0, 0, 50, 15}, {{40, 10}, {40, 10}, {40, 10}},
     {"(0, 0, 40, 10)", "(0, 12, 40, 10)", "(0, 24, 40, 10)"}},
};

}  // namespace

TEST(FlowLayout, PlacesRowsAtPreferredSizes) {
  for (const Case &c : cases) {
    znFlowLayout *f = znFlowLayout_ctor(nullptr, 1);
    ZN_CALL(base(f), setMargin, 7);  // not part of the placing
    std::vector<tstLayout *> els;
    for (znSize p : c.preferred) {
      // Minimum, preferred and a third size all differ, so placing by the wrong one changes the
      // rectangle.
      els.push_back(fixed({{1, 1}, p, {2, 2}}));
      ZN_CALL(base(f), addElement, els.back());
    }
    ZN_CALL(f, setRect, &c.rect);
    for (size_t i = 0; i < els.size(); i++)
      EXPECT_EQ(str(els[i]->placed), c.want[i]) << c.what << ", element " << i;
    zn::unRef(f);
  }
}

// The largest minimum per axis plus the margin once, whatever the rows.
TEST(FlowLayout, Sizes) {
  // With margin 4 the widest 30 and the tallest 21 come from different elements and give (34, 25).
  // Negative minimums count as 0.
  struct Row {
    int32_t margin;
    std::vector<znSize> minimum;
    const char *want;
  } rows[] = {
      {0, {{21, 21}, {30, 10}}, "(30, 21) (30, 21) (0, 0)"},
      {4, {{21, 21}, {30, 10}}, "(34, 25) (34, 25) (0, 0)"},
      {3, {}, "(3, 3) (3, 3) (0, 0)"},
      {0, {{-5, -5}}, "(0, 0) (0, 0) (0, 0)"},
  };
  for (const Row &r : rows) {
    znFlowLayout *f = znFlowLayout_ctor(nullptr, 1);
    ZN_CALL(base(f), setMargin, r.margin);
    // The larger 90 and 99 would show up in the result if anything but the minimum were used.
    for (znSize m : r.minimum) ZN_CALL(base(f), addElement, fixed({m, {90, 90}, {99, 99}}));
    EXPECT_EQ(sizes(f), r.want);
    EXPECT_EQ(str(ZN_CALL(f, getRect)), "(0, 0, 0, 0)");
    zn::unRef(f);
  }
}

TEST(FlowLayout, ElementList) {
  znFlowLayout *f = znFlowLayout_ctor(nullptr, 1);
  tstLayout *a = fixed({}), *b = fixed({});
  ZN_CALL(base(f), addElement, a);
  ZN_CALL(base(f), addElement, b);
  EXPECT_EQ(ZN_CALL(base(f), getCount), 2u);
  EXPECT_EQ(ZN_CALL(base(f), getElementAt, 1), b);
  EXPECT_EQ(ZN_CALL(base(f), getElementAt, 2), nullptr);
  // An index equal to the count removes nothing; removing index 0 then moves b down to it.
  EXPECT_EQ(ZN_CALL(base(f), removeElementAt, 2), nullptr);
  EXPECT_EQ(ZN_CALL(base(f), removeElementAt, 0), a);
  EXPECT_EQ(ZN_CALL(base(f), getElementAt, 0), b);
  // Removal leaves the element's reference with the caller, while b still belongs to the layout.
  zn::unRef(a);
  expectReleasedWith(f, b);
}
