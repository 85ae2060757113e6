// The border layout: its sizes, the placing of edge and centre elements
// (stacking, spacing, offsets, overflow), positions outside 0-4, edge
// elements without a rect, and the entry list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layoutfixture.h"

using namespace zntest;

namespace {

enum { L = 0, T = 1, B = 2, R = 3, C = 4 };

Sizes pref(int32_t w, int32_t h, znSize min = {0, 0}) { return Sizes{min, {w, h}, {900, 900}}; }

struct Entry {
  int32_t position;
  Sizes sizes;
  const char *want;  // the rect placed, "-" when never placed
};

const Entry top{T, pref(100, 30, {5, 3}), ""}, bottom{B, pref(100, 20, {5, 2}), ""},
    left{L, pref(40, 10, {4, 1}), ""}, right{R, pref(50, 10, {5, 1}), ""},
    centre{C, pref(10, 10, {1, 1}), ""};

Entry at(Entry e, const char *want) {
  e.want = want;
  return e;
}

struct Case {
  const char *what;
  znRect rect;
  std::vector<Entry> entries;
};

const Case cases[] = {
    {"five positions", {0, 0, 400, 300},
     {at(top, "(0, 0, 400, 30)"), at(bottom, "(0, 280, 400, 20)"), at(left, "(0, 32, 40, 246)"),
      at(right, "(350, 32, 50, 246)"), at(centre, "(42, 32, 306, 246)")}},
    {"offset rect", {10, 20, 400, 300},
     {at(top, "(10, 20, 400, 30)"), at(bottom, "(10, 300, 400, 20)"),
      at(left, "(10, 52, 40, 246)"), at(right, "(360, 52, 50, 246)"),
      at(centre, "(52, 52, 306, 246)")}},
    {"a second top element", {0, 0, 400, 300},
     {at(top, "(0, 0, 400, 30)"), {T, pref(100, 10), "(0, 32, 400, 10)"},
      at(bottom, "(0, 280, 400, 20)"), at(left, "(0, 44, 40, 234)"),
      at(right, "(350, 44, 50, 234)"), at(centre, "(42, 44, 306, 234)")}},
    {"edges stack inward", {0, 0, 400, 300},
     {at(left, "(0, 0, 40, 266)"), {L, pref(20, 5), "(42, 0, 20, 266)"},
      at(right, "(350, 0, 50, 266)"), {R, pref(30, 5), "(318, 0, 30, 266)"},
      at(bottom, "(0, 280, 400, 20)"), {B, pref(100, 10), "(0, 268, 400, 10)"},
      at(centre, "(64, 0, 252, 266)")}},
    {"only the last centre", {0, 0, 400, 300},
     {at(centre, "-"), at(top, "(0, 0, 400, 30)"), {C, pref(7, 7), "(0, 32, 400, 268)"}}},
    {"positions outside 0-4", {0, 0, 400, 300},
     {{7, pref(10, 10), "-"}, {-1, pref(10, 10), "-"}, at(left, "(0, 0, 40, 300)")}},
    {"edges larger than the rect", {0, 0, 100, 40},
     {at(top, "(0, 0, 100, 30)"), at(bottom, "(0, 20, 100, 20)"), at(left, "(0, 32, 40, -14)"),
      at(right, "(50, 32, 50, -14)"), at(centre, "(42, 32, 6, -14)")}},
};

znBorderLayout *border(const std::vector<Entry> &entries, std::vector<tstLayout *> *out) {
  znBorderLayout *b = znBorderLayout_ctor(nullptr, 1);
  for (const Entry &e : entries) {
    tstLayout *el = fixed(e.sizes);
    if (out) out->push_back(el);
    ZN_CALL(b, addElementAtPos, el, e.position);
  }
  return b;
}

}  // namespace

// Preferred and maximum are the same sums; positions outside 0-4 count
// nothing; every centre entry counts, though only the last is placed.
TEST(BorderLayout, Sizes) {
  struct Row {
    std::vector<Entry> entries;
    const char *want;
  } rows[] = {
      {{top, bottom, left, right, centre}, "(10, 6) (100, 60) (100, 60)"},
      {{top, bottom, left, right, centre, {7, pref(500, 500, {500, 500}), ""}},
       "(10, 6) (100, 60) (100, 60)"},
      {{centre, centre}, "(2, 2) (20, 20) (20, 20)"},
      {{}, "(0, 0) (0, 0) (0, 0)"},
  };
  for (const Row &r : rows) {
    znBorderLayout *b = border(r.entries, nullptr);
    ZN_CALL(base(b), setSpacing, 9);  // not part of the sizes
    EXPECT_EQ(sizes(b), r.want);
    zn::unRef(b);
  }
}

// Every element's rect after one setRect.
TEST(BorderLayout, PlacesEdgesAndCentre) {
  for (const Case &c : cases) {
    std::vector<tstLayout *> els;
    znBorderLayout *b = border(c.entries, &els);
    ZN_CALL(b, setRect, &c.rect);
    for (size_t i = 0; i < els.size(); i++) {
      std::string got = els[i]->placements ? str(els[i]->placed) : "-";
      EXPECT_EQ(got, c.entries[i].want) << c.what << ", entry " << i;
    }
    zn::unRef(b);
  }
}

// A flow layout answers an empty rect: as an edge element it advances the
// band by the spacing alone, and it places its own elements.
TEST(BorderLayout, FlowLayoutAsEdgeElement) {
  znBorderLayout *b = znBorderLayout_ctor(nullptr, 1);
  znFlowLayout *flow = znFlowLayout_ctor(nullptr, 1);
  tstLayout *item = fixed({{10, 10}, {30, 12}, {30, 12}});
  ZN_CALL(base(flow), addElement, item);
  tstLayout *middle = fixed(pref(5, 5));
  ZN_CALL(b, addElementAtPos, flow, T);
  ZN_CALL(b, addElementAtPos, middle, C);
  znRect r{0, 0, 400, 300};
  ZN_CALL(b, setRect, &r);
  EXPECT_EQ(str(item->placed), "(0, 0, 30, 12)");
  EXPECT_EQ(str(middle->placed), "(0, 2, 400, 298)");
  zn::unRef(b);
}

TEST(BorderLayoutDeathTest, BoxOrBorderLayoutAsEdgeElementStops) {
  struct Row {
    znCtorFunc ctor;
    const char *message;
  } rows[] = {
      {ZN_CTOR_FUNC(znBoxLayout), "Trying to call a virtual function member for class: znBoxLayout"},
      {ZN_CTOR_FUNC(znBorderLayout),
       "Trying to call a virtual function member for class: znBorderLayout"},
  };
  for (const Row &k : rows) {
    for (int32_t position : {L, T, B, R}) {
      znBorderLayout *b = znBorderLayout_ctor(nullptr, 1);
      ZN_CALL(b, addElementAtPos, static_cast<znLayoutElement *>(k.ctor(nullptr, 1)), position);
      znRect r{0, 0, 100, 100};
      EXPECT_DEATH(ZN_CALL(b, setRect, &r), k.message) << position;
      zn::unRef(b);
    }
  }
}

TEST(BorderLayout, EntryList) {
  znBorderLayout *b = znBorderLayout_ctor(nullptr, 1);
  tstLayout *a = fixed(pref(40, 10)), *stray = fixed(pref(10, 10)), *c = fixed(pref(10, 10));
  ZN_CALL(base(b), addElement, a);  // to the left
  ZN_CALL(b, addElementAtPos, stray, 7);
  ZN_CALL(b, addElementAtPos, c, C);
  EXPECT_EQ(ZN_CALL(base(b), getCount), 3u);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 1), stray);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 3), nullptr);
  EXPECT_EQ(ZN_CALL(base(b), removeElementAt, 3), nullptr);
  znRect r{0, 0, 100, 50};
  ZN_CALL(b, setRect, &r);
  EXPECT_EQ(str(a->placed), "(0, 0, 40, 50)");
  EXPECT_EQ(str(c->placed), "(42, 0, 58, 50)");
  // The removed element comes with the layout's reference.
  EXPECT_EQ(ZN_CALL(base(b), removeElementAt, 0), a);
  EXPECT_EQ(ZN_CALL(base(b), getCount), 2u);
  EXPECT_EQ(ZN_CALL(base(b), getElementAt, 0), stray);
  zn::unRef(a);
  // The stray element, never placed, is released with the layout.
  EXPECT_EQ(stray->placements, 0);
  expectReleasedWith(b, stray);
}

// addWidgetAtPos parents the widget without marking the layout's widget;
// addWidget puts the widget at the left and marks it.
TEST(BorderLayout, AddWidgetAtPosDoesNotInvalidate) {
  znBorderLayout *b = znBorderLayout_ctor(nullptr, 1);
  znWidget *w = host(b, 200, 100);
  settle(w);
  znWidget *t = sizedWidget({1, 1}, {500, 20});
  ZN_CALL(b, addWidgetAtPos, t, T);
  EXPECT_EQ(t->parent, w);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(t)), "(0, 0, 0, 0)");
  znWidget *l = sizedWidget({1, 1}, {30, 500});
  ZN_CALL(base(b), addWidget, l);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(t)), "(0, 0, 200, 20)");
  EXPECT_EQ(str(rectOf(l)), "(0, 22, 30, 78)");
  zn::unRef(w);
}
