// Painting and pulse, read back from the off-screen context: clipping and
// origin per widget, the fill in the palette's Widget colour, the opacity as
// the minimum along the ancestors, hidden subtrees, "painted" between the
// widget's own paint and its children, layouts validated first, and the
// pulse walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixturefont.h"
#include "guitest.h"
#include "testclasses.h"

using namespace zntest;

namespace {

// An opaque widget filled with colour c (its own palette's Widget colour).
znWidget *filled(int x, int y, int w, int h, const Pixel &c, znWidget *parent = nullptr) {
  znWidget *o = widget(x, y, w, h, parent);
  ZN_CALL(o, setOpaque, 1);
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor k{c.r, c.g, c.b, c.a};
  ZN_CALL(p, setColor, znPaletteColor_Widget, &k);
  ZN_CALL(o, setPalette, p);
  zn::unRef(p);
  return o;
}

PixelSet unite(const PixelSet &a, const PixelSet &b) {
  PixelSet s = a;
  s.insert(b.begin(), b.end());
  return s;
}

PixelSet minus(const PixelSet &a, const PixelSet &b) {
  PixelSet s;
  for (const auto &p : a)
    if (!b.count(p)) s.insert(p);
  return s;
}

class WidgetPaint : public WidgetPaintTest {
 protected:
  // The pixels of exactly that colour.
  static PixelSet only(const Pixel &c) { return minus(box(0, 0, W, H), lit(c)); }
};

}  // namespace

// The child's rect is in the parent's content coordinates and is clipped to
// the parent's content rect.
TEST_F(WidgetPaint, ClipAndOriginPerWidget) {
  znWidget *root = filled(5, 5, 60, 50, kRed);
  znRect content{10, 10, 40, 30};
  ZN_CALL(root, setContentRect, &content);
  filled(5, 5, 100, 100, kGreen, root);
  paint(root);
  const PixelSet green = box(20, 20, 35, 25);  // to the content's right and bottom edges
  EXPECT_EQ(lit(), box(5, 5, 60, 50));
  EXPECT_EQ(lit(kRed), unite(green, minus(box(0, 0, W, H), box(5, 5, 60, 50))));
  EXPECT_EQ(at(20, 20), kGreen);
  EXPECT_EQ(at(54, 44), kGreen);
  EXPECT_EQ(at(55, 44), kRed);
  zn::unRef(root);
}

TEST_F(WidgetPaint, FillsOnlyWhenOpaqueWithTheApplicationPalette) {
  znWidget *w = widget(0, 0, 10, 10);
  paint(w);
  EXPECT_TRUE(lit().empty());  // not opaque
  ZN_CALL(w, setOpaque, 1);
  paint(w);
  EXPECT_EQ(at(9, 9), role(znPaletteColor_Widget));
  EXPECT_EQ(lit(), box(0, 0, 10, 10));
  // Without any palette there is nothing to fill with.
  clear(kBlack);
  app(&znGuiApplication_CT::setPalette, (znPalette *)nullptr);
  EXPECT_EQ(ZN_CALL(w, getPalette), nullptr);
  paint(w);
  EXPECT_TRUE(lit().empty());
  zn::unRef(w);
}

// Opacity is the smallest value along the ancestors.
TEST_F(WidgetPaint, OpacityIsTheMinimumAlongTheAncestors) {
  struct Case {
    int grand, parent, child, want;
  } cases[] = {{255, 50, 100, 50}, {255, 100, 50, 50}, {60, 255, 255, 60}, {255, 255, 255, 255}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.grand) + " " + std::to_string(c.parent) + " " + std::to_string(c.child));
    clear(kBlack);
    znWidget *grand = widget(0, 0, W, H);
    znWidget *parent = widget(0, 0, W, H, grand);
    znWidget *child = filled(2, 2, 10, 10, kWhite, parent);
    ZN_CALL(grand, setOpacity, c.grand);
    ZN_CALL(parent, setOpacity, c.parent);
    ZN_CALL(child, setOpacity, c.child);
    paint(grand);
    Pixel px = at(5, 5);
    EXPECT_LE(std::abs(px.r - c.want), 1) << px;
    zn::unRef(grand);
  }
}

// An opaque widget of opacity 0 fills nothing, and its children are still
// visited (painted with opacity 0).
TEST_F(WidgetPaint, TransparentWidgetStillVisitsItsChildren) {
  znWidget *parent = filled(0, 0, 40, 40, kRed);
  znWidget *child = filled(0, 0, 20, 20, kGreen, parent);
  ZN_CALL(parent, setOpacity, 0);
  SignalRecorder rec;
  rec.name(parent, "parent");
  rec.name(child, "child");
  rec.name(p, "painter");
  rec.listen(parent, "painted", 2, namesOf);
  rec.listen(child, "painted", 2, namesOf);
  paint(parent);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"parent.painted parent painter",
                                                   "child.painted child painter"}));
  zn::unRef(parent);
}

// A hidden widget is neither painted nor pulsed, nor are its children.
TEST_F(WidgetPaint, HiddenSubtreesAreSkipped) {
  tstProbeWidget_log().clear();
  auto probe = [](const char *name, znWidget *parent) {
    tstProbeWidget *w = widget<tstProbeWidget>(0, 0, 20, 20, parent);
    ZN_CALL(static_cast<znObject *>(w), setName, name);
    ZN_CALL(static_cast<znWidget *>(w), setOpaque, 1);
    return static_cast<znWidget *>(w);
  };
  znWidget *root = probe("root", nullptr);
  znWidget *a = probe("a", root);
  probe("a1", a);
  znWidget *b = probe("b", root);
  probe("b1", b);
  probe("c", root);
  ZN_CALL(b, setVisible, 0);
  ZN_CALL(root, dispatchPulse);
  EXPECT_EQ(tstProbeWidget_log(),
            (std::vector<std::string>{"root.pulse", "a.pulse", "a1.pulse", "c.pulse"}));
  tstProbeWidget_log().clear();
  SignalRecorder rec;
  for (znRoot *w : {(znRoot *)root, (znRoot *)b, ZN_CALL((znRoot *)b, getChildAt, 0)})
    rec.listen(static_cast<znObject *>(w), "painted", 2);
  paint(root);
  EXPECT_EQ(rec.log().size(), 1u);  // the root only
  EXPECT_TRUE(tstProbeWidget_log().empty());  // paintBorder is never called by painting
  ZN_CALL(root, setVisible, 0);
  clear(kBlack);
  paint(root);
  ZN_CALL(root, dispatchPulse);
  EXPECT_TRUE(lit().empty());
  EXPECT_TRUE(tstProbeWidget_log().empty());
  zn::unRef(root);
}

// "painted" comes after the widget's own fill and before its children: a
// slot drawing the top half in blue covers the red fill, and the green child
// covers the blue.
TEST_F(WidgetPaint, PaintedComesBetweenPaintAndChildren) {
  znWidget *parent = filled(0, 0, 40, 40, kRed);
  filled(0, 10, 20, 20, kGreen, parent);
  struct Over {
    static void draw(znObject *, znWidget *, znPainter *painter) {
      const znIntColor blue{0, 0, 255, 255};
      ZN_CALL(painter, setColor, &blue);
      znRect top{0, 0, 40, 20};
      ZN_CALL(painter, fillRect, &top);
    }
  };
  znObject *slot = znObject_ctor(nullptr, 1);
  zn::connect(parent, "painted", slot, "draw", Over::draw, 2);
  paint(parent);
  EXPECT_EQ(at(30, 5), kBlue);
  EXPECT_EQ(at(30, 30), kRed);
  EXPECT_EQ(at(5, 15), kGreen);
  EXPECT_EQ(at(5, 25), kGreen);
  EXPECT_EQ(at(5, 5), kBlue);
  zn::unRef(slot);
  zn::unRef(parent);
}

// A widget whose layout was invalidated is laid out before it is painted in
// the same frame.
TEST_F(WidgetPaint, LayoutRunsBeforePaint) {
  znWidget *parent = filled(0, 0, 30, 30, kRed);
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  ZN_CALL(parent, setLayout, l);
  ZN_CALL(static_cast<znLayout *>(l), setMargin, 5);
  ZN_CALL(static_cast<znLayout *>(l), addWidget, filled(0, 0, 0, 0, kGreen));
  EXPECT_EQ(ZN_CALL(parent, needRefit), 1);
  paint(parent);
  EXPECT_EQ(only(kGreen), box(5, 5, 20, 20));
  EXPECT_EQ(only(kRed), minus(box(0, 0, 30, 30), box(5, 5, 20, 20)));
  EXPECT_EQ(l->placements, 1);
  zn::unRef(parent);
}

// The painter gets each widget's font (own, an ancestor's, the
// application's); without any font no text is drawn.
TEST_F(WidgetPaint, PainterUsesTheWidgetFont) {
  std::string dir = freshDir("paintfont");
  znImageFont *font = FixtureFont::load(FixtureFont::write(dir, "fixture"));
  znWidget *parent = widget(0, 0, 60, 40);
  znWidget *child = widget(10, 10, 40, 20, parent);
  struct Writer {
    static void draw(znObject *, znWidget *, znPainter *painter) {
      const znIntColor white{255, 255, 255, 255};
      ZN_CALL(painter, setColor, &white);
      ZN_CALL(painter, drawText, Text("AB"), 0, 0, 0);
    }
  };
  znObject *slot = znObject_ctor(nullptr, 1);
  zn::connect(child, "painted", slot, "draw", Writer::draw, 2);
  paint(parent);  // no font anywhere
  EXPECT_TRUE(lit().empty());
  ZN_CALL(parent, setFont, font);
  paint(parent);
  EXPECT_EQ(lit(), unite(box(10, 10, FixtureFont::kGlyphW, FixtureFont::kGlyphH),
                         box(10 + FixtureFont::kAdvance, 10, FixtureFont::kGlyphW, FixtureFont::kGlyphH)));
  EXPECT_EQ(ZN_CALL(static_cast<znFont *>(font), calcTextWidth, Text("AB")), FixtureFont::width(2));
  EXPECT_EQ(ZN_CALL(static_cast<znFont *>(font), getHeight), FixtureFont::kHeight);
  zn::unRef(slot);
  zn::unRef(parent);  // the font goes with it
}
