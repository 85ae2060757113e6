// Layouts in widget trees: nested layouts laid out again after the parent
// widget is resized, a widget added later placed only at the next
// validation, and widgets with layouts of their own inside a layout.
#include <gtest/gtest.h>

#include <string>

#include "layoutfixture.h"

using namespace zntest;

namespace {

void resize(znWidget *w, int32_t width, int32_t height) { ZN_CALL(w, setSize, znSize{width, height}); }

}  // namespace

// A box in the centre of a border layout: one validation after the resize
// places the box's widgets in the new centre; a widget added to the box waits
// for the next validation.
TEST(LayoutNest, BoxInBorderCentre) {
  znBorderLayout *border = znBorderLayout_ctor(nullptr, 1);
  znWidget *w = host(border, 400, 300);
  znWidget *top = sizedWidget({1, 1}, {500, 30});
  ZN_CALL(border, addWidgetAtPos, top, 1);
  znBoxLayout *box = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(border, addElementAtPos, box, 4);
  ZN_CALL(base(box), setParentWidget, w);
  znWidget *a = sizedWidget({10, 10}, {100, 100});
  znWidget *b = sizedWidget({20, 10}, {60, 100});
  ZN_CALL(base(box), addWidget, a);
  ZN_CALL(base(box), addWidget, b);
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(top)), "(0, 0, 400, 30)");
  EXPECT_EQ(str(rectOf(a)), "(0, 32, 100, 268)");
  EXPECT_EQ(str(rectOf(b)), "(102, 32, 60, 268)");

  resize(w, 100, 150);
  EXPECT_EQ(str(rectOf(a)), "(0, 32, 100, 268)");
  ZN_CALL(w, validate);
  // t = 68 / 130 between the minimum (32) and preferred (162) widths.
  EXPECT_EQ(str(rectOf(top)), "(0, 0, 100, 30)");
  EXPECT_EQ(str(rectOf(a)), "(0, 32, 57, 118)");
  EXPECT_EQ(str(rectOf(b)), "(59, 32, 40, 118)");

  settle(w);
  znWidget *n = sizedWidget({10, 10}, {20, 100});
  ZN_CALL(base(box), addWidget, n);
  EXPECT_EQ(n->parent, w);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  EXPECT_EQ(str(rectOf(n)), "(0, 0, 0, 0)");
  EXPECT_EQ(str(rectOf(a)), "(0, 32, 57, 118)");
  ZN_CALL(w, validate);
  // t = 56 / 140 = 0.4.
  EXPECT_EQ(str(rectOf(a)), "(0, 32, 46, 118)");
  EXPECT_EQ(str(rectOf(b)), "(48, 32, 36, 118)");
  EXPECT_EQ(str(rectOf(n)), "(86, 32, 14, 118)");
  zn::unRef(w);
}

// A flow layout in a vertical box rewraps its widgets when the parent
// narrows. Its maximum (0, 0) puts the box past preferred with a negative
// step, so the flow grows to take the free height.
TEST(LayoutNest, FlowInBox) {
  znBoxLayout *box = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(box, setOrientation, 1);
  znWidget *w = host(box, 100, 200);
  znWidget *header = sizedWidget({1, 10}, {1000, 10});
  ZN_CALL(base(box), addWidget, header);
  znFlowLayout *flow = znFlowLayout_ctor(nullptr, 1);
  ZN_CALL(base(flow), setParentWidget, w);
  ZN_CALL(base(box), addElement, flow);
  znWidget *buttons[3];
  for (znWidget *&k : buttons) {
    k = sizedWidget({30, 20}, {30, 20});
    ZN_CALL(base(flow), addWidget, k);
  }
  EXPECT_EQ(sizes(flow), "(30, 20) (30, 20) (0, 0)");
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(header)), "(0, 0, 100, 10)");
  EXPECT_EQ(str(rectOf(buttons[0])), "(0, 12, 30, 20)");
  EXPECT_EQ(str(rectOf(buttons[1])), "(32, 12, 30, 20)");
  EXPECT_EQ(str(rectOf(buttons[2])), "(64, 12, 30, 20)");

  resize(w, 70, 200);
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(header)), "(0, 0, 70, 10)");
  EXPECT_EQ(str(rectOf(buttons[1])), "(32, 12, 30, 20)");
  EXPECT_EQ(str(rectOf(buttons[2])), "(0, 34, 30, 20)");
  zn::unRef(w);
}

// A child widget with its own layout is placed by the parent's layout and
// lays out its own children in the same validation.
TEST(LayoutNest, WidgetWithItsOwnLayout) {
  znBoxLayout *outer = znBoxLayout_ctor(nullptr, 1);
  znWidget *w = host(outer, 200, 100);
  znWidget *c = widget(0, 0, 0, 0);
  znBoxLayout *inner = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(inner, setOrientation, 1);
  ZN_CALL(c, setLayout, base(inner));
  znWidget *g1 = sizedWidget({10, 10}, {50, 30});
  znWidget *g2 = sizedWidget({10, 10}, {50, 30});
  ZN_CALL(base(inner), addWidget, g1);
  ZN_CALL(base(inner), addWidget, g2);
  znWidget *d = sizedWidget({10, 10}, {40, 40});
  ZN_CALL(base(outer), addWidget, c);
  ZN_CALL(base(outer), addWidget, d);
  EXPECT_EQ(g1->parent, c);
  EXPECT_EQ(sizes(inner), "(10, 22) (50, 62) (50, 62)");
  ZN_CALL(w, validate);
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 50, 100)");
  EXPECT_EQ(str(rectOf(d)), "(52, 0, 40, 100)");
  EXPECT_EQ(str(rectOf(g1)), "(0, 0, 50, 30)");
  EXPECT_EQ(str(rectOf(g2)), "(0, 32, 50, 30)");

  resize(w, 60, 40);
  ZN_CALL(w, validate);
  // Outer: t = 38 / 70; inner: t = 18 / 40.
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 31, 40)");
  EXPECT_EQ(str(rectOf(d)), "(33, 0, 26, 40)");
  EXPECT_EQ(str(rectOf(g1)), "(0, 0, 31, 19)");
  EXPECT_EQ(str(rectOf(g2)), "(0, 21, 31, 19)");
  // The next pass places everything where it is.
  ZN_CALL(w, validate);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  EXPECT_EQ(ZN_CALL(c, needRefit), 0);
  zn::unRef(w);
}
