// Menus: the item maps, the row layout, opening and fitting into the main
// window, one open menu at a time, highlight and picks through the GUI
// manager, closing on outside events, references over many openings, and
// the painted rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "windowtest.h"

using namespace zntest;

namespace {

// Both maps of action rectangles behave alike.
struct MapFamily {
  const char *name;
  znMap *(*make)();
  znCompareFunc key, keyPtr, value;
};
const MapFamily kMaps[] = {
    {"znMenuItemMap", [] { return static_cast<znMap *>(znMenuItemMap_ctor(nullptr, 1)); },
     znMenuItemMap_key_compare_func, znMenuItemMap_key_compare_func_ptr,
     znMenuItemMap_value_compare_func},
    {"znMenuBarItemMap", [] { return static_cast<znMap *>(znMenuBarItemMap_ctor(nullptr, 1)); },
     znMenuBarItemMap_key_compare_func, znMenuBarItemMap_key_compare_func_ptr,
     znMenuBarItemMap_value_compare_func}};

int sign(int v) { return (v > 0) - (v < 0); }

std::string rowOf(znMenu *m, znAction *a) {
  auto *r = static_cast<const znRect *>(ZN_CALL(static_cast<znMap *>(m->items), findValue, a));
  return r ? str(*r) : "none";
}

std::vector<std::string> rows(znMenu *m) {
  std::vector<std::string> out;
  for (znListItem *it = static_cast<znWidget *>(m)->actions->head; it; it = it->next)
    out.push_back(rowOf(m, static_cast<znAction *>(it->data)));
  return out;
}

znWidget *asWidget(znMenu *m) { return m; }
int visible(znMenu *m) { return ZN_CALL(asWidget(m), isVisible); }

}  // namespace

TEST(MenuItemMap, CompareFunctionsAndConfiguration) {
  int cells[2] = {0, 0};
  void *lo = &cells[0], *hi = &cells[1];
  const znRect r1{1, 2, 3, 4}, r2{1, 2, 3, 5};
  for (const MapFamily &f : kMaps) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.keyPtr(lo, lo), 0);
    EXPECT_EQ(f.keyPtr(hi, lo), 1);
    EXPECT_EQ(f.keyPtr(lo, hi), -1);
    EXPECT_EQ(f.key(&lo, &lo), 0);
    EXPECT_EQ(f.key(&hi, &lo), 1);
    EXPECT_EQ(f.key(&lo, &hi), -1);
    EXPECT_EQ(f.value(&r1, &r1), 0);
    EXPECT_EQ(sign(f.value(&r1, &r2)), sign(memcmp(&r1, &r2, sizeof r1)));
    EXPECT_EQ(sign(f.value(&r2, &r1)), sign(memcmp(&r2, &r1, sizeof r1)));
    EXPECT_NE(f.value(&r1, &r2), 0);

    znMap *m = f.make();
    auto *kv = static_cast<znAssociativeContainer *>(static_cast<znContainer *>(m));
    EXPECT_EQ(kv->keysize, 8);
    EXPECT_EQ(kv->keybyref, 1u);
    EXPECT_EQ(kv->valuesize, 16);
    EXPECT_EQ(kv->valuebyref, 0u);
    EXPECT_EQ(kv->cmpf, f.keyPtr);
    EXPECT_EQ(kv->valuecmpf, f.value);
    znRect given = r1;
    ZN_CALL(m, pushBack, lo, &given);
    given.x = 99;  // the map holds its own copy
    auto *stored = static_cast<const znRect *>(ZN_CALL(m, findValue, lo));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(str(*stored), "(1, 2, 3, 4)");
    EXPECT_EQ(ZN_CALL(m, findValue, hi), nullptr);
    zn::unRef(m);
  }
}

TEST(Menu, CreateAndItems) {
  AppLook look;
  znMenu *m = menuOf({"Open"}, "File");
  EXPECT_EQ(visible(m), 0);
  EXPECT_EQ(ZN_CALL(asWidget(m), isFocusable), 1);
  znAction *own = ZN_CALL(m, getMenuAction);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(ZN_CALL(own, getMenu), m);
  EXPECT_EQ(textOf(own), "File");
  znAction *open = rowAction(m, 0);
  ZN_CALL(m, addItem, open);  // already there
  znAction *s1 = ZN_CALL(m, addSeparator), *s2 = ZN_CALL(m, addSeparator);
  EXPECT_NE(s1, s2);
  EXPECT_EQ(ZN_CALL(s1, isSeparator), 1);
  EXPECT_EQ(static_cast<znWidget *>(m)->actions->count, 3);
  ZN_CALL(m, popup);
  EXPECT_EQ(visible(m), 0);
  EXPECT_EQ(static_cast<znRoot *>(m)->parent, nullptr);
  zn::unRef(m);
}

// Text rows: text width + 80 (the widest text row so far), at least 20
// high; separators 5 high and as wide as the menu or the rows so far.
TEST(Menu, RowLayout) {
  AppLook look;
  std::string dir = freshDir("menurows");
  znImageFont *tall = fontOfHeight(dir, 26);
  znImageFont *plain = FixtureFont::load(FixtureFont::write(dir, "fixture"));
  zn::ref(tall);  // each menu's release of a font would otherwise be the last
  zn::ref(plain);
  struct Case {
    const char *what;
    znFont *font;
    std::vector<const char *> items;
    int width;  // the menu's width before the layout
    std::vector<std::string> rows;
    const char *size;
  } cases[] = {
      {"font 10", plain, {"Open", "Close", "-"}, 0,
       {"(0, 0, 111, 20)", "(0, 20, 119, 20)", "(0, 40, 119, 5)"}, "(119, 45)"},
      {"font 26", tall, {"Open", "Close", "-"}, 0,
       {"(0, 0, 111, 26)", "(0, 26, 119, 26)", "(0, 52, 119, 5)"}, "(119, 57)"},
      {"no font", nullptr, {"Open", "Close", "-"}, 0,
       {"(0, 0, 80, 20)", "(0, 20, 80, 20)", "(0, 40, 80, 5)"}, "(80, 45)"},
      {"wide menu", plain, {"Open", "-", "Close"}, 200,
       {"(0, 0, 111, 20)", "(0, 20, 200, 5)", "(0, 25, 119, 20)"}, "(119, 45)"},
      {"separator first", plain, {"-", "Close", "Open"}, 0,
       {"(0, 0, 0, 5)", "(0, 5, 119, 20)", "(0, 25, 119, 20)"}, "(119, 45)"},
      {"empty", plain, {}, 0, {}, "(0, 0)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    znMenu *m = menuOf(c.items);
    ZN_CALL(asWidget(m), setFont, c.font);
    asWidget(m)->rect.w = c.width;
    EXPECT_EQ(str(ZN_CALL(asWidget(m), getPreferredSize)), c.size);
    EXPECT_EQ(rows(m), c.rows);
    zn::unRef(m);
  }
  zn::unRef(tall);
  zn::unRef(plain);
}

// Menus open in a 160 x 120 main window (rows 80 x 20 without a font).
class Menus : public MainWindowTest {
 protected:
  znMenu *m = nullptr;
  SignalRecorder rec;
  void SetUp() override {
    MainWindowTest::SetUp();
    m = menuOf({"Open", "-", "Close"});
    rec.name(m, "menu");
    rec.name(rowAction(m, 0), "Open");
    rec.name(rowAction(m, 2), "Close");
    for (int i : {0, 1, 2}) rec.listen(rowAction(m, i), "activated", 1, namesOf);
  }
  void TearDown() override {
    if (m) {
      if (ZN_CALL(asWidget(m), isVisible)) ZN_CALL(m, close);
      zn::unRef(m);
    }
    MainWindowTest::TearDown();
  }
  // Moves onto a point of the open menu (twice: the first motion into a
  // menu is followed by its entered event), presses and releases there.
  void click(znMenu *menu, int x, int y, int32_t buttons = ZN_BUTTON_LEFT) {
    const znPoint a = ZN_CALL(asWidget(menu), getAbsolutePos);
    move(a.x + x, a.y + y);
    mouse(ZN_EVENT_MOUSE_PRESSED, a.x + x, a.y + y, buttons);
    mouse(ZN_EVENT_MOUSE_RELEASED, a.x + x, a.y + y, buttons);
    frame();
  }
};

// Placed at (x, y) and moved back inside the main window, without a lower
// limit; the size is stored without a size event.
TEST_F(Menus, PopupAtFitsIntoTheMainWindow) {
  rec.listen(m, "resize", 1, eventNote);
  struct Case {
    int x, y;
    const char *want;
  } cases[] = {{20, 10, "(20, 10, 80, 45)"}, {100, 10, "(80, 10, 80, 45)"},
               {20, 100, "(20, 75, 80, 45)"}, {150, 110, "(80, 75, 80, 45)"}};
  for (const Case &c : cases) {
    ZN_CALL(m, popupAt, c.x, c.y);
    EXPECT_EQ(str(rectOf(m)), c.want) << c.x << ", " << c.y;
    ZN_CALL(m, close);
  }
  EXPECT_EQ(rec.lines(), std::vector<std::string>{});
  useFixtureFont(freshDir("widemenu"));
  znMenu *wide = menuOf({"xxxxxxxxxxxxxxxxxxxx"});  // 159 + 80 wide
  ZN_CALL(wide, popupAt, 10, 10);
  EXPECT_EQ(str(rectOf(wide)), "(-79, 10, 239, 20)");
  ZN_CALL(wide, close);
  zn::unRef(wide);
}

// Open: a child of the main window, visible, holding the input focus,
// listening to the manager. Opening another menu closes it first.
TEST_F(Menus, OneOpenMenuAtATime) {
  znMenu *other = menuOf({"a"});
  ZN_CALL(m, popupAt, 20, 10);
  EXPECT_EQ(visible(m), 1);
  EXPECT_EQ(static_cast<znRoot *>(m)->parent, static_cast<znRoot *>(main));
  EXPECT_EQ(ZN_CALL(asWidget(m), haveInputFocus), 1);
  EXPECT_TRUE(zn::connectionExist(manager, "dispatchEvent", m, zn::vt(m)->globalEventDispatch));
  ZN_CALL(other, popupAt, 30, 30);
  EXPECT_EQ(visible(m), 0);
  EXPECT_EQ(static_cast<znRoot *>(m)->parent, nullptr);
  EXPECT_EQ(visible(other), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildCount), 1);
  frame();  // a press on the closed menu's place goes to the main window
  press(25, 15);
  release(25, 15);
  frame();
  EXPECT_EQ(visible(other), 0);
  zn::unRef(other);
}

// Both the press and the release of the left button alone run a row; a
// separator or another button runs nothing and leaves the menu open.
TEST_F(Menus, PicksRunTheRowAndClose) {
  struct Case {
    const char *what;
    int y;
    int32_t type, buttons;
    std::vector<std::string> log;
    int open;
  } cases[] = {
      {"press on Open", 10, ZN_EVENT_MOUSE_PRESSED, 8, {"Open.activated Open"}, 0},
      {"release on Close", 35, ZN_EVENT_MOUSE_RELEASED, 8, {"Close.activated Close"}, 0},
      {"press on the separator", 22, ZN_EVENT_MOUSE_PRESSED, 8, {}, 1},
      {"press with two buttons", 10, ZN_EVENT_MOUSE_PRESSED, 24, {}, 1},
      {"release of another button", 35, ZN_EVENT_MOUSE_RELEASED, 16, {}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rec.clear();
    ZN_CALL(m, popupAt, 20, 10);
    move(30, 10 + c.y);
    mouse(c.type, 30, 10 + c.y, c.buttons);
    frame();
    EXPECT_EQ(rec.lines(), c.log);
    EXPECT_EQ(visible(m), c.open);
    if (c.open) ZN_CALL(m, close);
  }
}

// A press, or a click, whose event comes from elsewhere closes the menu; the
// release that ends a press elsewhere does not reach it. Key code 20 closes it.
TEST_F(Menus, OutsideEventsAndKey20Close) {
  znWidget *other = widget(120, 80, 30, 30, main);
  ZN_CALL(m, popupAt, 20, 10);
  release(130, 90);
  frame();
  EXPECT_EQ(visible(m), 1);
  press(130, 90);
  frame();
  EXPECT_EQ(visible(m), 0);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildCount), 1);
  release(130, 90);
  ZN_CALL(m, popupAt, 20, 10);
  mouse(ZN_EVENT_MOUSE_CLICKED, 130, 90, 8);
  frame();
  EXPECT_EQ(visible(m), 0);
  ZN_CALL(m, popupAt, 20, 10);
  key(ZN_EVENT_KEY_PRESS, 19);
  frame();
  EXPECT_EQ(visible(m), 1);
  key(ZN_EVENT_KEY_PRESS, 20);
  frame();
  EXPECT_EQ(visible(m), 0);
  (void)other;
}

// The first motion into the menu highlights and its entered event clears
// again; a second motion highlights. Separators and leaving clear it.
TEST_F(Menus, HighlightNeedsASecondMotion) {
  ZN_CALL(m, popupAt, 20, 10);
  move(30, 20);
  frame();
  EXPECT_EQ(m->highlighted, nullptr);
  move(31, 20);
  frame();
  EXPECT_EQ(m->highlighted, rowAction(m, 0));
  move(31, 32);
  frame();
  EXPECT_EQ(m->highlighted, nullptr);  // the separator
  move(31, 45);
  frame();
  EXPECT_EQ(m->highlighted, rowAction(m, 2));
  move(140, 100);
  frame();
  EXPECT_EQ(m->highlighted, nullptr);
}

// The activation of a press on the menu stops at the menu.
TEST_F(Menus, ActivationStopsAtTheMenu) {
  rec.name(main, "main");
  rec.listen(main, "activate", 1, eventNote);
  rec.listen(m, "activate", 1, eventNote);
  ZN_CALL(m, popupAt, 20, 10);
  press(30, 32);
  frame();
  EXPECT_EQ(rec.lines(), std::vector<std::string>{"menu.activate 17 menu"});
  EXPECT_EQ(ZN_CALL(main, isActive), 0);
}

// Opening and closing a hundred times, by close and by outside presses,
// leaves every count where it was, and the manager's slot single.
TEST_F(Menus, ReferenceCountsOverAHundredOpenings) {
  auto counts = [&] {
    std::vector<int> c{m->refcnt, ZN_CALL(m, getMenuAction)->refcnt, main->refcnt, manager->refcnt};
    for (int i : {0, 1, 2}) c.push_back(rowAction(m, i)->refcnt);
    return c;
  };
  const std::vector<int> before = counts();
  for (int i = 0; i < 100; i++) {
    ZN_CALL(m, popupAt, 20, 10);
    if (i % 2) {
      ZN_CALL(m, close);
    } else {
      press(150, 110);
      release(150, 110);
      frame();
    }
    ASSERT_EQ(visible(m), 0);
  }
  EXPECT_EQ(counts(), before);
  ZN_CALL(m, popupAt, 20, 10);
  znSignal *s = nullptr;
  auto *signals = static_cast<znMap *>(static_cast<znObject *>(manager)->signalmap);
  s = static_cast<znSignal *>(ZN_CALL(signals, findValue, Text("dispatchEvent").s.get()));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ZN_CALL(static_cast<znContainer *>(s->slotmap), getSize), 1);
}

// A menu destroyed while it is the open one stops being it: the next menu
// opens without touching it.
TEST_F(Menus, DestroyedOpenMenuIsNoLongerCurrent) {
  ZN_CALL(m, popupAt, 20, 10);
  zn::unRef(m);  // the owner lets go; the main window still holds it
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, m);
  m = nullptr;
  znMenu *next = menuOf({"a"});
  ZN_CALL(next, popupAt, 40, 40);
  EXPECT_EQ(visible(next), 1);
  press(150, 110);
  frame();
  EXPECT_EQ(visible(next), 0);
  zn::unRef(next);
}

// Face background, rows in WidgetText, the separator line, the highlighted
// row in the selection shades with SelectionText, a row image at its place.
TEST_F(Menus, Painting) {
  useFixtureFont(freshDir("menupaint"));
  znImage *im = solidImage(8, 8, kRed);
  ZN_CALL(static_cast<znBaseElement *>(rowAction(m, 2)), setImage, im);  // the row holds it now
  ZN_CALL(m, popupAt, 20, 10);  // rows (0, 0, 111, 20), (0, 20, 111, 5), (0, 25, 119, 20)
  move(20 + 100, 10 + 30);
  move(20 + 101, 10 + 30);  // highlights Close
  frame();
  auto px = [&](int x, int y) { return at(20 + x, 10 + y); };
  const Pixel face = rolePix(znPaletteColor_Face), text = rolePix(znPaletteColor_WidgetText);
  EXPECT_EQ(px(100, 10), face);
  EXPECT_EQ(px(24, 5), text);  // "Open" at (24, (20 - 10) / 2)
  EXPECT_EQ(px(23, 5), face);
  EXPECT_EQ(px(50, 22), text);  // the separator line, clip (4, 21, 107, 3)
  EXPECT_EQ(px(2, 22), face);
  EXPECT_EQ(px(100, 35), lighter(znPaletteColor_Selection, 40));
  EXPECT_EQ(px(100, 25), darker(znPaletteColor_Selection, 80));
  EXPECT_EQ(px(0, 35), darker(znPaletteColor_Selection, 80));
  EXPECT_EQ(px(24, 30), rolePix(znPaletteColor_SelectionText));
  EXPECT_EQ(px(3, 33), kRed);  // the image at (1, 25 + 1 + (20 - 8 - 2) / 2)
  EXPECT_EQ(px(1, 31), kRed);
  EXPECT_EQ(px(9, 31), lighter(znPaletteColor_Selection, 40));

  // The border, for callers that draw it.
  paintBorderAlone(painter, m);
  const Pixel edge = darker(znPaletteColor_Face, 50);
  EXPECT_EQ(px(50, 0), edge);
  EXPECT_EQ(px(0, 30), edge);
  EXPECT_EQ(px(118, 30), edge);
  EXPECT_EQ(px(50, 44), edge);
  EXPECT_EQ(px(50, 30), kBlack);
}

// The menu and menu bar are on the library's list; their item maps register
// themselves when the first is made.
TEST(MenuClasses, ItemMapsRegisterWhenFirstMade) {
  std::string dir = freshDir("menuclasses");
  RunResult r = run(dir, std::string(ZN_PROBE_DIR) + "/zngui_probe_windows classes");
  ASSERT_EQ(r.status, 0) << r.out;
  const char *lines[] = {"load znMainWindow 1", "load znMenu 1", "load znMenuBar 1", "load znWindow 1",
                         "load znMenuItemMap 0", "load znMenuBarItemMap 0", "made znMenuItemMap 1",
                         "made znMenuBarItemMap 1"};
  for (const char *l : lines) EXPECT_NE(r.out.find(std::string(l) + "\n"), std::string::npos) << l << "\n" << r.out;
}
