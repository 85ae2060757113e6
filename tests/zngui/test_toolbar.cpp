// The tool bar: its slot and exports, actions turned into tool buttons in
// the flow layout (placed through the frame driver), clicks running the
// actions, widgets added beside them, the Face background with the buttons'
// images, and the layout check's message.
#include <gtest/gtest.h>

#include <algorithm>

#include "bartest.h"

using namespace zntest;

namespace {

class ToolBar : public BarTest {
 protected:
  znToolBar *bar = nullptr;
  void SetUp() override {
    BarTest::SetUp();
    bar = widget<znToolBar>(10, 20, 200, 60, main);
  }
  // The tool bar's children in order.
  std::vector<znWidget *> items() const {
    std::vector<znWidget *> out;
    zn::forEachChild(bar, [&](znRoot *c) { out.push_back(static_cast<znWidget *>(c)); });
    return out;
  }
};

}  // namespace

TEST(ToolBarClass, SlotAndExports) {
  expectSlotsAfter(sizeof(znWidget_VT), {ZNT_ENTRY(znToolBar_VT, addWidget)});
  EXPECT_EQ(sizeof(znToolBar), sizeof(znWidget));
  expectExports("zngui", {"znToolBarInitTable", "znToolBarClass_Instance", "znToolBar_ctor"});
  znToolBar *b = znToolBar_ctor(nullptr, 1);
  znLayout *l = ZN_CALL(b, getLayout);
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(zn::className(l), "znFlowLayout");
  EXPECT_EQ(ZN_CALL(l, getMargin), 2);
  EXPECT_EQ(ZN_CALL(l, getSpacing), 0);
  zn::unRef(b);
}

// Two actions and a default slider (110 x 16) lie in one row from the
// margin, spacing 0; a further action wraps below the tallest of the row.
TEST_F(ToolBar, ActionsAndWidgetsFlowInRows) {
  znAction *a = action(), *b = action();
  ZN_CALL(bar, addAction, a);
  ZN_CALL(bar, addAction, b);
  ZN_CALL(bar, addWidget, znSlider_ctor(nullptr, 1));
  frame();
  std::vector<znWidget *> w = items();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(str(rectOf(w[0])), "(2, 2, 21, 21)");
  EXPECT_EQ(str(rectOf(w[1])), "(23, 2, 21, 21)");
  EXPECT_EQ(str(rectOf(w[2])), "(44, 2, 110, 16)");
  EXPECT_STREQ(zn::className(w[0]), "znToolButton");
  for (int i = 0; i < 3; i++) ZN_CALL(bar, addAction, a);
  frame();
  w = items();
  ASSERT_EQ(w.size(), 6u);
  EXPECT_EQ(str(rectOf(w[3])), "(154, 2, 21, 21)");
  EXPECT_EQ(str(rectOf(w[4])), "(175, 2, 21, 21)");  // ends on the right edge, 198
  EXPECT_EQ(str(rectOf(w[5])), "(2, 23, 21, 21)");
  // The content rect stays the whole bar.
  EXPECT_EQ(str(ZN_CALL(bar, getContentRect)), "(0, 0, 200, 60)");
}

// The same action twice: two buttons, both running it, while the action
// list holds it once; removing the actions keeps the buttons. A click
// emits "click" once and "activated" once; an action without image still
// runs.
TEST_F(ToolBar, ButtonsRunTheirActions) {
  znAction *a = action("a"), *b = action("b");
  listenActions(bar, "bar", {{a, "a"}, {b, "b"}});
  ZN_CALL(bar, addAction, a);
  ZN_CALL(bar, addAction, a);
  ZN_CALL(bar, addAction, b);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"bar.actionAdded a", "bar.actionAdded b"}));
  std::vector<znWidget *> w = items();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(bar->actions->count, 2);
  EXPECT_EQ(a->refcnt, 2);
  for (int i = 0; i < 3; i++) {
    rec.name(w[i], "button" + std::to_string(i));
    rec.listen(w[i], "click", 0);
  }
  frame();
  // Absolute: the bar at (10, 20), the buttons from (2, 2), 21 apart. The
  // button's slots run in receiver address order: each click is compared as
  // a set.
  const struct {
    int button;
    std::vector<std::string> want;
  } clicks[] = {{1, {"a.activated a", "button1.click"}},
                {0, {"a.activated a", "button0.click"}},
                {2, {"b.activated b", "button2.click"}}};
  for (const auto &c : clicks) {
    rec.clear();
    press(10 + 2 + 21 * c.button + 10, 30);
    release(10 + 2 + 21 * c.button + 10, 30);
    frame();
    std::vector<std::string> got = rec.lines();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.want) << c.button;
  }
  ZN_CALL(bar, removeAllActions);
  EXPECT_EQ(bar->actions->count, 0);
  EXPECT_EQ(items().size(), 3u);
}

// The bar fills itself with Face, opaque or not (never with Widget);
// each button shows its action's image centred, nothing without one.
TEST_F(ToolBar, FaceBackgroundAndButtonImages) {
  znImage *red = solidImage(16, 16, kRed);
  znAction *a = action("", red), *plain = action();
  ZN_CALL(bar, addAction, a);
  ZN_CALL(bar, addAction, plain);
  for (int opaque : {0, 1}) {
    SCOPED_TRACE(opaque);
    ZN_CALL(bar, setOpaque, opaque);
    clear(kBlack);
    frame();
    const Pixel face = role(znPaletteColor_Face);
    PixelSet faces = box(10, 20, 200, 60);
    for (const auto &q : box(10 + 2 + 2, 20 + 2 + 2, 16, 16)) faces.erase(q);
    EXPECT_EQ(only(kRed, 10, 20, 200, 60), box(14, 24, 16, 16));
    EXPECT_EQ(only(face, 10, 20, 200, 60), faces);
  }
}

// Without its flow layout the bar takes neither actions nor widgets, both
// with the message that names addAction; a none action adds nothing.
TEST(ToolBarClass, NeedsItsFlowLayout) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  znToolBar *b = znToolBar_ctor(nullptr, 1);
  ZN_CALL(b, addAction, (znAction *)nullptr);
  EXPECT_EQ(b->actions->count, 0);
  EXPECT_EQ(ZN_CALL(b, getChildCount), 0);
  zn::unRef(b->layout);
  b->layout = static_cast<znLayout *>(znBoxLayout_ctor(nullptr, 1));
  znAction *a = znAction_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(b, addAction, a), "znToolBar::addAction - No layout for this toolbar");
  EXPECT_DEATH(ZN_CALL(b, addWidget, znWidget_ctor(nullptr, 1)),
               "znToolBar::addAction - No layout for this toolbar");
  zn::releaseField(b->layout);
  EXPECT_DEATH(ZN_CALL(b, addAction, a), "znToolBar::addAction - No layout for this toolbar");
  zn::unRef(a);
  zn::unRef(b);
  GTEST_FLAG_SET(death_test_style, "fast");
}
