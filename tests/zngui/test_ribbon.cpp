// The ribbon group: its layouts at creation, the size rule of two items
// across with height 0, actions as push buttons that run them, the title
// kept and measured but never drawn, the group placed in a tool bar through
// the frame driver; the ribbon bar created by name.
#include <gtest/gtest.h>

#include <algorithm>

#include "bartest.h"

using namespace zntest;

namespace {

class Ribbon : public BarTest {};

znLayoutElement *elementAt(znLayout *l, uint32_t i) { return ZN_CALL(l, getElementAt, i); }

}  // namespace

TEST(RibbonClasses, SlotOrder) {
  expectSlotsAfter(sizeof(znWidget_VT), {ZNT_ENTRY(znRibbonWidget_VT, addWidget),
                                         ZNT_ENTRY(znRibbonWidget_VT, setTitle),
                                         ZNT_ENTRY(znRibbonWidget_VT, getTitle)});
  expectSlotsAfter(sizeof(znWidget_VT), {ZNT_ENTRY(znRibbonWidgetTitleBar_VT, setTitle),
                                         ZNT_ENTRY(znRibbonWidgetTitleBar_VT, getTitle)});
  EXPECT_EQ(offsetof(znRibbonWidget, items), sizeof(znWidget));
  EXPECT_LT(offsetof(znRibbonWidget, items), offsetof(znRibbonWidget, titlebar));
  EXPECT_EQ(sizeof(znRibbonBar_VT), sizeof(znWidget_VT));
  EXPECT_EQ(sizeof(znRibbonBar), sizeof(znWidget));
}

// A vertical box (margin 3, spacing 0) of the items flow (margin 2, spacing
// 2, parented to the group), a stretch and the title bar, the group's only
// child. It prefers (4, 0).
TEST(RibbonWidget, NewGroup) {
  znRibbonWidget *r = znRibbonWidget_ctor(nullptr, 1);
  auto *box = zn::as<znBoxLayout>(ZN_CALL(r, getLayout));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ZN_CALL(box, getOrientation), 1);
  EXPECT_EQ(ZN_CALL(box, getMargin), 3);
  EXPECT_EQ(ZN_CALL(box, getSpacing), 0);
  ASSERT_EQ(ZN_CALL(box, getCount), 3u);
  EXPECT_EQ(elementAt(box, 0), r->items);
  EXPECT_STREQ(zn::className(elementAt(box, 1)), "znSpringElement");
  EXPECT_EQ(str(ZN_CALL(elementAt(box, 1), getMinimumSize)), "(0, 0)");
  EXPECT_EQ(str(ZN_CALL(elementAt(box, 1), getMaximumSize)), "(0, 65535)");
  EXPECT_EQ(static_cast<znWidgetElement *>(elementAt(box, 2))->widget, r->titlebar);
  EXPECT_EQ(ZN_CALL(r->items, getMargin), 2);
  EXPECT_EQ(ZN_CALL(r->items, getSpacing), 2);
  EXPECT_EQ(ZN_CALL(r->items, getParentWidget), r);
  EXPECT_EQ(ZN_CALL(r->items, getCount), 0u);
  ASSERT_EQ(ZN_CALL(r, getChildCount), 1);
  EXPECT_EQ(ZN_CALL(r, getChildAt, 0), r->titlebar);
  EXPECT_EQ(str(ZN_CALL(r, getPreferredSize)), "(4, 0)");
  EXPECT_EQ(str(ZN_CALL(r, getPreferredMinimumSize)), "(4, 0)");
  zn::unRef(r);
}

// Buttons of text widths 31 and 55 (fixture font) prefer 39 and 63: the
// group covers those two with their spacing, 39 + 63 + 12; a third item
// adds nothing; one item alone gives the margins only.
TEST_F(Ribbon, PrefersTwoItemsAcross) {
  useFont();
  znRibbonWidget *r = znRibbonWidget_ctor(nullptr, 1);
  // The group holds no reference on its actions.
  znAction *a = action("ABCD"), *b = action("ABCDEFG");
  ZN_CALL(r, addAction, a);
  EXPECT_EQ(str(ZN_CALL(r, getPreferredSize)), "(4, 0)");
  ZN_CALL(r, addAction, b);
  EXPECT_EQ(str(ZN_CALL(r, getPreferredSize)), "(114, 0)");
  ZN_CALL(r, addWidget, znSlider_ctor(nullptr, 1));
  EXPECT_EQ(str(ZN_CALL(r, getPreferredSize)), "(114, 0)");
  EXPECT_EQ(str(ZN_CALL(r, getPreferredMinimumSize)), "(114, 0)");
  EXPECT_EQ(ZN_CALL(r->items, getCount), 3u);
  EXPECT_EQ(ZN_CALL(r, getChildCount), 4);
  zn::unRef(r);
  zn::unRef(a);
  zn::unRef(b);
}

// Each action gives a push button with its image and text, a child of the
// group that runs the action when clicked; the group neither records nor
// references the action.
TEST_F(Ribbon, ActionButtonsRunTheirActions) {
  useFont();
  znToolBar *bar = widget<znToolBar>(0, 0, 240, 100, main);
  znRibbonWidget *r = znRibbonWidget_ctor(nullptr, 1);
  ZN_CALL(r, setTitle, Text("A Ribbon"));
  znImage *im = solidImage(16, 16, kRed);
  znAction *a = action("ABCD", im), *b = action("ABCDEFG");
  listenActions(r, "r", {{a, "a"}, {b, "b"}});
  ZN_CALL(r, addAction, a);
  ZN_CALL(r, addAction, b);
  ZN_CALL(bar, addWidget, r);
  EXPECT_EQ(r->actions->count, 0);
  auto *first = static_cast<znPushButton *>(ZN_CALL(r, getChildAt, 1));
  auto *second = static_cast<znPushButton *>(ZN_CALL(r, getChildAt, 2));
  ASSERT_NE(zn::as<znPushButton>(first), nullptr);
  EXPECT_EQ(ZN_CALL(first, getImage), im);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(first, getText), get), "ABCD");
  EXPECT_EQ(ZN_CALL(second, getImage), nullptr);
  frame();
  // The bar's margin 2, the box's 3 (the flow's margin counts in its sizes
  // only); the group is 55 + 63 + 12 wide and as tall as its box prefers (a
  // stretch of 65535), cut to its maximum.
  EXPECT_EQ(str(rectOf(r)), "(2, 2, 130, 65535)");
  EXPECT_EQ(str(rectOf(first)), "(3, 3, 55, 24)");
  EXPECT_EQ(str(rectOf(second)), "(60, 3, 63, 18)");
  EXPECT_EQ(str(rectOf(r->titlebar)).substr(0, 4), "(3, ");
  EXPECT_EQ(rectOf(r->titlebar).w, 124);
  EXPECT_EQ(rectOf(r->titlebar).h, 14);
  for (znPushButton *x : {second, first}) {
    const znPoint p = ZN_CALL(x, getAbsolutePos);
    press(p.x + 5, p.y + 5);
    release(p.x + 5, p.y + 5);
  }
  frame();
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"b.activated b", "a.activated a"}));
  EXPECT_EQ(a->refcnt, 1);
  // Gone before its button: the button's click reaches nothing.
  zn::unRef(a);
  rec.clear();
  const znPoint p = ZN_CALL(first, getAbsolutePos);
  press(p.x + 4, p.y + 4);
  release(p.x + 4, p.y + 4);
  frame();
  EXPECT_EQ(rec.lines(), std::vector<std::string>{});
  zn::unRef(b);
}

// The title is a copy; none keeps it. The strip measures it with the font
// (text + 24, height + 4), (24, 4) without one, and never draws it.
TEST_F(Ribbon, TitleKeptMeasuredNotDrawn) {
  znRibbonWidget *r = widget<znRibbonWidget>(0, 0, 200, 100, main);
  {
    Text title("A Ribbon");
    ZN_CALL(r, setTitle, title);
    ZN_CALL(title.s.get(), set, "changed");
  }
  ZN_CALL(r, setTitle, (znString *)nullptr);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(r, getTitle), get), "A Ribbon");
  EXPECT_EQ(ZN_CALL(r, getTitle), ZN_CALL(r->titlebar, getTitle));
  EXPECT_EQ(str(ZN_CALL(r->titlebar, getPreferredSize)), "(24, 4)");
  useFont();
  EXPECT_EQ(str(ZN_CALL(r->titlebar, getPreferredSize)), "(87, 14)");
  EXPECT_EQ(str(ZN_CALL(r->titlebar, getPreferredMinimumSize)), "(87, 14)");
  // Alone on the main widget, opaque: only its Widget fill, no text.
  znRibbonWidgetTitleBar *strip = widget<znRibbonWidgetTitleBar>(0, 110, 120, 20, main);
  ZN_CALL(strip, setTitle, Text("A Ribbon"));
  ZN_CALL(strip, setOpaque, 1);
  frame();
  EXPECT_EQ(only(role(znPaletteColor_Widget), 0, 110, 120, 20), box(0, 110, 120, 20));
}

TEST(RibbonBar, CreatedByName) {
  znBaseClass *b = znNewFromName("znRibbonBar");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(zn::className(b), "znRibbonBar");
  auto *w = zn::as<znWidget>(b);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ZN_CALL(w, isVisible), 1);
  EXPECT_EQ(ZN_CALL(w, getLayout), nullptr);
  zn::unRef(b);
}
