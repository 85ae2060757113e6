// The plain and the flat decorator, read back from the off-screen context:
// panel halves, bevels and outlines in shades of the application palette's
// Face colour, for every hover and down state, inside the pushed rectangle.
// (The arrow images are checked by a probe that runs where they exist.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "guitest.h"

using namespace zntest;

namespace {

using Expect = std::function<Pixel(int x, int y)>;

class Decorator : public WidgetPaintTest {
 protected:
  znDecorator *plain = znDecorator_ctor(nullptr, 1);
  znDecorator *flat = znFlatDecorator_ctor(nullptr, 1);
  void TearDown() override {
    zn::unRef(plain);
    zn::unRef(flat);
    WidgetPaintTest::TearDown();
  }
  static znIntColor face() {
    return *ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, znPaletteColor_Face);
  }
  static Pixel lighter(int n) {
    znIntColor f = face();
    return pix(znIntColor_lighter(&f, n));
  }
  static Pixel darker(int n) {
    znIntColor f = face();
    return pix(znIntColor_darker(&f, n));
  }
  // The bevel of the plain decorator: light top and left lines, dark right
  // and bottom lines, swapped while down; inside, the given colours.
  static Expect bevelled(int w, int h, int down, Expect inside) {
    return [=](int x, int y) {
      if (x == w - 1 || y == h - 1) return down ? lighter(80) : darker(20);
      if (x == 0 || y == 0) return down ? darker(20) : lighter(80);
      return inside(x, y);
    };
  }
  // Every pixel of the surface: fn inside r (in r's coordinates), black
  // outside. Returns how many differ, and reports the first.
  int mismatches(const znRect &r, const Expect &fn) {
    std::vector<uint8_t> px = surface();
    int bad = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        const uint8_t *q = &px[(y * W + x) * 4];
        Pixel got{q[0], q[1], q[2], q[3]};
        bool in = x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
        Pixel want = in ? fn(x - r.x, y - r.y) : kBlack;
        if (got != want && bad++ == 0)
          ADD_FAILURE() << "at " << x << "," << y << " got " << got << " want " << want;
      }
    return bad;
  }
  template <class Fn>
  void frame(Fn draw) {
    clear(kBlack);
    ZN_CALL(p, beginPaint);
    draw();
    ZN_CALL(p, endPaint);
  }
};

struct State {
  int hover, down;
};
const State kStates[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

}  // namespace

// Plain panel: first half lighter (a + 40), second half lighter a, with a
// = 10, 40, 40, 80 by hover and down; an odd last row or column is left to
// the bevel.
TEST_F(Decorator, PlainButtonPanel) {
  const int amount[2][2] = {{10, 40}, {40, 80}};
  for (int vertical : {0, 1})
    for (const znRect r : {znRect{10, 12, 40, 21}, znRect{3, 4, 21, 40}})
      for (const State s : kStates) {
        SCOPED_TRACE("vertical " + std::to_string(vertical) + " hover " + std::to_string(s.hover) +
                     " down " + std::to_string(s.down) + " " + str(r));
        const int a = amount[s.hover][s.down];
        frame([&] { ZN_CALL(plain, drawButtonPanel, p, &r, vertical, s.hover, s.down); });
        Expect halves = [&, a, vertical](int x, int y) {
          const int along = vertical ? x : y, extent = vertical ? r.w : r.h;
          if (along < extent / 2) return lighter(a + 40);
          if (along < 2 * (extent / 2)) return lighter(a);
          return kBlack;
        };
        EXPECT_EQ(mismatches(r, bevelled(r.w, r.h, s.down, halves)), 0);
      }
}

// The 40 by 21 idle button: rows 0 to 9 lighter 50, 10 to 19 lighter 10, row
// 20 only the bottom line.
TEST_F(Decorator, IdlePushButtonRows) {
  const znRect r{0, 0, 40, 21};
  frame([&] { ZN_CALL(plain, drawButtonPanel, p, &r, 0, 0, 0); });
  EXPECT_EQ(at(5, 9), lighter(50));
  EXPECT_EQ(at(5, 10), lighter(10));
  EXPECT_EQ(at(5, 19), lighter(10));
  EXPECT_EQ(at(5, 20), darker(20));
  EXPECT_EQ(at(5, 0), lighter(80));
  EXPECT_EQ(at(0, 5), lighter(80));
  EXPECT_EQ(at(39, 5), darker(20));
}

// Flat panel: the inside in lighter a (0 when idle: the Face colour itself)
// within a darker-50 outline.
TEST_F(Decorator, FlatButtonPanel) {
  const int amount[2][2] = {{0, 40}, {40, 80}};
  const znRect r{6, 7, 30, 15};
  for (int vertical : {0, 1})
    for (const State s : kStates) {
      SCOPED_TRACE("hover " + std::to_string(s.hover) + " down " + std::to_string(s.down));
      frame([&] { ZN_CALL(flat, drawButtonPanel, p, &r, vertical, s.hover, s.down); });
      const int a = amount[s.hover][s.down];
      EXPECT_EQ(mismatches(r, [&, a](int x, int y) {
                  return x == 0 || y == 0 || x == r.w - 1 || y == r.h - 1 ? darker(50) : lighter(a);
                }),
                0);
    }
  frame([&] { ZN_CALL(flat, drawButtonPanel, p, &r, 0, 0, 0); });
  EXPECT_EQ(at(10, 10), pix(face()));
}

// Scroll buttons: filled in lighter 10, 40 when hovered, 80 hovered and
// down; pressed without hover keeps 10 but swaps the bevel. Both decorators
// (no arrow images here).
TEST_F(Decorator, ScrollButtons) {
  const int amount[2][2] = {{10, 10}, {40, 80}};
  const znRect r{20, 10, 18, 18};
  for (znDecorator *d : {plain, flat})
    for (int forward : {0, 1})
      for (int vertical : {0, 1})
        for (const State s : kStates) {
          SCOPED_TRACE(std::string(zn::className(d)) + " forward " + std::to_string(forward) +
                       " vertical " + std::to_string(vertical) + " hover " + std::to_string(s.hover) +
                       " down " + std::to_string(s.down));
          frame([&] { ZN_CALL(d, drawScrollButton, p, &r, forward, vertical, s.hover, s.down); });
          const Pixel inside = lighter(amount[s.hover][s.down]);
          EXPECT_EQ(mismatches(r, bevelled(r.w, r.h, s.down, [&](int, int) { return inside; })), 0);
        }
}

// Spin buttons: the decorator's own panel, never vertical.
TEST_F(Decorator, SpinButtonsUseTheirOwnPanel) {
  const znRect r{2, 2, 30, 16};
  for (int downArrow : {0, 1})
    for (const State s : kStates) {
      frame([&] { ZN_CALL(plain, drawSpinButton, p, &r, downArrow, s.hover, s.down); });
      std::vector<uint8_t> spin = surface();
      frame([&] { ZN_CALL(plain, drawButtonPanel, p, &r, 0, s.hover, s.down); });
      EXPECT_EQ(spin, surface());
      frame([&] { ZN_CALL(flat, drawSpinButton, p, &r, downArrow, s.hover, s.down); });
      spin = surface();
      frame([&] { ZN_CALL(flat, drawButtonPanel, p, &r, 1, s.hover, s.down); });
      EXPECT_EQ(spin, surface());
    }
}

// The decorators read the application palette's Face colour at every call;
// without an application palette they draw nothing.
TEST_F(Decorator, FaceComesFromTheApplicationPalette) {
  const znRect r{0, 0, 20, 10};
  const znIntColor redFace{200, 0, 0, 255};
  ZN_CALL(app(&znGuiApplication_CT::getPalette), setColor, znPaletteColor_Face, &redFace);
  frame([&] { ZN_CALL(flat, drawButtonPanel, p, &r, 0, 0, 0); });
  EXPECT_EQ(at(5, 5), pix(redFace));
  app(&znGuiApplication_CT::setPalette, (znPalette *)nullptr);
  frame([&] {
    ZN_CALL(plain, drawButtonPanel, p, &r, 0, 0, 0);
    ZN_CALL(plain, drawScrollButton, p, &r, 0, 0, 0, 0);
    ZN_CALL(plain, drawSpinButton, p, &r, 0, 0, 0);
    ZN_CALL(flat, drawButtonPanel, p, &r, 0, 0, 0);
    ZN_CALL(flat, drawScrollButton, p, &r, 0, 0, 0, 0);
  });
  EXPECT_TRUE(lit().empty());
  EXPECT_TRUE(ZN_CALL(p->clipstack, isEmpty));
}
