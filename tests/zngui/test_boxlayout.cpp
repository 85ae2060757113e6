// The box layout: its three sizes, the three regimes of setRect in both
// orientations (single precision, truncation, no clamping), spring insertion
// by index, the spring element along the layout's axis, and the element list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layoutfixture.h"

using namespace zntest;

namespace {

znSize swapped(znSize s) { return znSize{s.h, s.w}; }
znRect swapped(znRect r) { return znRect{r.y, r.x, r.h, r.w}; }

znBoxLayout *box(int32_t orientation, int32_t spacing) {
  znBoxLayout *b = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(b, setOrientation, orientation);
  ZN_CALL(base(b), setSpacing, spacing);
  return b;
}

const Sizes E1{{10, 5}, {50, 20}, {100, 20}};
const Sizes E2{{20, 5}, {30, 10}, {60, 10}};

// Element sizes and expected rects as for a horizontal layout; the vertical
// run swaps both.
struct Case {
  const char *what;
  int32_t spacing;
  std::vector<Sizes> elements;
  znRect rect;
  std::vector<znRect> want;
};

const Case cases[] = {
    {"below the minimum overflows", 2, {E1, E2}, {0, 0, 20, 40}, {{0, 0, 10, 40}, {12, 0, 20, 40}}},
    {"at the minimum", 2, {E1, E2}, {0, 0, 32, 40}, {{0, 0, 10, 40}, {12, 0, 20, 40}}},
    {"just above the minimum", 2, {E1, E2}, {0, 0, 33, 40}, {{0, 0, 10, 40}, {12, 0, 20, 40}}},
    {"half way to preferred", 2, {E1, E2}, {0, 0, 57, 40}, {{0, 0, 30, 40}, {32, 0, 25, 40}}},
    {"at preferred", 2, {E1, E2}, {0, 0, 82, 40}, {{0, 0, 50, 40}, {52, 0, 30, 40}}},
    {"just above preferred", 2, {E1, E2}, {0, 0, 83, 40}, {{0, 0, 50, 40}, {52, 0, 30, 40}}},
    {"half way to maximum", 2, {E1, E2}, {0, 0, 122, 40}, {{0, 0, 75, 40}, {77, 0, 45, 40}}},
    {"at maximum", 2, {E1, E2}, {0, 0, 162, 40}, {{0, 0, 100, 40}, {102, 0, 60, 40}}},
    {"t = 2 past the maximum", 2, {E1, E2}, {0, 0, 242, 40}, {{0, 0, 150, 40}, {152, 0, 90, 40}}},
    {"offset rect", 2, {E1, E2}, {5, 7, 57, 40}, {{5, 7, 30, 40}, {37, 7, 25, 40}}},
    {"truncation leaves the end empty", 0,
     {{{0, 0}, {10, 0}, {10, 0}}, {{0, 0}, {10, 0}, {10, 0}}, {{0, 0}, {10, 0}, {10, 0}}},
     {0, 0, 20, 9}, {{0, 0, 6, 9}, {6, 0, 6, 9}, {12, 0, 6, 9}}},
    // t = 0.59090906f: 22 * t is 12.999999 in single precision (13 in double).
    {"single-precision step", 0, {{{0, 0}, {22, 0}, {22, 0}}, {{0, 0}, {22, 0}, {22, 0}}},
     {0, 0, 26, 3}, {{0, 0, 12, 3}, {12, 0, 12, 3}}},
    // t = 0.45f: 20 * t + 10 is 19 in single precision (18.9999998 in double).
    {"single-precision multiply and add", 2, {{{10, 1}, {30, 1}, {30, 1}}, {{10, 1}, {30, 1}, {30, 1}}},
     {0, 0, 40, 4}, {{0, 0, 19, 4}, {21, 0, 19, 4}}},
    {"a maximum below preferred shrinks", 0, {{{10, 1}, {50, 1}, {30, 1}}, {{0, 1}, {0, 1}, {100, 1}}},
     {0, 0, 90, 4}, {{0, 0, 40, 4}, {40, 0, 50, 4}}},
    {"maximum equal to preferred divides by one", 0, {{{10, 1}, {50, 1}, {50, 1}}},
     {0, 0, 70, 4}, {{0, 0, 50, 4}}},
    {"a stretch takes the free space", 2,
     {{{50, 8}, {80, 8}, {80, 8}}, {{0, 0}, {65535, 0}, {65535, 0}}},
     {0, 0, 300, 40}, {{0, 0, 50, 40}, {52, 0, 247, 40}}},
};

}  // namespace

TEST(BoxLayout, SizesSumTheMainAxisAndTakeTheLargestCross) {
  struct Row {
    int32_t orientation;
    const char *want;
  } rows[] = {{0, "(32, 5) (82, 20) (162, 20)"}, {1, "(20, 12) (50, 32) (100, 32)"}};
  for (const Row &r : rows) {
    znBoxLayout *b = box(r.orientation, 2);
    ZN_CALL(base(b), addElement, fixed(E1));
    ZN_CALL(base(b), addElement, fixed(E2));
    EXPECT_EQ(sizes(b), r.want) << r.orientation;
    zn::unRef(b);
  }
  znBoxLayout *empty = box(0, 2);
  EXPECT_EQ(sizes(empty), "(0, 0) (0, 0) (0, 0)");
  znRect r{0, 0, 100, 100};
  ZN_CALL(empty, setRect, &r);
  zn::unRef(empty);
}

// Every element's rect after one setRect, in both orientations.
TEST(BoxLayout, PlacesEveryElementInBothOrientations) {
  for (int32_t orientation : {0, 1}) {
    for (const Case &c : cases) {
      znBoxLayout *b = box(orientation, c.spacing);
      std::vector<tstLayout *> els;
      for (Sizes s : c.elements) {
        if (orientation) s = Sizes{swapped(s.min), swapped(s.pref), swapped(s.max)};
        els.push_back(fixed(s));
        ZN_CALL(base(b), addElement, els.back());
      }
      znRect rect = orientation ? swapped(c.rect) : c.rect;
      ZN_CALL(b, setRect, &rect);
      for (size_t i = 0; i < els.size(); i++) {
        znRect want = orientation ? swapped(c.want[i]) : c.want[i];
        EXPECT_EQ(str(els[i]->placed), str(want))
            << c.what << ", element " << i << ", orientation " << orientation;
        EXPECT_EQ(els[i]->placements, 1);
      }
      zn::unRef(b);
    }
  }
}

// A real stretch behind an element leaves the element at its minimum.
TEST(BoxLayout, StretchKeepsOtherElementsNearTheirMinimum) {
  znBoxLayout *b = box(0, 2);
  tstLayout *e = fixed({{50, 8}, {80, 8}, {80, 8}});
  ZN_CALL(base(b), addElement, e);
  ZN_CALL(b, insertStretch, 0, -1);
  tstLayout *tail = fixed({{0, 0}, {0, 0}, {0, 0}});
  ZN_CALL(base(b), addElement, tail);
  znRect r{0, 0, 300, 40};
  ZN_CALL(b, setRect, &r);
  EXPECT_EQ(str(e->placed), "(0, 0, 50, 40)");
  // t = 246 / 65565: the stretch gets 245, the tail starts behind it.
  EXPECT_EQ(str(tail->placed), "(299, 0, 0, 40)");
  zn::unRef(b);
}

// -1, an empty list or an index past the end appends; an index names the
// position the spring takes; any other negative index inserts nothing.
TEST(BoxLayout, InsertSpringByIndex) {
  struct Row {
    int filled;
    int32_t index;
    const char *want;
  } rows[] = {{1, -1, "A B S"}, {1, 0, "S A B"}, {1, 1, "A S B"}, {1, 2, "A B S"},
              {1, 7, "A B S"},  {1, -2, "A B"},  {0, 3, "S"},     {0, -5, "S"},
              {0, 0, "S"}};
  for (const Row &r : rows) {
    znBoxLayout *b = box(0, 2);
    tstLayout *a = fixed({}), *bb = fixed({});
    if (r.filled) {
      ZN_CALL(base(b), addElement, a);
      ZN_CALL(base(b), addElement, bb);
    }
    ZN_CALL(b, insertSpring, 4, 9, r.index);
    std::string order;
    for (uint32_t i = 0; i < ZN_CALL(base(b), getCount); i++) {
      znLayoutElement *e = ZN_CALL(base(b), getElementAt, i);
      if (!order.empty()) order += " ";
      if (e == a) order += "A";
      else if (e == bb) order += "B";
      else if (auto *s = zn::as<znSpringElement>(e)) {
        order += "S";
        EXPECT_EQ(s->parentlayout, b);
        EXPECT_EQ(s->minsize, 4);
        EXPECT_EQ(s->maxsize, 9);
      }
    }
    EXPECT_EQ(order, r.want) << r.index;
    if (!r.filled) {
      zn::unRef(a);
      zn::unRef(bb);
    }
    zn::unRef(b);
  }
}

// The springs the box layout makes lie along its axis, read through its
// getOrientation at every query.
TEST(SpringElement, SizesFollowTheBoxOrientation) {
  znBoxLayout *b = box(0, 2);
  ZN_CALL(b, insertSpacing, 20, -1);
  ZN_CALL(b, insertStretch, 1, -1);
  ZN_CALL(b, insertStretch, 0, -1);
  znLayoutElement *spacing = ZN_CALL(base(b), getElementAt, 0);
  znLayoutElement *stretch = ZN_CALL(base(b), getElementAt, 1);
  znLayoutElement *free = ZN_CALL(base(b), getElementAt, 2);
  EXPECT_EQ(sizes(spacing), "(20, 0) (20, 0) (20, 0)");
  EXPECT_EQ(sizes(stretch), "(1, 0) (65535, 0) (65535, 0)");
  EXPECT_EQ(sizes(free), "(0, 0) (65535, 0) (65535, 0)");
  ZN_CALL(b, setOrientation, 1);
  EXPECT_EQ(sizes(spacing), "(0, 20) (0, 20) (0, 20)");
  EXPECT_EQ(sizes(free), "(0, 0) (0, 65535) (0, 65535)");
  ZN_CALL(b, setOrientation, 2);  // any other value is vertical
  EXPECT_EQ(sizes(stretch), "(0, 1) (0, 65535) (0, 65535)");
  EXPECT_EQ(sizes(b), "(0, 25) (0, 131094) (0, 131094)");
  zn::unRef(b);

  znBoxLayout *v = box(1, 2);
  ZN_CALL(v, insertSpacing, 8, -1);
  EXPECT_EQ(sizes(ZN_CALL(base(v), getElementAt, 0)), "(0, 8) (0, 8) (0, 8)");
  zn::unRef(v);
}

TEST(BoxLayout, ElementList) {
  znBoxLayout *b = box(0, 2);
  tstLayout *a = fixed({}), *c = fixed({});
  ZN_CALL(base(b), addElement, a);
  ZN_CALL(b, insertSpacing, 3, -1);
  ZN_CALL(base(b), addElement, c);
  EXPECT_EQ(ZN_CALL(base(b), getCount), 3u);  // springs count
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 2), c);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 3), nullptr);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 0xffffffffu), nullptr);
  EXPECT_EQ(ZN_CALL(base(b), removeElementAt, 3), nullptr);
  EXPECT_EQ(ZN_CALL(base(b), removeElementAt, 0xffffffffu), nullptr);
  // The removed element comes with the layout's reference.
  EXPECT_EQ(ZN_CALL(base(b), removeElementAt, 0), a);
  EXPECT_EQ(ZN_CALL(base(b), getCount), 2u);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 1), c);
  EXPECT_EQ(a->refcnt, 1);
  zn::unRef(a);
  expectReleasedWith(b, c);
}

// Neither the orientation nor the element list marks the widget; the next
// re-layout takes the new orientation.
TEST(BoxLayout, OrientationAndInsertionsDoNotInvalidate) {
  znBoxLayout *b = box(0, 0);
  znWidget *w = host(b, 100, 40);
  znWidget *x = sizedWidget({10, 10}, {50, 20});
  znWidget *y = sizedWidget({10, 10}, {50, 20});
  ZN_CALL(base(b), addWidget, x);
  ZN_CALL(base(b), addWidget, y);
  settle(w);
  EXPECT_EQ(str(rectOf(y)), "(50, 0, 50, 40)");
  ZN_CALL(b, setOrientation, 1);
  ZN_CALL(b, insertSpacing, 5, 0);
  ZN_CALL(b, insertStretch, 0, -1);
  ZN_CALL(base(b), addElement, fixed({}));
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(y)), "(50, 0, 50, 40)");
  ZN_CALL(w, invalidate);
  ZN_CALL(w, validate);
  // Vertical: 5 + 10 + 10 + 0 + 0 = 25 at minimum; 40 lies just above it.
  EXPECT_EQ(str(rectOf(x)), "(0, 5, 100, 10)");
  EXPECT_EQ(str(rectOf(y)), "(0, 15, 100, 10)");
  zn::unRef(w);
}

// A removed widget element leaves its widget where it was, a child of the
// layout's widget, until the element goes.
TEST(BoxLayout, RemovedWidgetStaysAChild) {
  znBoxLayout *b = box(0, 2);
  znWidget *w = host(b, 100, 40);
  znWidget *x = sizedWidget({10, 10}, {50, 20});
  ZN_CALL(base(b), addWidget, x);
  settle(w);
  znLayoutElement *e = ZN_CALL(base(b), removeElementAt, 0);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  EXPECT_EQ(x->parent, w);
  EXPECT_EQ(str(rectOf(x)), "(0, 0, 50, 40)");
  zn::unRef(e);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(w), getChildCount), 0);
  zn::unRef(w);
}

TEST(BoxLayoutDeathTest, GetRectIsAbstract) {
  znBoxLayout *b = box(0, 2);
  EXPECT_DEATH(ZN_CALL(b, getRect),
               "znOOP -> Error: Trying to call a virtual function member for class: znBoxLayout");
  zn::unRef(b);
}

TEST(BoxLayout, MethodTableAndRegistration) {
  EXPECT_EQ(offsetof(znBoxLayout_VT, setOrientation), (37 + 5 + 13) * sizeof(void *));
  EXPECT_EQ(offsetof(znBoxLayout_VT, insertStretch), (37 + 5 + 13 + 4) * sizeof(void *));
  EXPECT_EQ(offsetof(znBorderLayout_VT, addWidgetAtPos), (37 + 5 + 13) * sizeof(void *));
  EXPECT_EQ(offsetof(znBorderLayout_VT, addElementAtPos), (37 + 5 + 13 + 1) * sizeof(void *));
  EXPECT_EQ(sizeof(znFlowLayout_VT), sizeof(znLayout_VT));
  for (const char *name : {"znBorderLayout", "znBoxLayout", "znFlowLayout"}) {
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
    std::string k = name;
    expectExports("zngui", {(k + "InitTable").c_str(), (k + "Class_Instance").c_str(),
                            (k + "Version").c_str(), (k + "ClassName").c_str(),
                            (k + "IsClass").c_str(), (k + "IsClassOf").c_str(),
                            (k + "Allocator").c_str(), (k + "_newop").c_str(),
                            (k + "_ctor").c_str()});
  }
  // A new layout is horizontal and empty with the framework's defaults.
  znBoxLayout *b = znBoxLayout_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(b, getOrientation), 0);
  EXPECT_EQ(ZN_CALL(base(b), getCount), 0u);
  EXPECT_EQ(ZN_CALL(base(b), getSpacing), 2);
  EXPECT_EQ(ZN_CALL(base(b), getMargin), 0);
  zn::unRef(b);
}
