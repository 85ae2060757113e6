// The internal window: defaults, content rects and zones by flags, move and
// resize drags, close and maximise buttons, the icon menu, activation with
// raising, and the painted title bar, buttons and border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowtest.h"

using namespace zntest;

namespace {

znWindow *window(int x, int y, int w, int h, znWidget *parent = nullptr) {
  return widget<znWindow>(x, y, w, h, parent);
}

int32_t zoneAt(znWindow *w, int x, int y) {
  mouseTo(w, ZN_EVENT_MOUSE_MOVED, x, y);
  return w->hitzone;
}

std::vector<std::string> rowTexts(znMenu *m) {
  std::vector<std::string> out;
  for (znListItem *it = static_cast<znWidget *>(m)->actions->head; it; it = it->next)
    out.push_back(textOf(static_cast<znAction *>(it->data)));
  return out;
}

}  // namespace

TEST(Window, Defaults) {
  AppLook look;
  znWindow *w = znWindow_ctor(nullptr, 1);
  znWidget *g = w;
  EXPECT_EQ(str(rectOf(g)), "(0, 0, 120, 120)");
  EXPECT_EQ(str(ZN_CALL(g, getContentRect)), "(3, 23, 114, 94)");
  EXPECT_EQ(w->flags, 51);
  EXPECT_EQ(ZN_CALL(g, isOpaque), 1);
  EXPECT_EQ(ZN_CALL(g, acceptDrag), 1);
  EXPECT_EQ(str(ZN_CALL(g, getPreferredMinimumSize)), "(6, 26)");
  EXPECT_EQ(std::string(ZN_CALL(ZN_CALL(w, getTitle), get)), "");
  ZN_CALL(w, setTitle, Text("Tools"));
  EXPECT_EQ(std::string(ZN_CALL(ZN_CALL(w, getTitle), get)), "Tools");
  ASSERT_NE(w->iconmenu, nullptr);
  EXPECT_EQ(rowTexts(w->iconmenu), (std::vector<std::string>{"Close", "Maximize", "Restore"}));
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w->iconmenu), isVisible), 0);
  zn::unRef(w);
}

// Bit 32 keeps a 3-pixel frame, bit 16 a 20-pixel title above the content.
TEST(Window, ContentRectAndMinimumSizeFollowTheFlags) {
  AppLook look;
  struct Case {
    int32_t flags;
    const char *content, *minimum;
  } cases[] = {{51, "(3, 23, 194, 124)", "(6, 26)"},
               {32, "(3, 3, 194, 144)", "(6, 6)"},
               {16, "(0, 20, 200, 130)", "(0, 20)"},
               {3, "(0, 0, 200, 150)", "(0, 0)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.flags);
    znWindow *w = znWindow_ctor(nullptr, 1);
    w->flags = c.flags;
    znRect r{0, 0, 200, 150};
    ZN_CALL(static_cast<znWidget *>(w), setRect, &r);
    EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(w), getContentRect)), c.content);
    EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(w), getPreferredMinimumSize)), c.minimum);
    zn::unRef(w);
  }
}

// The zone under a point of a 200 x 150 window, by flags. Flags 3 (no title
// bar, no frame, as the main window) have no zone at all.
TEST(Window, HitZonesByFlagsAndPoints) {
  AppLook look;
  const int32_t flags[] = {51, 50, 48, 16, 32, 3};
  struct Case {
    int x, y;
    int32_t want[6];
  } cases[] = {
      {1, 50, {2, 2, 2, 2, 2, 0}},          {100, 1, {1, 1, 1, 1, 1, 0}},
      {198, 50, {4, 4, 4, 4, 4, 0}},        {100, 148, {8, 8, 8, 8, 8, 0}},
      {0, 0, {3, 3, 3, 3, 3, 0}},           {199, 2, {5, 5, 5, 5, 5, 0}},
      {2, 149, {10, 10, 10, 10, 10, 0}},    {199, 149, {12, 12, 12, 12, 12, 0}},
      {180, 10, {16, 16, 16, 16, 16, 0}},   {193, 18, {16, 16, 16, 16, 16, 0}},
      {159, 3, {32, 0, 0, 0, 0, 0}},        {174, 18, {32, 0, 0, 0, 0, 0}},
      {175, 10, {0, 0, 0, 0, 0, 0}},        {158, 10, {0, 0, 0, 0, 0, 0}},
      {10, 10, {128, 128, 128, 128, 128, 0}}, {3, 3, {128, 128, 128, 128, 128, 0}},
      {100, 10, {0, 0, 0, 0, 0, 0}},        {100, 80, {0, 0, 0, 0, 0, 0}},
      {194, 10, {0, 0, 0, 0, 0, 0}},        {200, 50, {0, 0, 0, 0, 0, 0}},
  };
  for (int f = 0; f < 6; f++) {
    znWindow *w = znWindow_ctor(nullptr, 1);
    w->flags = flags[f];
    znRect r{0, 0, 200, 150};
    ZN_CALL(static_cast<znWidget *>(w), setRect, &r);
    for (const Case &c : cases)
      EXPECT_EQ(zoneAt(w, c.x, c.y), c.want[f]) << "flags " << flags[f] << " at " << c.x << ", " << c.y;
    zn::unRef(w);
  }
}

// A window consumes every move, leave, drag, press and release, whatever the
// buttons; entered and clicked events go on.
TEST(Window, ConsumesPointerEvents) {
  AppLook look;
  znWindow *w = window(0, 0, 100, 80);
  for (int32_t type : {1, 3, 4, 5, 6}) EXPECT_EQ(mouseTo(w, type, 50, 50, 16), 1) << type;
  for (int32_t type : {2, 7}) EXPECT_EQ(mouseTo(w, type, 50, 50), 0) << type;
  EXPECT_EQ(w->pressed, 0);  // a press with another button is ignored
  zn::unRef(w);
}

// Drags through the GUI manager: a window of 200 x 150 at (40, 30), the
// pointer moved onto the press point, pressed, moved by (dx, dy), released.
class WindowDrag : public MainWindowTest {
 protected:
  WindowDrag() : MainWindowTest(320, 240) {}
  znWindow *w = nullptr;
  void SetUp() override {
    MainWindowTest::SetUp();
    w = window(40, 30, 200, 150, main);
  }
  void drag(znWidget *target, int x, int y, int dx, int dy) {
    const znPoint a = ZN_CALL(target, getAbsolutePos);
    move(a.x + x, a.y + y);
    press(a.x + x, a.y + y);
    move(a.x + x + dx, a.y + y + dy);
    release(a.x + x + dx, a.y + y + dy);
    frame();
  }
};

TEST_F(WindowDrag, MovesAndResizesByTheZoneOfThePress) {
  struct Case {
    const char *what;
    int x, y, dx, dy;
    const char *want;
  } cases[] = {
      {"title strip", 50, 10, 5, 7, "(45, 37, 200, 150)"},
      {"top edge", 100, 1, 0, 5, "(40, 35, 200, 145)"},
      {"left edge", 0, 50, -8, 0, "(32, 30, 208, 150)"},
      {"right edge", 198, 50, 6, 3, "(40, 30, 206, 150)"},
      {"bottom edge", 100, 148, 4, 9, "(40, 30, 200, 159)"},
      {"top-left", 1, 1, 2, 3, "(42, 33, 198, 147)"},
      {"top-right", 198, 1, 4, 2, "(40, 32, 204, 148)"},
      {"bottom-left", 1, 148, 3, 4, "(43, 30, 197, 154)"},
      {"bottom-right", 199, 149, 10, -4, "(40, 30, 210, 146)"},
      {"body", 100, 80, 5, 5, "(40, 30, 200, 150)"},
      {"close button", 180, 10, 5, 5, "(40, 30, 200, 150)"},
      {"past zero", 199, 149, -250, -200, "(40, 30, -50, -50)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    znRect start{40, 30, 200, 150};
    ZN_CALL(static_cast<znWidget *>(w), setRect, &start);
    ZN_CALL(static_cast<znWidget *>(w), setVisible, 1);
    drag(w, c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(str(rectOf(w)), c.want);
    EXPECT_EQ(w->dragging, 0);
    EXPECT_EQ(w->pressed, 0);
  }
}

// The main window has no zones: presses on its background where a framed
// window would have its title strip, edges or buttons change nothing.
TEST_F(WindowDrag, MainWindowBackgroundNeitherMovesResizesNorHides) {
  for (auto [x, y] : {std::pair{5, 5}, {319, 239}, {0, 100}, {305, 10}, {285, 10}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    drag(main, x, y, 7, 6);
    EXPECT_EQ(str(rectOf(main)), "(0, 0, 320, 240)");
    EXPECT_EQ(ZN_CALL(main, isVisible), 1);
    EXPECT_EQ(mainwin->hitzone, 0);
  }
}

// The zone of the press decides at the release, over the window or not; a
// pointer that leaves the window on the way gives the zone up.
TEST_F(WindowDrag, CloseButtonHidesOnRelease) {
  move(40 + 180, 30 + 10);
  press(40 + 180, 30 + 10);
  move(40 + 100, 30 + 80);
  release(40 + 100, 30 + 80);
  frame();
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), isVisible), 0);
  EXPECT_EQ(w->hitzone, 0);

  ZN_CALL(static_cast<znWidget *>(w), setVisible, 1);
  move(40 + 180, 30 + 10);
  press(40 + 180, 30 + 10);
  move(5, 5);
  release(5, 5);
  frame();
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), isVisible), 1);
}

// The maximise zone is x 159 to 174 of a 200-wide window; 175 and 176 lie
// on the painted button only and start a move.
TEST_F(WindowDrag, MaximiseRestoreRoundTrip) {
  SignalRecorder rec;
  rec.name(w, "w");
  rec.listen(w, "maximized", 0);
  rec.listen(w, "restored", 0);
  drag(w, 176, 10, 0, 0);
  EXPECT_EQ(str(rectOf(w)), "(40, 30, 200, 150)");
  drag(w, 160, 10, 0, 0);
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 320, 240)");
  EXPECT_NE(w->flags & ZN_WINDOW_MAXIMIZED, 0);
  drag(w, 100, 10, 9, 9);  // maximised windows do not move
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 320, 240)");
  drag(w, 320 - 41, 10, 0, 0);
  EXPECT_EQ(str(rectOf(w)), "(40, 30, 200, 150)");
  EXPECT_EQ(w->flags & ZN_WINDOW_MAXIMIZED, 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"w.maximized", "w.restored"}));
}

// The parent's content rect as it is returned, origin included; without a
// parent nothing happens.
TEST_F(WindowDrag, MaximiseFillsTheParentContentRect) {
  znWindow *inner = window(10, 10, 50, 40, w);
  ZN_CALL(inner, maximizeRestore);
  EXPECT_EQ(str(rectOf(inner)), "(3, 23, 194, 124)");
  ZN_CALL(inner, maximizeRestore);
  EXPECT_EQ(str(rectOf(inner)), "(10, 10, 50, 40)");

  znWindow *loose = window(10, 10, 50, 40);
  SignalRecorder rec;
  rec.listen(loose, "maximized", 0);
  ZN_CALL(loose, maximizeRestore);
  EXPECT_EQ(str(rectOf(loose)), "(10, 10, 50, 40)");
  EXPECT_EQ(loose->flags, 51);
  EXPECT_TRUE(rec.lines().empty());
  zn::unRef(loose);
}

// The icon opens the menu at the window's absolute position plus (3, 23);
// without a font its rows are 80 x 20. "Maximize" and "Restore" both toggle,
// "Close" does nothing.
TEST_F(WindowDrag, IconMenu) {
  znMenu *menu = w->iconmenu;
  auto pick = [&](int row) {
    drag(w, 10, 10, 0, 0);
    ASSERT_EQ(ZN_CALL(static_cast<znWidget *>(menu), isVisible), 1);
    EXPECT_EQ(static_cast<znRoot *>(menu)->parent, static_cast<znRoot *>(main));
    const znPoint a = ZN_CALL(static_cast<znWidget *>(w), getAbsolutePos);
    EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(menu), getPos)), str(znPoint{a.x + 3, a.y + 23}));
    EXPECT_EQ(w->dragging, 0);
    const znPoint m = ZN_CALL(static_cast<znWidget *>(menu), getAbsolutePos);
    move(m.x + 10, m.y + 20 * row + 10);
    press(m.x + 10, m.y + 20 * row + 10);
    release(m.x + 10, m.y + 20 * row + 10);
    frame();
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(menu), isVisible), 0);
  };
  pick(1);  // Maximize
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 320, 240)");
  pick(1);  // Maximize again: restores
  EXPECT_EQ(str(rectOf(w)), "(40, 30, 200, 150)");
  pick(2);  // Restore: maximises
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 320, 240)");
  pick(2);
  pick(0);  // Close
  EXPECT_EQ(str(rectOf(w)), "(40, 30, 200, 150)");
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), isVisible), 1);
}

// A window released while its icon menu is open takes the menu away with it.
TEST_F(WindowDrag, WindowGoesWithItsOpenIconMenu) {
  drag(w, 10, 10, 0, 0);
  ASSERT_EQ(ZN_CALL(static_cast<znWidget *>(w->iconmenu), isVisible), 1);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, w);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildCount), 0);
  znMenu *other = menuOf({"a"});
  ZN_CALL(other, popupAt, 0, 0);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(other), isVisible), 1);
  ZN_CALL(other, close);
  zn::unRef(other);
}

// Painting: title bands in the active or inactive colour, title text, the
// buttons and their hover and sunken shades.
class WindowPaint : public MainWindowTest {
 protected:
  WindowPaint() : MainWindowTest(240, 160) {}
  Pixel band(znWindow *w, int x, int y) {
    const znPoint a = ZN_CALL(static_cast<znWidget *>(w), getAbsolutePos);
    return at(a.x + x, a.y + y);
  }
  // The upper and lower title band colours of a window at local x.
  std::pair<Pixel, Pixel> bands(znWindow *w, int x) { return {band(w, x, 5), band(w, x, 15)}; }
  static std::pair<Pixel, Pixel> shades(uint32_t role) { return {lighter(role, 40), rolePix(role)}; }
};

TEST_F(WindowPaint, PressOnTheTitleActivatesAndRaises) {
  znWindow *a = window(10, 10, 100, 70, main);
  znWindow *b = window(60, 40, 150, 70, main);
  frame();
  EXPECT_EQ(bands(a, 30), shades(znPaletteColor_TitleBarInactive));
  EXPECT_EQ(bands(b, 60), shades(znPaletteColor_TitleBarInactive));
  EXPECT_EQ(at(80, 45), lighter(znPaletteColor_TitleBarInactive, 40));  // b over a
  press(30, 20);
  release(30, 20);
  frame();
  EXPECT_EQ(at(80, 45), rolePix(znPaletteColor_Widget));  // a over b
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(a), isActive), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildAt, 1), static_cast<znRoot *>(a));
  EXPECT_EQ(bands(a, 60), shades(znPaletteColor_TitleBarActive));
  EXPECT_EQ(bands(b, 60), shades(znPaletteColor_TitleBarInactive));
  // A press inside a child of the inactive window activates that window.
  znWidget *child = widget(100, 20, 20, 20, b);
  const znPoint c = ZN_CALL(child, getAbsolutePos);
  press(c.x + 5, c.y + 5);
  release(c.x + 5, c.y + 5);
  frame();
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(b), isActive), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildAt, 1), static_cast<znRoot *>(b));
  EXPECT_EQ(bands(b, 60), shades(znPaletteColor_TitleBarActive));
  EXPECT_EQ(bands(a, 30), shades(znPaletteColor_TitleBarInactive));
}

// The title is drawn at (24, 10 - height / 2) in WidgetText; without a font
// nothing is drawn and nothing is measured.
TEST_F(WindowPaint, TitleText) {
  znWindow *w = window(10, 10, 200, 60, main);
  ZN_CALL(w, setTitle, Text("ab"));
  frame();
  const auto inactive = shades(znPaletteColor_TitleBarInactive);
  EXPECT_EQ(band(w, 25, 6), inactive.first);
  useFixtureFont(freshDir("titlefont"));
  frame();
  const Pixel text = rolePix(znPaletteColor_WidgetText);
  const int top = 10 - FixtureFont::kHeight / 2;
  EXPECT_EQ(band(w, 24, top), text);
  EXPECT_EQ(band(w, 24 + FixtureFont::kGlyphW - 1, top + FixtureFont::kGlyphH - 1), text);
  EXPECT_EQ(band(w, 24 + FixtureFont::kAdvance, top + 2), text);
  EXPECT_EQ(band(w, 23, top + 2), inactive.first);
  EXPECT_EQ(band(w, 24 + 2 * FixtureFont::kAdvance, top + 2), inactive.first);
}

// Buttons: the face in the title colour, lighter by 20 under the pointer,
// with a bevel that sinks while pressed; the maximise button is painted two
// pixels right of its zone (zone 159..174, painted 161..176; close 178..193).
TEST_F(WindowPaint, TitleButtons) {
  znWindow *w = window(20, 20, 200, 60, main);
  struct Shades {
    Pixel face, light, dark;
  };
  auto shadesOf = [](uint32_t role, int by) {
    const znIntColor c = roleColor(role), base = znIntColor_lighter(&c, by);
    return Shades{pix(base), pix(znIntColor_lighter(&base, 60)), pix(znIntColor_darker(&base, 20))};
  };
  const Shades plain = shadesOf(znPaletteColor_TitleBarInactive, 0);
  const Shades hover = shadesOf(znPaletteColor_TitleBarInactive, 20);
  frame();
  EXPECT_EQ(band(w, 178 + 8, 3 + 8), plain.face);
  EXPECT_EQ(band(w, 178 + 5, 3), plain.light);
  EXPECT_EQ(band(w, 178, 3 + 5), plain.light);
  EXPECT_EQ(band(w, 178 + 15, 3 + 5), plain.dark);
  EXPECT_EQ(band(w, 178 + 5, 3 + 15), plain.dark);

  move(20 + 160, 20 + 11);  // the maximise zone's first column
  frame();
  EXPECT_EQ(w->hitzone, ZN_WINDOW_HIT_MAXIMIZE);
  EXPECT_EQ(band(w, 160, 11), plain.face);  // in the zone, not painted: the band
  EXPECT_EQ(band(w, 161, 11), hover.light);
  EXPECT_EQ(band(w, 175, 11), hover.face);  // painted, outside the zone
  EXPECT_EQ(band(w, 178 + 8, 3 + 8), plain.face);

  move(20 + 185, 20 + 10);  // the close button
  press(20 + 185, 20 + 10);  // activates the window too
  frame();
  const Shades sunk = shadesOf(znPaletteColor_TitleBarActive, 20);
  EXPECT_EQ(band(w, 178 + 8, 3 + 8), sunk.face);
  EXPECT_EQ(band(w, 178 + 5, 3), sunk.dark);
  EXPECT_EQ(band(w, 178 + 5, 3 + 15), sunk.light);
}

// The main window paints its background and no title bar.
TEST_F(WindowPaint, MainWindowHasNoTitleBar) {
  frame();
  const Pixel widgetColour = rolePix(znPaletteColor_Widget);
  EXPECT_EQ(lit(widgetColour), PixelSet{});
}

// paintBorder, for callers that draw it: three outlines below the title and
// the zone under the pointer lighter by 80.
TEST_F(WindowPaint, BorderOutlinesAndZone) {
  znWindow *w = window(0, 0, 60, 50);
  const Pixel c = rolePix(znPaletteColor_TitleBarInactive);
  auto paintBorder = [&] { paintBorderAlone(painter, w); };
  paintBorder();
  PixelSet outlines;
  for (int i = 0; i < 3; i++) {
    PixelSet inner = box(i + 1, 21 + i, 58 - 2 * i, 28 - 2 * i);
    for (auto p : box(i, 20 + i, 60 - 2 * i, 30 - 2 * i))
      if (!inner.count(p)) outlines.insert(p);
  }
  EXPECT_EQ(lit(), outlines);
  EXPECT_EQ(at(1, 30), c);
  zoneAt(w, 1, 30);  // the left edge
  paintBorder();
  EXPECT_EQ(at(1, 30), lighter(znPaletteColor_TitleBarInactive, 80));
  EXPECT_EQ(at(1, 2), kBlack);
  zoneAt(w, 185, 10);  // outside: no zone
  zoneAt(w, 50, 10);   // the close button is not lit
  paintBorder();
  EXPECT_EQ(lit(), outlines);
  zn::unRef(w);
}

// The class images, loaded from images/ of the working folder when the
// library loads, drawn at their places (a fresh process: textures belong to
// one context).
TEST(WindowImages, LoadedAtLoadAndPainted) {
  std::string dir = freshDir("windowimages");
  const std::string images = std::string(ZN_SOURCE_DIR) + "/zntestapps/znguitests/znborderlayout/images/";
  ASSERT_EQ(system(("mkdir -p '" + dir + "/images' && cp '" + images + "closebut.png' '" + images +
                    "maxrest.png' '" + images + "qv_mini_16x16.png' '" + dir + "/images/'")
                       .c_str()),
            0);
  RunResult r = run(dir, std::string(ZN_PROBE_DIR) + "/zngui_probe_windows images");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string want;
  for (auto [name, file] : {std::pair{"icon", "qv_mini_16x16"}, {"close", "closebut"}, {"maximize", "maxrest"}}) {
    znImage *im = znImage_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(im, load, (images + file + ".png").c_str()), 1);
    int c[4];
    ZN_CALL(im, getPixel, 8, 8, &c[0], &c[1], &c[2], &c[3]);
    ASSERT_EQ(c[3], 255) << file;
    want += std::string(name) + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " +
            std::to_string(c[2]) + " 255\n";
    zn::unRef(im);
  }
  EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
}
