// The menu bar: titles wrapping into rows, the reserved top margin of the
// parent's layout over resizes and re-attachment, opening and switching
// menus through the GUI manager, closing on outside events, painting, and
// the programming errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowtest.h"

using namespace zntest;

namespace {

znWidget *asWidget(znMenuBar *b) { return b; }
znWidget *asWidget(znMenu *m) { return m; }
int visible(znMenu *m) { return ZN_CALL(asWidget(m), isVisible); }

znMenuBar *bar(const std::vector<const char *> &titles) {
  znMenuBar *b = znMenuBar_ctor(nullptr, 1);
  for (const char *t : titles) {
    if (std::string(t) == "-") ZN_CALL(b, addSeparator);
    else ZN_CALL(b, addAction, action(t));
  }
  return b;
}

std::vector<std::string> titleRects(znMenuBar *b) {
  std::vector<std::string> out;
  for (znListItem *it = asWidget(b)->actions->head; it; it = it->next) {
    auto *r = static_cast<const znRect *>(ZN_CALL(static_cast<znMap *>(b->items), findValue, it->data));
    out.push_back(r ? str(*r) : "none");
  }
  return out;
}

// A widget with a vertical box layout.
template <class K = znWidget>
K *laidOut(int x, int y, int w, int h, znWidget *parent = nullptr) {
  K *k = widget<K>(x, y, w, h, parent);
  znBoxLayout *l = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(l, setOrientation, 1);
  ZN_CALL(static_cast<znWidget *>(k), setLayout, static_cast<znLayout *>(l));
  return k;
}

int32_t topMargin(znWidget *w) { return ZN_CALL(ZN_CALL(w, getLayout), getContentMargin).top; }

bool hasSignal(znObject *o, const char *name) {
  return o->signalmap && ZN_CALL(static_cast<znMap *>(o->signalmap), findValue, Text(name).s.get());
}

}  // namespace

// With the fixture font every title is 22 high and its text + 16 wide;
// rows wrap at the parent's content width, further rows start at its x.
TEST(MenuBar, TitlesWrapIntoRows) {
  AppLook look;
  useFixtureFont(freshDir("bartitles"));
  struct Case {
    const char *what;
    int width;
    bool window;  // a window parent: content rect (3, 23, width - 6, ...)
    std::vector<std::string> rects;
    const char *size;
  } cases[] = {
      {"one row", 300, false, {"(0, 0, 55, 22)", "(55, 0, 71, 22)", "(126, 0, 16, 22)", "(142, 0, 87, 22)"}, "(300, 22)"},
      {"two rows", 150, false, {"(0, 0, 55, 22)", "(55, 0, 71, 22)", "(126, 0, 16, 22)", "(0, 22, 87, 22)"}, "(150, 44)"},
      {"three rows", 100, false, {"(0, 0, 55, 22)", "(0, 22, 71, 22)", "(71, 22, 16, 22)", "(0, 44, 87, 22)"}, "(100, 66)"},
      {"narrower than a title", 10, false, {"(0, 0, 55, 22)", "(0, 22, 71, 22)", "(0, 44, 16, 22)", "(0, 66, 87, 22)"}, "(10, 88)"},
      {"in a window", 156, true, {"(0, 0, 55, 22)", "(55, 0, 71, 22)", "(126, 0, 16, 22)", "(3, 22, 87, 22)"}, "(150, 44)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    znWidget *parent = c.window ? static_cast<znWidget *>(laidOut<znWindow>(0, 0, c.width, 400))
                                : laidOut(0, 0, c.width, 400);
    znMenuBar *b = bar({"aaaaa", "bbbbbbb", "-", "ccccccccc"});
    ZN_CALL(static_cast<znRoot *>(parent), addChild, b);
    EXPECT_EQ(titleRects(b), c.rects);
    const znSize s = ZN_CALL(asWidget(b), getPreferredSize);
    EXPECT_EQ(str(s), c.size);
    EXPECT_EQ(str(rectOf(b)), str(znRect{0, 0, s.w, s.h}));
    EXPECT_EQ(topMargin(parent), s.h);
    zn::unRef(parent);
  }
}

// No titles: height 0, nothing reserved. No font: titles of 16 x 12.
TEST(MenuBar, EmptyBarAndNoFont) {
  AppLook look;
  znWidget *parent = laidOut(0, 0, 100, 50);
  znMenuBar *empty = bar({});
  ZN_CALL(static_cast<znRoot *>(parent), addChild, empty);
  EXPECT_EQ(str(rectOf(empty)), "(0, 0, 100, 0)");
  EXPECT_EQ(topMargin(parent), 0);
  ZN_CALL(static_cast<znRoot *>(parent), deleteChild, empty);
  znMenuBar *b = bar({"File", "Edit"});
  ZN_CALL(static_cast<znRoot *>(parent), addChild, b);
  EXPECT_EQ(titleRects(b), (std::vector<std::string>{"(0, 0, 16, 12)", "(16, 0, 16, 12)"}));
  EXPECT_EQ(topMargin(parent), 12);
  zn::unRef(parent);
}

// Re-attaching gives the old parent its margin back and stops listening to
// its "resize" (the signal goes when no slot is left).
TEST(MenuBar, MovesBetweenParents) {
  AppLook look;
  useFixtureFont(freshDir("barmove"));
  znWidget *a = laidOut(0, 0, 200, 100), *b = laidOut(0, 0, 300, 100);
  znMenuBar *m = bar({"File"});
  ZN_CALL(static_cast<znRoot *>(a), addChild, m);
  EXPECT_EQ(topMargin(a), 22);
  EXPECT_TRUE(hasSignal(a, "resize"));
  ZN_CALL(static_cast<znRoot *>(b), addChild, m);
  zn::unRef(m);  // the reference a handed back
  EXPECT_EQ(topMargin(a), 0);
  EXPECT_EQ(topMargin(b), 22);
  EXPECT_FALSE(hasSignal(a, "resize"));
  EXPECT_TRUE(zn::connectionExist(b, "resize", m, zn::vt(m)->parentSizeEvent));
  ZN_CALL(a, setSize, znSize{150, 90});
  EXPECT_EQ(str(rectOf(m)), "(0, 0, 300, 22)");
  ZN_CALL(b, setSize, znSize{250, 90});
  EXPECT_EQ(str(rectOf(m)), "(0, 0, 250, 22)");
  EXPECT_EQ(topMargin(b), 22);
  ZN_CALL(static_cast<znRoot *>(m), setParent, nullptr);  // the caller gets b's reference
  EXPECT_EQ(topMargin(b), 0);
  EXPECT_FALSE(hasSignal(b, "resize"));
  zn::unRef(m);
  zn::unRef(a);
  zn::unRef(b);
}

// Menus through the GUI manager, in a 240 x 160 main window with a box
// layout: titles File (0, 0, 47, 22), Edit (47, 0, 47, 22), a separator
// (94, 0, 16, 22) and View (110, 0, 47, 22).
class MenuBars : public MainWindowTest {
 protected:
  MenuBars() : MainWindowTest(240, 160) {}
  znMenuBar *b = nullptr;
  znMenu *file = nullptr, *edit = nullptr, *view = nullptr;
  znWidget *below = nullptr;
  SignalRecorder rec;

  void SetUp() override {
    MainWindowTest::SetUp();
    useFixtureFont(freshDir("barmenus"));
    znBoxLayout *l = znBoxLayout_ctor(nullptr, 1);
    ZN_CALL(l, setOrientation, 1);
    ZN_CALL(main, setLayout, static_cast<znLayout *>(l));
    below = widget(0, 0, 0, 0);
    ZN_CALL(static_cast<znLayout *>(l), addWidget, below);
    file = menuOf({"New", "Open"}, "File");
    edit = menuOf({"Cut"}, "Edit");
    view = menuOf({"Zoom"}, "View");
    b = znMenuBar_ctor(nullptr, 1);
    ZN_CALL(b, addMenu, file);
    ZN_CALL(b, addMenu, edit);
    ZN_CALL(b, addSeparator);
    ZN_CALL(b, addMenu, view);
    ZN_CALL(static_cast<znRoot *>(main), addChild, b);
    rec.name(rowAction(file, 1), "Open");
    rec.listen(rowAction(file, 1), "activated", 1, namesOf);
  }
  void TearDown() override {
    for (znMenu *m : {file, edit, view}) {
      if (visible(m)) ZN_CALL(m, close);
      zn::unRef(m);
    }
    MainWindowTest::TearDown();
  }
  // The pointer onto a point of the bar (twice: entering clears the
  // highlight while no menu is open).
  void over(int x, int y) {
    move(x, y);
    move(x, y);
    frame();
  }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
    frame();
  }
  znMenu *openMenu() {
    for (znMenu *m : {file, edit, view})
      if (visible(m)) return m;
    return nullptr;
  }
};

// The bar spans the main window and keeps its band free in the layout over
// repeated resizes; the titles wrap with the width.
TEST_F(MenuBars, RowsAndMarginOverResizes) {
  frame();
  EXPECT_EQ(str(rectOf(b)), "(0, 0, 240, 22)");
  EXPECT_EQ(topMargin(main), 22);
  EXPECT_EQ(rectOf(below).y, 22);
  struct Step {
    int width;
    const char *bar, *view;
  } steps[] = {{120, "(0, 0, 120, 44)", "(0, 22, 47, 22)"},
               {300, "(0, 0, 300, 22)", "(110, 0, 47, 22)"},
               {100, "(0, 0, 100, 44)", "(16, 22, 47, 22)"},
               {240, "(0, 0, 240, 22)", "(110, 0, 47, 22)"},
               {240, "(0, 0, 240, 22)", "(110, 0, 47, 22)"}};
  for (const Step &s : steps) {
    SCOPED_TRACE(s.width);
    resize(s.width, 160);
    frame();
    EXPECT_EQ(str(rectOf(b)), s.bar);
    EXPECT_EQ(titleRects(b).back(), s.view);
    EXPECT_EQ(topMargin(main), rectOf(b).h);
    EXPECT_EQ(rectOf(below).y, rectOf(b).h);
  }
}

// A press opens the title last highlighted below the bar; moving over other
// titles switches menus, a separator title closes the open one.
TEST_F(MenuBars, OpeningAndSwitching) {
  over(10, 10);
  EXPECT_EQ(b->highlighted, ZN_CALL(file, getMenuAction));
  click(10, 10);  // the release over the bar leaves the menu open
  EXPECT_EQ(openMenu(), file);
  EXPECT_EQ(str(ZN_CALL(asWidget(file), getPos)), "(0, 22)");
  EXPECT_EQ(b->open, 1);
  move(60, 10);
  frame();
  EXPECT_EQ(openMenu(), edit);
  EXPECT_EQ(str(ZN_CALL(asWidget(edit), getPos)), "(47, 22)");
  move(100, 10);  // the separator title
  frame();
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(b->highlighted, rowAction(b, 2));
  move(120, 10);
  frame();
  EXPECT_EQ(openMenu(), view);
  move(125, 10);  // the same title again changes nothing
  frame();
  EXPECT_EQ(openMenu(), view);
  click(200, 100);  // outside: closes and clears the highlight
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(b->open, 0);
  EXPECT_EQ(b->highlighted, nullptr);
}

// A second press on the title of the open menu closes and opens it again;
// a press on a title without a menu opens nothing.
TEST_F(MenuBars, PressAgainAndTitlesWithoutMenu) {
  over(10, 10);
  click(10, 10);
  ASSERT_EQ(openMenu(), file);
  SignalRecorder shown;
  shown.name(file, "file");
  shown.listen(file, "show", 1, eventNote);
  shown.listen(file, "hide", 1, eventNote);
  click(10, 10);
  EXPECT_EQ(shown.lines(), (std::vector<std::string>{"file.hide 16 file", "file.show 15 file"}));
  EXPECT_EQ(openMenu(), file);
  click(200, 100);
  over(100, 10);
  click(100, 10);
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(b->highlighted, rowAction(b, 2));
}

// A press on a title, then a release over a row of its menu, runs the row.
TEST_F(MenuBars, PressOnTitleReleaseOnRow) {
  over(10, 10);
  press(10, 10);
  frame();
  ASSERT_EQ(openMenu(), file);
  move(20, 22 + 30);  // "Open", the second row
  release(20, 22 + 30);
  frame();
  EXPECT_EQ(rec.lines(), std::vector<std::string>{"Open.activated Open"});
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(b->open, 0);
  EXPECT_EQ(b->highlighted, nullptr);
}

// Face background, the highlighted title inset by 2 in the selection
// shades, texts at (8, 6) of their titles.
TEST_F(MenuBars, Painting) {
  over(60, 10);
  frame();
  const Pixel face = rolePix(znPaletteColor_Face);
  EXPECT_EQ(at(200, 10), face);
  EXPECT_EQ(at(8, 6), rolePix(znPaletteColor_WidgetText));  // "File"
  EXPECT_EQ(at(7, 6), face);
  EXPECT_EQ(at(47 + 1, 10), face);
  EXPECT_EQ(at(47 + 2, 10), darker(znPaletteColor_Selection, 80));
  EXPECT_EQ(at(47 + 3, 10), lighter(znPaletteColor_Selection, 40));
  EXPECT_EQ(at(47 + 30, 2), darker(znPaletteColor_Selection, 80));
  EXPECT_EQ(at(47 + 8, 6), rolePix(znPaletteColor_SelectionText));  // "Edit"
}

// The menu and the bar may go in either order: a title whose menu is gone
// opens nothing.
TEST_F(MenuBars, MenusAndBarGoInEitherOrder) {
  znAction *title = ZN_CALL(view, getMenuAction);
  zn::unRef(view);
  view = menuOf({});  // TearDown's
  EXPECT_EQ(ZN_CALL(title, getMenu), nullptr);
  over(120, 10);
  click(120, 10);
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(b->highlighted, title);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, b);  // the bar goes before file and edit
  EXPECT_EQ(textOf(ZN_CALL(file, getMenuAction)), "File");
}

TEST(MenuBarDeathTest, ProgrammingErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  AppLook look;
  EXPECT_DEATH(
      {
        znMenu *m = znMenu_ctor(nullptr, 1);
        m->menuaction = nullptr;
        ZN_CALL(znMenuBar_ctor(nullptr, 1), addMenu, m);
      },
      "znMenuBar::addMenu - Menu action is null");
  EXPECT_DEATH(
      {
        znMenuBar *b = bar({"File"});
        b->highlighted = ZN_CALL(znMenu_ctor(nullptr, 1), getMenuAction);
        mouseTo(b, ZN_EVENT_MOUSE_PRESSED, 1, 1);
      },
      "znMenuBar::processMouseEvent - Hilited item found but internal data is null");
  GTEST_FLAG_SET(death_test_style, "fast");
}
