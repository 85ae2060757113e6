// The frame's content band and border, and the 3D widget's background,
// viewport, hooks and the 2D state after them, read back through the frame
// driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framedriver.h"

using namespace zntest;

// A 3D widget whose hooks log into tst3dProbe_log, note the viewport and
// the attribute depth, and fill the left half of the viewport in red.
struct tst3dProbe : zn3dWidget {
  int32_t drawHalf;
};
ZN_PLAIN_VT(tst3dProbe, zn3dWidget);
ZN_PLAIN_CT(tst3dProbe);
ZN_DECLARE_CLASS(tst3dProbe, zn3dWidget)
ZN_DEFINE_CLASS(tst3dProbe)

static std::vector<std::string> &tst3dProbe_log() {
  static std::vector<std::string> log;
  return log;
}
static zn3dRender *seenRenderer = nullptr;

static std::string glInts(GLenum what, int n) {
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(what, v);
  std::string s;
  for (int i = 0; i < n; i++) s += (i ? " " : "") + std::to_string(v[i]);
  return s;
}

static void probeBegin(zn3dWidget *o, zn3dRender *r) {
  tst3dProbe_log().push_back("begin depth " + glInts(GL_ATTRIB_STACK_DEPTH, 1));
  ZN_SUPER(zn3dWidget, beginRender, o, r);
}
static void probeEnd(zn3dWidget *o, zn3dRender *r) {
  ZN_SUPER(zn3dWidget, endRender, o, r);
  tst3dProbe_log().push_back("end depth " + glInts(GL_ATTRIB_STACK_DEPTH, 1));
}
static void probeRender(zn3dWidget *o, zn3dRender *r) {
  seenRenderer = r;
  tst3dProbe_log().push_back("render viewport " + glInts(GL_VIEWPORT, 4) + " depth " +
                             glInts(GL_ATTRIB_STACK_DEPTH, 1));
  if (!static_cast<tst3dProbe *>(o)->drawHalf) return;
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glColor4f(1, 0, 0, 1);
  glBegin(GL_QUADS);  // x from -1 to 0: the left half of the viewport
  glVertex2f(-1, -1);
  glVertex2f(0, -1);
  glVertex2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();
}
static void install(tst3dProbe_VT *vt, tst3dProbe_CT *) {
  vt->beginRender = probeBegin;
  vt->endRender = probeEnd;
  vt->render = probeRender;
}

namespace {

const Pixel k3dBlue{0, 76, 180, 255};

using FrameTest = FrameDriverTest;

Pixel shade(bool light) {
  const znIntColor *w =
      ZN_CALL(zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette), getColor,
              znPaletteColor_Widget);
  znIntColor c = light ? znIntColor_lighter(w, 80) : znIntColor_darker(w, 40);
  return FrameDriver::pix(c);
}

}  // namespace

TEST(FrameClass, MethodTableAndValues) {
  EXPECT_EQ(offsetof(znFrame_VT, setShadow), sizeof(znWidget_VT));
  EXPECT_EQ(offsetof(znFrame_VT, setShape), sizeof(znWidget_VT) + 3 * sizeof(void *));
  EXPECT_EQ(offsetof(zn3dWidget_VT, beginRender), sizeof(znFrame_VT));
  EXPECT_EQ(offsetof(zn3dWidget_VT, render), sizeof(znFrame_VT) + 2 * sizeof(void *));
  znFrame *f = znFrame_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, getShadow), 0);
  EXPECT_EQ(ZN_CALL(f, getShape), 0);
  EXPECT_EQ(ZN_CALL(f, setShadow, 7), 7);
  EXPECT_EQ(ZN_CALL(f, setShape, -3), -3);
  EXPECT_EQ(f->shadow, 7);
  EXPECT_EQ(f->shape, -3);
  EXPECT_EQ(static_cast<znWidget *>(f)->opaque, 0);
  zn::unRef(f);
}

// A shaped frame keeps a 2-pixel band on resize; a later shape change waits
// for the next resize.
TEST(FrameClass, ContentBandOnResize) {
  struct Case {
    int32_t shape, w, h;
    const char *content;
  } cases[] = {{2, 100, 50, "(2, 2, 96, 46)"},
               {0, 100, 50, "(0, 0, 100, 50)"},
               {1, 30, 20, "(2, 2, 26, 16)"},
               {-1, 4, 4, "(2, 2, 0, 0)"}};
  for (const Case &c : cases) {
    znFrame *f = znFrame_ctor(nullptr, 1);
    ZN_CALL(f, setShape, c.shape);
    SignalRecorder r;
    r.name(f, "f");
    r.listen(f, "resize", 1, eventNote);
    znRect rect{5, 6, c.w, c.h};
    ZN_CALL(static_cast<znWidget *>(f), setRect, &rect);
    EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(f), getContentRect)), c.content) << c.shape;
    // The widget's signal still runs.
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"f.resize 12 f " + std::to_string(c.w) + "x" +
                                                   std::to_string(c.h)}));
    zn::unRef(f);
  }
  znFrame *f = znFrame_ctor(nullptr, 1);
  znWidget *w = f;
  znRect rect{0, 0, 100, 50};
  ZN_CALL(w, setRect, &rect);
  ZN_CALL(f, setShape, 2);
  EXPECT_EQ(str(ZN_CALL(w, getContentRect)), "(0, 0, 100, 50)");
  ZN_CALL(w, setSize, znSize{80, 40});
  EXPECT_EQ(str(ZN_CALL(w, getContentRect)), "(2, 2, 76, 36)");
  // The size event is consumed by the frame.
  znSizeEvent *e = znSizeEvent_ctor(nullptr, 1);
  ZN_CALL(e, sizeEvent, f, 80, 40);
  ZN_CALL(w, processWidgetEvent, e);
  EXPECT_EQ(e->consumed, 1);
  zn::unRef(e);
  zn::unRef(f);
}

// A frame paints nothing of its own, opaque or not, and the paint walk
// never draws its border; its children are painted inside the band.
TEST_F(FrameTest, PaintsNoBackgroundAndNoBorder) {
  znFrame *f = znFrame_ctor(nullptr, 1);
  ZN_CALL(f, setShape, 2);
  znRect r{10, 10, 40, 30};
  ZN_CALL(static_cast<znWidget *>(f), setRect, &r);
  ZN_CALL(static_cast<znWidget *>(f), setOpaque, 1);
  ZN_CALL(static_cast<znRoot *>(main), addChild, f);  // the main widget releases it
  znWidget *child = widget(0, 0, 100, 100, f);
  ZN_CALL(child, setOpaque, 1);
  frame();
  Pixel fill = pix(*ZN_CALL(ZN_CALL(child, getPalette), getColor, znPaletteColor_Widget));
  EXPECT_EQ(lit(), box(12, 12, 36, 26));
  EXPECT_EQ(at(12, 12), fill);
}

namespace {
// The frame's border alone, in its rect.
void paintBorder(FrameDriver &d, znFrame *f) {
  ZN_CALL(d.painter, beginPaint);
  ZN_CALL(d.painter, pushClipRect, ZN_CALL(static_cast<znWidget *>(f), getRect));
  ZN_CALL(static_cast<znWidget *>(f), paintBorder, d.painter);
  ZN_CALL(d.painter, popClipRect);
  ZN_CALL(d.painter, endPaint);
}
}  // namespace

TEST_F(FrameTest, PaintBorderByShapeAndShadow) {
  const Pixel dark = shade(false), light = shade(true);
  struct Case {
    int32_t shape, shadow;
    Pixel top, left, right, bottom;
  } cases[] = {{2, 2, dark, dark, light, light},
               {2, 4, light, light, dark, dark},
               {2, 0, dark, dark, dark, dark},
               {2, 7, dark, dark, dark, dark}};
  const int X = 20, Y = 10, W = 30, H = 20;
  for (const Case &c : cases) {
    clear(kBlack);
    znFrame *f = widget<znFrame>(X, Y, W, H);
    ZN_CALL(f, setShape, c.shape);
    ZN_CALL(f, setShadow, c.shadow);
    paintBorder(*this, f);
    std::string name = "shadow " + std::to_string(c.shadow);
    // Top and left lines stop one short of the far corners, which belong to
    // the right and bottom lines.
    EXPECT_EQ(at(X, Y), c.top) << name;
    EXPECT_EQ(at(X + W - 2, Y), c.top) << name;
    EXPECT_EQ(at(X, Y + H - 2), c.left) << name;
    EXPECT_EQ(at(X + W - 1, Y), c.right) << name;
    EXPECT_EQ(at(X + W - 1, Y + H - 1), c.right) << name;
    EXPECT_EQ(at(X, Y + H - 1), c.bottom) << name;
    EXPECT_EQ(at(X + W - 2, Y + H - 1), c.bottom) << name;
    PixelSet edges = box(X, Y, W, H);
    for (auto p : box(X + 1, Y + 1, W - 2, H - 2)) edges.erase(p);
    EXPECT_EQ(lit(), edges) << name;
    zn::unRef(f);
  }
  // A box is a dark outline one pixel in; shapes 0 and 3 draw nothing.
  for (int32_t shape : {1, 0, 3}) {
    clear(kBlack);
    znFrame *f = widget<znFrame>(X, Y, W, H);
    ZN_CALL(f, setShape, shape);
    paintBorder(*this, f);
    PixelSet outline;
    if (shape == 1) {
      outline = box(X + 1, Y + 1, W - 2, H - 2);
      for (auto p : box(X + 2, Y + 2, W - 4, H - 4)) outline.erase(p);
      EXPECT_EQ(at(X + 1, Y + 1), dark);
    }
    EXPECT_EQ(lit(), outline) << "shape " << shape;
    zn::unRef(f);
  }
}

namespace {

// A 3D widget at (30, 20, 60, 40) with a 2D child at (0, 30, 20, 10) and a
// sibling painted after it.
class ThreeD : public FrameDriverTest {
 protected:
  tst3dProbe *w3 = nullptr;
  znWidget *child = nullptr, *after = nullptr;

  void SetUp() override {
    FrameDriverTest::SetUp();
    tst3dProbe_log().clear();
    w3 = widget<tst3dProbe>(30, 20, 60, 40, main);
    w3->drawHalf = 1;
    child = widget(0, 30, 20, 10, w3);
    after = widget(100, 20, 20, 20, main);
    ZN_CALL(child, setOpaque, 1);
    ZN_CALL(after, setOpaque, 1);
  }
  Pixel widgetColour() const {
    return pix(*ZN_CALL(ZN_CALL(main, getPalette), getColor, znPaletteColor_Widget));
  }
};

}  // namespace

// The background fill, the hooks in order with the viewport on the widget
// (rows from the bottom), the 3D drawing inside it, and 2D drawing after it
// in the frame's 2D state: the child over the 3D picture, the sibling in its
// place.
TEST_F(ThreeD, PaintsBackgroundHooksAndTwoDAfter) {
  frame();
  EXPECT_EQ(tst3dProbe_log(), (std::vector<std::string>{"begin depth 1",
                                                        "render viewport 30 60 60 40 depth 2",
                                                        "end depth 1"}));
  const Pixel fill = widgetColour();
  PixelSet red = box(30, 20, 30, 40), blue = box(60, 20, 30, 40), child2d = box(30, 50, 20, 10);
  for (auto p : child2d) red.erase(p);
  PixelSet want = red;
  want.insert(blue.begin(), blue.end());
  want.insert(child2d.begin(), child2d.end());
  PixelSet sib = box(100, 20, 20, 20);
  want.insert(sib.begin(), sib.end());
  EXPECT_EQ(lit(), want);
  EXPECT_EQ(at(30, 20), kRed);
  EXPECT_EQ(at(59, 49), kRed);
  EXPECT_EQ(at(60, 20), k3dBlue);
  EXPECT_EQ(at(89, 59), k3dBlue);
  EXPECT_EQ(at(30, 50), fill);
  EXPECT_EQ(at(49, 59), fill);
  EXPECT_EQ(at(100, 20), fill);
  EXPECT_EQ(at(119, 39), fill);
}

// Without an own render only the background shows; several 3D widgets share
// the one renderer, made at library load.
TEST_F(ThreeD, SharedRendererAndPlainBackground) {
  w3->drawHalf = 0;
  zn3dWidget *plain = widget<zn3dWidget>(0, 0, 10, 10, main);
  (void)plain;
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, after);
  seenRenderer = nullptr;
  frame();
  ASSERT_NE(seenRenderer, nullptr);
  EXPECT_EQ(seenRenderer->__class__, zn3dRenderClass_Instance());
  PixelSet want = box(0, 0, 10, 10), big = box(30, 20, 60, 40);
  want.insert(big.begin(), big.end());
  EXPECT_EQ(lit(), want);
  EXPECT_EQ(at(5, 5), k3dBlue);
  EXPECT_EQ(at(31, 21), k3dBlue);
  tst3dProbe *second = widget<tst3dProbe>(0, 80, 10, 10, main);
  (void)second;
  tst3dProbe_log().clear();
  zn3dRender *first = seenRenderer;
  frame();
  EXPECT_EQ(seenRenderer, first);
  EXPECT_EQ(tst3dProbe_log().size(), 6u);
}

// The 2D state is set again without saving another attribute level: 100
// frames leave the attribute stack as they found it, and the widgets
// painted after a 3D widget see the frame's one level.
TEST_F(ThreeD, AttributeStackNeverGrows) {
  static std::vector<GLint> seen;
  seen.clear();
  struct Probe {
    static void painted(znObject *, znWidget *, znPainter *) {
      GLint d = -1;
      glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d);
      seen.push_back(d);
    }
  };
  zn::connect(after, "painted", child, "depth", &Probe::painted, 2);
  zn::connect(child, "painted", child, "depth", &Probe::painted, 2);
  for (int i = 0; i < 100; i++) {
    frame();
    GLint depth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    ASSERT_EQ(depth, 0) << "frame " << i;
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "frame " << i;
  }
  ASSERT_EQ(seen.size(), 200u);
  for (GLint d : seen) EXPECT_EQ(d, 1);
  EXPECT_EQ(at(100, 20), widgetColour());
}

// The viewport of a 3D widget at (10, 20) in the view, 200 by 100, in a
// 768-pixel-high view: rows counted from the bottom; nested widgets are
// placed by their absolute position.
TEST(ThreeDViewport, FromTheAbsolutePosition) {
  FrameDriver d;
  ASSERT_TRUE(d.open(1024, 768));
  tst3dProbe_log().clear();
  tst3dProbe *a = widget<tst3dProbe>(10, 20, 200, 100, d.main);
  znFrame *f = widget<znFrame>(300, 400, 200, 200, d.main);
  ZN_CALL(f, setShape, 2);
  ZN_CALL(static_cast<znWidget *>(f), setSize, znSize{200, 150});
  tst3dProbe *b = widget<tst3dProbe>(5, 7, 50, 60, f);
  a->drawHalf = b->drawHalf = 0;
  d.frame();
  EXPECT_EQ(tst3dProbe_log(),
            (std::vector<std::string>{"begin depth 1", "render viewport 10 648 200 100 depth 2",
                                      "end depth 1", "begin depth 1",
                                      "render viewport 307 299 50 60 depth 2", "end depth 1"}));
  EXPECT_EQ(d.at(307, 409), k3dBlue);
  EXPECT_EQ(d.at(356, 468), k3dBlue);
  EXPECT_EQ(d.at(357, 468), kBlack);
  d.close();
}
