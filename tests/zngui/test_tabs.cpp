// The tab bar and the tab widget: slot orders, the tab items (ids, copies,
// the list's element size), tab geometry with the fixture font and without
// a font, presses and hover through the frame driver with the recorded
// signals, painting read back, removal; the tab widget's page switching,
// its reference counts over many switches, its destruction and its checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "bartest.h"

using namespace zntest;

namespace {

std::vector<std::string> texts(znTabBar *b) {
  std::vector<std::string> out;
  for (znListItem *it = b->tabs->head; it; it = it->next)
    out.push_back(ZN_CALL(static_cast<znTabBarItem *>(it->data)->text, get));
  return out;
}

std::vector<std::string> rects(znTabBar *b) {
  std::vector<std::string> out;
  for (znListItem *it = b->tabs->head; it; it = it->next)
    out.push_back(str(static_cast<znTabBarItem *>(it->data)->rect));
  return out;
}

class TabBar : public BarTest {
 public:
  znTabBar *bar = nullptr;

 protected:
  // A bar at (10, 10) with tabs "Tab Item 0" .. n - 1.
  void makeBar(int n) {
    bar = widget<znTabBar>(10, 10, 300, 30, main);
    for (int i = 0; i < n; i++)
      EXPECT_EQ(ZN_CALL(bar, addTab, Text(("Tab Item " + std::to_string(i)).c_str()), nullptr), i);
    rec.name(bar, "bar");
    rec.listen(bar, "currentTabChanged", 1, intNote);
  }
};

}  // namespace

TEST(TabClasses, SlotOrderAndFields) {
  expectSlotsAfter(sizeof(znWidget_VT), {ZNT_ENTRY(znTabBar_VT, addTab), ZNT_ENTRY(znTabBar_VT, removeTab),
                                         ZNT_ENTRY(znTabBar_VT, setCurrentTab),
                                         ZNT_ENTRY(znTabBar_VT, sig_currentTabChanged)});
  expectSlotsAfter(sizeof(znWidget_VT), {ZNT_ENTRY(znTabWidget_VT, addTab),
                                         ZNT_ENTRY(znTabWidget_VT, removeTab),
                                         ZNT_ENTRY(znTabWidget_VT, setCurrentTab)});
  expectSlotsAfter(sizeof(znBaseClass_VT), {ZNT_ENTRY(znTabBarItem_VT, init)});
  EXPECT_EQ(offsetof(znTabBar, tabs), sizeof(znWidget));
  EXPECT_LT(offsetof(znTabBar, tabs), offsetof(znTabBar, current));
  EXPECT_LT(offsetof(znTabBar, current), offsetof(znTabBar, hover));
  EXPECT_EQ(offsetof(znTabWidget, tabbar), sizeof(znWidget));
  EXPECT_LT(offsetof(znTabWidget, tabbar), offsetof(znTabWidget, layout));
  EXPECT_LT(offsetof(znTabWidget, layout), offsetof(znTabWidget, pages));
  EXPECT_LT(offsetof(znTabWidget, pages), offsetof(znTabWidget, current));
  EXPECT_EQ(offsetof(znTabBarItem, id), sizeof(znBaseClass));
  EXPECT_LT(offsetof(znTabBarItem, id), offsetof(znTabBarItem, text));
  EXPECT_LT(offsetof(znTabBarItem, text), offsetof(znTabBarItem, image));
  EXPECT_LT(offsetof(znTabBarItem, image), offsetof(znTabBarItem, rect));
}

// Ids from the unique-id generator; a copy keeps the id, owns its own text
// and references the image; comparisons read the ids only.
TEST(TabBarItem, IdsCopiesAndComparisons) {
  znImage *im = solidImage(2, 2, kRed);
  znTabBarItem *a = znTabBarItem_ctor(nullptr, 1), *b = znTabBarItem_ctor(nullptr, 1);
  EXPECT_NE(a->id, b->id);
  EXPECT_EQ(a->text, nullptr);
  EXPECT_EQ(str(a->rect), "(0, 0, 0, 0)");
  EXPECT_EQ(ZN_CALL(a, init, Text("one"), im), 1);
  EXPECT_EQ(im->refcnt, 2);
  znTabBarItem *c = zn::duplicate(a);
  c->refcnt = 1;
  EXPECT_EQ(c->id, a->id);
  EXPECT_NE(c->text, a->text);
  EXPECT_STREQ(ZN_CALL(c->text, get), "one");
  EXPECT_EQ(im->refcnt, 3);
  EXPECT_EQ(ZN_CALL(a, isEqual, c), 1);
  EXPECT_EQ(ZN_CALL(a, isEqual, b), 0);
  znTabBarItem *lo = a->id < b->id ? a : b, *hi = lo == a ? b : a;
  EXPECT_EQ(ZN_CALL(lo, isLess, hi), 1);
  EXPECT_EQ(ZN_CALL(hi, isMajor, lo), 1);
  EXPECT_EQ(ZN_CALL(hi, isLess, lo), 0);
  zn::unRef(c);
  zn::unRef(b);
  EXPECT_EQ(im->refcnt, 2);
  zn::unRef(a);  // and the image with it
}

// The list's elements are as large as the item class's instances (the
// items outgrow a fixed 48 bytes); it keeps copies and finds them by id.
TEST(TabBarItem, ListUsesTheInstanceSize) {
  znTabBarItemList *l = znTabBarItemList_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(l, getElementSize), (int32_t)znTabBarItemClass_Instance()->size);
  EXPECT_GT(znTabBarItemClass_Instance()->size, 48u);
  zn::Local<znTabBarItem> t;
  ZN_CALL(t.get(), init, Text("x"), nullptr);
  ZN_CALL(l, pushBack, t.get());
  auto *copy = static_cast<znTabBarItem *>(ZN_CALL(l, getFront));
  EXPECT_NE(copy, t.get());
  EXPECT_EQ(copy->id, t->id);
  EXPECT_NE(ZN_CALL(l, find, t.get()), nullptr);
  zn::unRef(l);
}

// With the fixture font a 10-character text is 79 wide and 10 high: tabs
// of (79 + 8) * 1.5 = 130 by 18, 1 pixel apart; the gaps are not counted.
// Without a font the tabs keep their margins only, 12 by 8.
TEST_F(TabBar, Geometry) {
  makeBar(2);
  EXPECT_EQ(rects(bar), (std::vector<std::string>{"(0, 0, 0, 0)", "(0, 0, 0, 0)"}));
  EXPECT_EQ(str(ZN_CALL(bar, getPreferredSize)), "(24, 8)");
  EXPECT_EQ(rects(bar), (std::vector<std::string>{"(0, 0, 12, 8)", "(13, 0, 12, 8)"}));
  useFont();
  for (auto query : {&znTabBar_VT::getPreferredSize, &znTabBar_VT::getPreferredMinimumSize,
                     &znTabBar_VT::getMaximumSize})
    EXPECT_EQ(str((zn::vt(bar)->*query)(bar)), "(260, 18)");
  EXPECT_EQ(rects(bar), (std::vector<std::string>{"(0, 0, 130, 18)", "(131, 0, 130, 18)"}));
  znTabBar *empty = znTabBar_ctor(nullptr, 1);
  EXPECT_EQ(str(ZN_CALL(empty, getPreferredSize)), "(0, 0)");
  EXPECT_EQ(empty->current, 0);
  EXPECT_EQ(empty->hover, -1);
  zn::unRef(empty);
}

// Presses make the hit tab current and report it, also when it already is;
// the gap, the bar past the tabs and tabs not laid out yet hit nothing.
TEST_F(TabBar, PressSequences) {
  makeBar(2);
  auto click = [&](int x) {
    rec.clear();
    press(x, 14);
    release(x, 14);
    frame();
    return rec.lines();
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(click(30), V{});  // no geometry yet
  ZN_CALL(bar, getPreferredSize);
  EXPECT_EQ(click(10 + 13 + 3), V{"bar.currentTabChanged 1"});
  EXPECT_EQ(bar->current, 1);
  EXPECT_EQ(click(10 + 13 + 3), V{"bar.currentTabChanged 1"});
  EXPECT_EQ(click(10 + 12), V{});  // the gap
  EXPECT_EQ(click(10 + 100), V{});
  EXPECT_EQ(click(10), V{"bar.currentTabChanged 0"});
  // Unchecked: stored and reported.
  rec.clear();
  ZN_CALL(bar, setCurrentTab, 9);
  EXPECT_EQ(bar->current, 9);
  EXPECT_EQ(rec.lines(), V{"bar.currentTabChanged 9"});
}

// Tab fills: Selection for the current tab, Face lighter by 40 for the
// hover tab unless it is current, Face otherwise; outlines Face lighter by
// 40; the text centred in WidgetText. A stored index naming no tab draws
// no tab as current.
TEST_F(TabBar, HoverAndPaint) {
  useFont();
  makeBar(2);
  ZN_CALL(bar, getPreferredSize);
  const Pixel sel = role(znPaletteColor_Selection), face = role(znPaletteColor_Face),
              light = lighter(znPaletteColor_Face, 40), text = role(znPaletteColor_WidgetText);
  // "Tab Item 0" centred on 65: from 65 - 39, glyphs 8 apart, the spaces
  // blank; 4 down in a tab of 18 with a font of 10.
  PixelSet glyphs;
  for (int k : {0, 1, 2, 4, 5, 6, 7, 9})
    for (const auto &q : box(10 + 26 + 8 * k, 10 + 4, 6, 8)) glyphs.insert(q);
  struct Step {
    const char *name;
    void (*input)(BarTest &);
    int hover;
    Pixel first, second;
  } steps[] = {
      {"idle", [](BarTest &) {}, -1, sel, face},
      {"over the second", [](BarTest &t) { t.move(10 + 140, 20); }, 1, sel, light},
      {"over the current", [](BarTest &t) { t.move(10 + 120, 20); }, 0, sel, face},
      {"left", [](BarTest &t) { t.move(5, 100); }, -1, sel, face},
      {"none current", [](BarTest &t) { ZN_CALL(static_cast<TabBar &>(t).bar, setCurrentTab, 5); },
       -1, face, face},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.name);
    runFrame(s.input);
    EXPECT_EQ(bar->hover, s.hover);
    EXPECT_EQ(at(10 + 3, 10 + 2), s.first);
    EXPECT_EQ(at(10 + 131 + 3, 10 + 2), s.second);
    EXPECT_EQ(at(10, 10), light);
    EXPECT_EQ(at(10 + 129, 10 + 17), light);
    EXPECT_EQ(at(10 + 131, 10 + 9), light);
    EXPECT_EQ(only(text, 10, 10, 130, 18), glyphs);
    EXPECT_EQ(at(10 + 135, 10 + 20), kBlack);  // below the tabs
  }
}

// Without a font: 12 x 8 tabs and no text. A tab's image is kept, never
// drawn.
TEST_F(TabBar, PaintWithoutFont) {
  makeBar(2);
  znImage *im = solidImage(4, 4, kRed);
  EXPECT_EQ(ZN_CALL(bar, addTab, Text("Tab Item 2"), im), 2);  // the tab's from now on
  ZN_CALL(bar, getPreferredSize);
  frame();
  EXPECT_EQ(only(role(znPaletteColor_Selection), 0, 0, width, height), box(11, 11, 10, 6));
  EXPECT_EQ(only(role(znPaletteColor_Face), 0, 0, width, height),
            unite(box(24, 11, 10, 6), box(37, 11, 10, 6)));
  EXPECT_EQ(only(role(znPaletteColor_WidgetText), 0, 0, width, height), PixelSet{});
  EXPECT_EQ(only(kRed, 0, 0, width, height), PixelSet{});
  EXPECT_EQ(static_cast<znTabBarItem *>(ZN_CALL(bar->tabs, getBack))->image, im);
}

// Removing the tab before the current one moves the current index back by
// one, without a signal; the first tab leaves the index; an index past the
// tabs changes nothing.
TEST_F(TabBar, RemoveTab) {
  makeBar(5);
  ZN_CALL(bar, setCurrentTab, 4);
  rec.clear();
  EXPECT_EQ(ZN_CALL(bar, removeTab, 2), 1);
  EXPECT_EQ(bar->current, 1);
  EXPECT_EQ(texts(bar), (std::vector<std::string>{"Tab Item 0", "Tab Item 1", "Tab Item 3",
                                                  "Tab Item 4"}));
  EXPECT_EQ(ZN_CALL(bar, removeTab, 0), 1);
  EXPECT_EQ(bar->current, 1);
  for (int bad : {3, 9, -1}) EXPECT_EQ(ZN_CALL(bar, removeTab, bad), 0) << bad;
  EXPECT_EQ(texts(bar), (std::vector<std::string>{"Tab Item 1", "Tab Item 3", "Tab Item 4"}));
  EXPECT_EQ(ZN_CALL(bar, needRefit), 1);
  EXPECT_EQ(rec.lines(), std::vector<std::string>{});
}

namespace {

// A tab widget at (0, 0, 200, 120) with a frame and a check box as pages
// (no font: tabs of 12 x 8, the second from x 13).
class TabWidget : public BarTest {
 public:
  znTabWidget *tw = nullptr;
  znWidget *pages[2] = {};

 protected:
  void SetUp() override {
    BarTest::SetUp();
    tw = widget<znTabWidget>(0, 0, 200, 120, main);
    pages[0] = znFrame_ctor(nullptr, 1);
    pages[1] = znCheckBox_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(tw, addTab, pages[0], Text("Compound Tab"), nullptr), 0);
    EXPECT_EQ(ZN_CALL(tw, addTab, pages[1], Text("Check Box Tab"), nullptr), 1);
    // The bar's slots run in receiver address order: its signal is not
    // recorded beside the pages' show and hide.
    for (int i = 0; i < 2; i++) {
      rec.name(pages[i], i ? "check" : "frame");
      rec.listen(pages[i], "show", 1);
      rec.listen(pages[i], "hide", 1);
    }
    frame();
  }
  znWidget *shown() const {
    auto *e = static_cast<znWidgetElement *>(ZN_CALL(tw->layout, getElementAt, 1));
    return e ? e->widget : nullptr;
  }
  // The layout holds the bar and exactly the page shown, the only other
  // child; the other page is detached and hidden.
  void expectShown(int i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tw->current, i);
    EXPECT_EQ(ZN_CALL(tw->layout, getCount), 2u);
    EXPECT_EQ(static_cast<znWidgetElement *>(ZN_CALL(tw->layout, getElementAt, 0))->widget,
              tw->tabbar);
    EXPECT_EQ(shown(), pages[i]);
    EXPECT_EQ(ZN_CALL(tw, getChildCount), 2);
    EXPECT_EQ(pages[i]->parent, tw);
    EXPECT_EQ(ZN_CALL(pages[i], isVisible), 1);
    EXPECT_EQ(pages[1 - i]->parent, nullptr);
  }
};

}  // namespace

// The first page is shown at once; the second is not a child yet.
TEST_F(TabWidget, FirstPageShown) {
  expectShown(0);
  EXPECT_EQ(tw->tabbar->current, 0);
  EXPECT_EQ(ZN_CALL(pages[1], isVisible), 1);
  EXPECT_EQ(tw->pages->count, 2);
  // Below the bar (8 high), after the layout's spacing of 2.
  EXPECT_EQ(str(rectOf(pages[0])), "(0, 10, 200, 110)");
}

// Pressing a tab swaps the pages; pressing the current tab takes its page
// out and puts it back.
TEST_F(TabWidget, SwitchingByTheBar) {
  using V = std::vector<std::string>;
  EXPECT_EQ(runFrame([](BarTest &t) {
              t.press(16, 4);
              t.release(16, 4);
            }),
            (V{"frame.hide"}));
  expectShown(1);
  EXPECT_EQ(tw->tabbar->current, 1);
  EXPECT_EQ(ZN_CALL(pages[0], isVisible), 0);
  EXPECT_EQ(str(rectOf(pages[1])), "(0, 10, 200, 110)");
  EXPECT_EQ(runFrame([](BarTest &t) {
              t.press(4, 4);
              t.release(4, 4);
            }),
            (V{"check.hide", "frame.show"}));
  expectShown(0);
  EXPECT_EQ(runFrame([](BarTest &t) {
              t.press(4, 4);
              t.release(4, 4);
            }),
            (V{"frame.hide", "frame.show"}));
  expectShown(0);
  EXPECT_EQ(tw->tabbar->current, 0);
}

// A direct call shows the page but leaves the bar's highlight; an index
// naming no page keeps the page shown, from the bar or directly.
TEST_F(TabWidget, DirectCallsAndBadIndices) {
  rec.clear();
  ZN_CALL(tw, setCurrentTab, 1);
  expectShown(1);
  EXPECT_EQ(tw->tabbar->current, 0);
  for (int bad : {2, -1, 40}) {
    ZN_CALL(tw, setCurrentTab, bad);
    expectShown(1);
  }
  ZN_CALL(tw->tabbar, setCurrentTab, 7);
  expectShown(1);
  EXPECT_EQ(tw->tabbar->current, 7);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"frame.hide"}));
  // removeTab does nothing.
  ZN_CALL(tw, removeTab, 0);
  expectShown(1);
  EXPECT_EQ(tw->pages->count, 2);
  EXPECT_EQ(tw->tabbar->tabs->count, 2);
}

// A thousand switches, by the bar and directly, leave every count where
// it was; the pages then go exactly once with the tab widget.
TEST_F(TabWidget, SwitchesKeepCountsAndDestroyReleasesOnce) {
  auto counts = [&] {
    return std::vector<int>{pages[0]->refcnt, pages[1]->refcnt, tw->refcnt, tw->tabbar->refcnt,
                            tw->layout->refcnt};
  };
  const std::vector<int> before = counts();
  for (int i = 0; i < 1000; i++) {
    if (i % 2) ZN_CALL(tw, setCurrentTab, i % 4 == 1 ? 1 : 0);
    else ZN_CALL(tw->tabbar, setCurrentTab, (i / 2) % 2);
    if (i % 100 == 0) frame();
  }
  ZN_CALL(tw, setCurrentTab, 0);
  frame();
  expectShown(0);
  EXPECT_EQ(counts(), before);
  // The check box has been shown; the frame is shown now.
  rec.clear();
  for (int i = 0; i < 2; i++) rec.listen(pages[i], "destroyed", 1);
  zn::ref(pages[1]);  // kept by the test past the tab widget
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, tw);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"frame.hide", "frame.destroyed"}));
  EXPECT_EQ(pages[1]->refcnt, 2);
  EXPECT_EQ(pages[1]->parent, nullptr);
  rec.clear();
  zn::unRef(pages[1]);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"check.destroyed"}));
}

TEST(TabWidgetClass, NeedsAPage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  znTabWidget *tw = znTabWidget_ctor(nullptr, 1);
  EXPECT_EQ(tw->current, -1);
  EXPECT_EQ(ZN_CALL(tw->layout, getOrientation), 1);
  EXPECT_EQ(ZN_CALL(tw, getLayout), tw->layout);
  EXPECT_DEATH(ZN_CALL(tw, addTab, nullptr, Text("x"), nullptr),
               "znTabWidget::addTab - null widget passed");
  zn::unRef(tw);
  GTEST_FLAG_SET(death_test_style, "fast");
}
