// The painter's frame brackets, clip stack and primitives, read back from
// the off-screen context.
#include <cmath>
#include <string>

#include "painterfixture.h"

using zntest::kBlack;
using zntest::kBlue;
using zntest::kGreen;
using zntest::kRed;
using zntest::kWhite;
using zntest::Pixel;
using zntest::PixelSet;

namespace {

// Vector equality compares lengths too, so want has to give all six values: position, size, then
// origin.
bool sameClip(const znClipRect *c, std::vector<int> want) {
  return std::vector<int>{c->x, c->y, c->w, c->h, c->ox, c->oy} == want;
}
bool colorIs(const znIntColor *c, int r, int g, int b, int a) {
  return c->r == r && c->g == g && c->b == b && c->a == a;
}
// Returns the values rather than a verdict, so that a failed EXPECT_EQ prints both sides, which
// sameClip cannot do.
std::vector<int> clipOf(const znClipRect *c) { return {c->x, c->y, c->w, c->h, c->ox, c->oy}; }
// OpenGL writes as many values as the query has, whatever n says, so n must be at least that: 4
// for a box, 1 for a mode or a depth.
std::vector<GLint> glInts(GLenum what, int n) {
  std::vector<GLint> v(n);
  glGetIntegerv(what, v.data());
  return v;
}

using Painter = zntest::PainterTest;

TEST_F(Painter, CreateDefaults) {
  znPainter *q = znPainter_ctor(nullptr, 1);
  EXPECT_EQ(q->width, 0);
  EXPECT_EQ(q->height, 0);
  EXPECT_EQ(q->view, nullptr);
  EXPECT_EQ(q->glView, nullptr);
  EXPECT_EQ(q->font, nullptr);
  EXPECT_TRUE(colorIs(ZN_CALL(q, getColor), 0, 0, 0, 255));
  EXPECT_EQ(ZN_CALL(q, getOpacity), 255);
  EXPECT_EQ(ZN_CALL(q, getImageOp), 0);
  EXPECT_EQ(ZN_CALL(q, getImageFx), 0);
  EXPECT_EQ(q->offscreen, 0);
  EXPECT_EQ(q->offscreenImage, nullptr);
  ASSERT_NE(q->clipstack, nullptr);
  EXPECT_TRUE(ZN_CALL(q->clipstack, isEmpty));
  EXPECT_EQ(q->clipstack->elemsize, (int32_t)sizeof(znClipRect));
  EXPECT_EQ(q->clipstack->byref, 0u);
  // The plain setters store without checks or side effects.
  ZN_CALL(q, setOpacity, 300);
  ZN_CALL(q, setImageOp, 7);
  ZN_CALL(q, setImageFx, -1);
  auto *font = reinterpret_cast<znFont *>(q);  // any pointer: not referenced
  ZN_CALL(q, setFont, font);
  EXPECT_EQ(ZN_CALL(q, getOpacity), 300);
  EXPECT_EQ(ZN_CALL(q, getImageOp), 7);
  EXPECT_EQ(ZN_CALL(q, getImageFx), -1);
  EXPECT_EQ(ZN_CALL(q, getFont), font);
  // The opacity of 300 set above has not reached the colour; it is applied when a colour is set,
  // not to the stored one.
  EXPECT_EQ(ZN_CALL(q, getColor)->a, 255);
  // The pointer given to setFont was q itself, so a reference taken there would show up in this
  // count.
  EXPECT_EQ(q->refcnt, 1);
  zn::unRef(q);
}

// Stale state from before the frame: a small scissor box, depth test and
// lighting on, another viewport and matrices.
TEST_F(Painter, BeginPaintSetsTheStateAndEndPaintRestoresIt) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  // Blending is turned off so that both directions are tested: beginPaint has to enable it and
  // endPaint has to disable it again.
  glDisable(GL_BLEND);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(5, 5, 0);
  glViewport(0, 0, 7, 7);
  // Values unlike the defaults, so that the 255, 0 and 0 read back inside the frame prove a reset.
  ZN_CALL(p, setOpacity, 10);
  ZN_CALL(p, setImageOp, 1);
  ZN_CALL(p, setImageFx, 3);

  ZN_CALL(p, beginPaint);
  EXPECT_EQ(ZN_CALL(p->clipstack, getSize), 1);
  EXPECT_EQ(clipOf(ZN_CALL(p, getCurClipRect)), (std::vector<int>{0, 0, W, H, 0, 0}));
  EXPECT_EQ(glInts(GL_SCISSOR_BOX, 4), (std::vector<GLint>{0, 0, W, H}));
  EXPECT_EQ(glInts(GL_VIEWPORT, 4), (std::vector<GLint>{0, 0, W, H}));
  EXPECT_EQ(glInts(GL_MATRIX_MODE, 1)[0], GL_PROJECTION);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  for (GLenum off : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_TEXTURE_2D})
    EXPECT_FALSE(glIsEnabled(off)) << off;
  EXPECT_EQ(glInts(GL_BLEND_SRC, 1)[0], GL_SRC_ALPHA);
  EXPECT_EQ(glInts(GL_BLEND_DST, 1)[0], GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(glInts(GL_UNPACK_ALIGNMENT, 1)[0], 1);
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(env, GL_REPLACE);
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // The matrix is stored in 16 consecutive floats, so the diagonal sits at 0, 5, 10 and 15. The
  // earlier translation by 5, 5 would show at 12 and 13.
  for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  glGetFloatv(GL_PROJECTION_MATRIX, m);  // glOrtho(0, W, H, 0, -1, 1)
  // The scale is 2 / (right - left). With top 0 and bottom H the y scale is negative, so y grows
  // downwards, and the offsets at 12 and 13 put pixel corner 0, 0 at -1, 1, the top left.
  EXPECT_FLOAT_EQ(m[0], 2.0f / W);
  EXPECT_FLOAT_EQ(m[5], -2.0f / H);
  EXPECT_FLOAT_EQ(m[10], -1.0f);
  EXPECT_FLOAT_EQ(m[12], -1.0f);
  EXPECT_FLOAT_EQ(m[13], 1.0f);
  EXPECT_EQ(ZN_CALL(p, getOpacity), 255);
  EXPECT_EQ(ZN_CALL(p, getImageOp), 0);
  EXPECT_EQ(ZN_CALL(p, getImageFx), 0);

  // Drawing at base level reaches the whole surface, not the stale box.
  setColor(kRed);
  fill(0, 0, W, H);
  EXPECT_EQ(lit(), box(0, 0, W, H));
  ZN_CALL(p, endPaint);

  EXPECT_TRUE(ZN_CALL(p->clipstack, isEmpty));
  EXPECT_EQ(glInts(GL_SCISSOR_BOX, 4), (std::vector<GLint>{0, 0, 4, 4}));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(glInts(GL_MATRIX_MODE, 1)[0], GL_MODELVIEW);
  // Saved state popped more often than it was pushed would have left an underflow error here.
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Inside a frame, after 3D drawing: the frame's 2D state again, the current
// clip's scissor box, and no further saved attribute level.
TEST_F(Painter, Restore2DStateInsideAFrame) {
  ZN_CALL(p, beginPaint);
  push(10, 8, 20, 16);
  // Taken inside the frame, so it already counts what beginPaint saved. A restore that saved once
  // more would read one higher afterwards and leave a level behind after endPaint.
  GLint depth = glInts(GL_ATTRIB_STACK_DEPTH, 1)[0];
  glViewport(1, 2, 3, 4);
  glScissor(0, 0, 1, 1);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(5, 5, 0);
  ZN_CALL(p, setOpacity, 10);
  znPainter_restore2DState(p);
  EXPECT_EQ(glInts(GL_ATTRIB_STACK_DEPTH, 1)[0], depth);
  EXPECT_EQ(ZN_CALL(p->clipstack, getSize), 2);
  EXPECT_EQ(glInts(GL_VIEWPORT, 4), (std::vector<GLint>{0, 0, W, H}));
  // OpenGL measures the scissor box from the bottom edge: a clip with top 8 and height 16 ends at
  // row 24, which is H - 24 from below.
  EXPECT_EQ(glInts(GL_SCISSOR_BOX, 4), (std::vector<GLint>{10, H - 8 - 16, 20, 16}));
  EXPECT_EQ(glInts(GL_MATRIX_MODE, 1)[0], GL_PROJECTION);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_EQ(ZN_CALL(p, getOpacity), 255);
  setColor(kRed);
  // With the origin at 10, 8 this fill starts at surface 0, 0, so only the scissor box can limit
  // it to 20 by 16.
  fill(-10, -8, W, H);
  EXPECT_EQ(lit(), box(10, 8, 20, 16));
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, endPaint);
  EXPECT_EQ(glInts(GL_ATTRIB_STACK_DEPTH, 1)[0], 0);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Painter, ClipStackCarriesTheOrigin) {
  ZN_CALL(p, beginPaint);
  EXPECT_EQ(push(10, 20, 30, 40), 1);
  EXPECT_EQ(clipOf(ZN_CALL(p, getCurClipRect)), (std::vector<int>{10, 20, 30, 40, 10, 20}));
  EXPECT_EQ(glInts(GL_SCISSOR_BOX, 4), (std::vector<GLint>{10, H - 20 - 40, 30, 40}));
  setColor(kRed);
  ZN_CALL(p, drawPoint, 0, 0);
  EXPECT_EQ(lit(), (PixelSet{{10, 20}}));
  fill(-5, -5, 1000, 1000);  // clipped to x 10..39, y 20..59
  EXPECT_EQ(lit(), box(10, 20, 30, 40));
  ZN_CALL(p, popClipRect);

  clear(kBlack);
  EXPECT_EQ(push(10, 10, 50, 50), 1);
  EXPECT_EQ(push(5, 5, 100, 100), 1);
  // The inner corner is 10 + 5 = 15 on both axes. The outer clip ends at 10 + 50 = 60, so the
  // requested 100 is cut to 60 - 15 = 45.
  EXPECT_TRUE(sameClip(ZN_CALL(p, getCurClipRect), {15, 15, 45, 45, 15, 15}));
  setColor(kGreen);
  fill(0, 0, 1000, 1000);
  EXPECT_EQ(lit(), box(15, 15, 45, 45));
  ZN_CALL(p, popClipRect);
  // Popping restores the outer clip and origin.
  clear(kBlack);
  // The fill starts at 10 - 10 = 0 on the surface, so the pixels left unlit outside the box show
  // the outer clip at work.
  fill(-10, -10, 1000, 1000);
  EXPECT_EQ(lit(), box(10, 10, 50, 50));
  clear(kBlack);
  ZN_CALL(p, drawPoint, 0, 0);
  EXPECT_EQ(lit(), (PixelSet{{10, 10}}));
  ZN_CALL(p, popClipRect);

  // An empty clipped rectangle is pushed all the same and hides everything.
  clear(kBlack);
  EXPECT_EQ(push(0, 0, 50, 50), 1);
  EXPECT_EQ(push(100, 100, 10, 10), 0);
  const znClipRect *c = ZN_CALL(p, getCurClipRect);
  EXPECT_EQ(c->w, 0);
  EXPECT_EQ(c->h, 0);
  // The frame's base clip plus two pushes. A push that returned 0 still needs its own popClipRect,
  // or the stack would not be empty after endPaint.
  EXPECT_EQ(ZN_CALL(p->clipstack, getSize), 3);
  fill(-200, -200, 1000, 1000);
  // Measured from an origin of 100, 100 this would be surface pixel 0, 0, so the empty clip has to
  // hide it.
  ZN_CALL(p, drawPoint, -100, -100);
  EXPECT_TRUE(lit().empty());
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, endPaint);
  EXPECT_TRUE(ZN_CALL(p->clipstack, isEmpty));
}

TEST_F(Painter, PointsLandOnTheirPixels) {
  ZN_CALL(p, beginPaint);
  setColor(kWhite);
  PixelSet want;
  // The four corners show up any rounding that shifts a point by one pixel, since the shifted
  // point would leave the surface or miss its corner.
  for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {17, 33}}) {
    ZN_CALL(p, drawPoint, x, y);
    want.insert({x, y});
  }
  ZN_CALL(p, drawPoint, W, 5);  // outside
  ZN_CALL(p, drawPoint, -1, 5);
  push(30, 40, 10, 10);
  ZN_CALL(p, drawPoint, 2, 3);
  want.insert({32, 43});
  ZN_CALL(p, popClipRect);
  EXPECT_EQ(lit(), want);
  EXPECT_EQ(at(17, 33), kWhite);
  ZN_CALL(p, endPaint);
}

// The cases run in both directions along each axis, down to a line of a single pixel and along the
// edges of the surface, where a lost end pixel is easiest to miss.
TEST_F(Painter, AxisAlignedLinesLightBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{5, 5, 20, 5},   {20, 8, 5, 8},   {3, 10, 3, 30}, {7, 30, 7, 10},
               {40, 40, 40, 40}, {0, 0, W - 1, 0}, {W - 1, 0, W - 1, H - 1}, {50, 60, 51, 60}};
  for (const Case &k : cases) {
    clear(kBlack);
    ZN_CALL(p, beginPaint);
    setColor(kWhite);
    ZN_CALL(p, drawLine, k.x1, k.y1, k.x2, k.y2);
    ZN_CALL(p, endPaint);
    // Both ends count, hence the + 1: from x 5 to 20 is 16 pixels. Taking the minimum makes the
    // expected box the same for either direction.
    PixelSet want = box(std::min(k.x1, k.x2), std::min(k.y1, k.y2), std::abs(k.x2 - k.x1) + 1,
                        std::abs(k.y2 - k.y1) + 1);
    EXPECT_EQ(lit(), want) << k.x1 << "," << k.y1 << " - " << k.x2 << "," << k.y2;
  }
  // Relative to the origin.
  clear(kBlack);
  ZN_CALL(p, beginPaint);
  push(10, 10, 30, 30);
  setColor(kWhite);
  ZN_CALL(p, drawLine, 0, 0, 4, 0);
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, endPaint);
  EXPECT_EQ(lit(), box(10, 10, 5, 1));
}

// Computes the expected outline independently of the painter. A 10 by 7 rectangle gives 2 * 10 + 2
// * 5 = 30 pixels, corners counted once, and a width or height of 1 or 2 gives the full box.
PixelSet border(int x, int y, int w, int h) {
  PixelSet s;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++)
      if (i == x || i == x + w - 1 || j == y || j == y + h - 1) s.insert({i, j});
  return s;
}

TEST_F(Painter, OutlinesAndFillsCoverExactlyTheirPixels) {
  struct Case {
    int x, y, w, h;
  } cases[] = {{5, 6, 10, 7}, {1, 1, 1, 1}, {2, 3, 1, 5}, {2, 3, 6, 1},
               {10, 10, 2, 2}, {20, 20, 3, 3}, {0, 0, W, H}};
  for (const Case &k : cases) {
    znRect r{k.x, k.y, k.w, k.h};
    clear(kBlack);
    ZN_CALL(p, beginPaint);
    setColor(kWhite);
    ZN_CALL(p, drawRect, &r);
    EXPECT_EQ(lit(), border(k.x, k.y, k.w, k.h)) << "outline " << k.x << "," << k.y << " "
                                                  << k.w << "x" << k.h;
    // Wiped inside the frame, so that pixels left by the outline cannot stand in for ones the fill
    // missed.
    clear(kBlack);
    ZN_CALL(p, fillRect, &r);
    EXPECT_EQ(lit(), box(k.x, k.y, k.w, k.h)) << "fill " << k.w << "x" << k.h;
    ZN_CALL(p, endPaint);
  }
  // Each outline pixel is drawn once: half-transparent colour stays even.
  clear(kBlack);
  ZN_CALL(p, beginPaint);
  // Over black, one pass at alpha 128 gives red 128, and a second pass on the same pixel would
  // give about 191. Corners drawn twice would therefore add a second value to the set.
  setColor(Pixel{255, 255, 255, 128});
  znRect r{4, 4, 9, 6};
  ZN_CALL(p, drawRect, &r);
  ZN_CALL(p, endPaint);
  std::set<int> reds;
  for (auto [x, y] : border(4, 4, 9, 6)) reds.insert(at(x, y).r);
  EXPECT_EQ(reds.size(), 1u);
  EXPECT_NEAR(*reds.begin(), 128, 1);
  // Empty sizes draw nothing, nor do outlines of negative sizes; the origin
  // applies.
  clear(kBlack);
  ZN_CALL(p, beginPaint);
  setColor(kWhite);
  for (znRect e : {znRect{5, 5, 0, 5}, znRect{5, 5, 5, 0}}) {
    ZN_CALL(p, drawRect, &e);
    ZN_CALL(p, fillRect, &e);
  }
  // Negative sizes go to drawRect alone; nothing is stated here about fillRect with them.
  for (znRect e : {znRect{5, 5, -3, 4}, znRect{5, 5, 3, -4}}) ZN_CALL(p, drawRect, &e);
  EXPECT_TRUE(lit().empty());
  push(30, 20, 40, 40);
  znRect inner{2, 3, 4, 5};
  ZN_CALL(p, drawRect, &inner);
  EXPECT_EQ(lit(), border(32, 23, 4, 5));
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, endPaint);
}

TEST_F(Painter, ColourTakesTheOpacityAndTheLowBits) {
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, setOpacity, 128);
  setColor(kRed);
  // The opacity is worked into the alpha as the colour is set: 255 at opacity 128 becomes 128,
  // while 10 at opacity 255 below stays 10.
  EXPECT_TRUE(colorIs(ZN_CALL(p, getColor), 255, 0, 0, 128));
  fill(0, 0, 4, 4);
  EXPECT_NEAR(at(1, 1).r, 128, 1);
  EXPECT_EQ(at(1, 1).g, 0);

  ZN_CALL(p, setOpacity, 255);
  setColor(Pixel{0, 255, 0, 10});
  EXPECT_EQ(ZN_CALL(p, getColor)->a, 10);
  // setOpacity does not touch the colour already set.
  setColor(kBlue);
  ZN_CALL(p, setOpacity, 0);
  EXPECT_EQ(ZN_CALL(p, getColor)->a, 255);
  fill(10, 0, 2, 2);
  // Opacity 0 came after the colour was set, so the fill is still fully blue.
  EXPECT_EQ(at(10, 0), kBlue);

  // Each channel goes to OpenGL as its low 8 bits; the record keeps it.
  ZN_CALL(p, setOpacity, 255);
  setColor(Pixel{256 + 255, 256, 512 + 7, 255});
  EXPECT_EQ(ZN_CALL(p, getColor)->r, 511);
  fill(20, 0, 2, 2);
  // 511 keeps 255, 256 keeps 0 and 519 keeps 7. Clamping instead would have given 255 in all
  // three.
  EXPECT_EQ(at(20, 0), (Pixel{255, 0, 7, 255}));
  GLfloat cur[4];
  glGetFloatv(GL_CURRENT_COLOR, cur);
  EXPECT_FLOAT_EQ(cur[0], 1.0f);
  EXPECT_FLOAT_EQ(cur[1], 0.0f);
  ZN_CALL(p, endPaint);
}

TEST_F(Painter, TextWithoutAFontLogsAndDrawsNothing) {
  ZN_CALL(p, beginPaint);
  setColor(kWhite);
  znString *text = znString_ctor(nullptr, 1);
  ZN_CALL(text, set, "Hello");
  for (int align : {0, 1, 2, 3}) {
    // Capturing starts afresh for each alignment, so every call has to print the message exactly
    // once, without a newline at its end.
    testing::internal::CaptureStdout();
    ZN_CALL(p, drawText, text, 10, 10, align);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZN_DEBUG: znPainter::drawText - No current font")
        << align;
  }
  EXPECT_TRUE(lit().empty());
  zn::unRef(text);
  ZN_CALL(p, endPaint);
}

TEST_F(Painter, CloneHasItsOwnClipStack) {
  ZN_CALL(p, setRenderOffScreen, 1);
  znPainter *copy = zn::duplicate(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->clipstack, p->clipstack);
  EXPECT_NE(copy->offscreenImage, p->offscreenImage);
  // The clone's off-screen image is a separate object but keeps the width of the source's.
  EXPECT_EQ(ZN_CALL(copy->offscreenImage, getWidth), W);
  ZN_CALL(p, beginPaint);
  // A stack shared with the source would hold the base clip that beginPaint has just pushed.
  EXPECT_TRUE(ZN_CALL(copy->clipstack, isEmpty));
  ZN_CALL(p, endPaint);
  zn::unRef(copy);
}

// A frame that was never begun: each operation stops with its message.
TEST(PainterDeathTest, EmptyClipStackStops) {
  // In this style each death check starts the test program anew and runs this test up to that
  // check, so the set-up below is repeated in the child. The parent's p and img outlive every
  // check.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  znPainter *p = znPainter_ctor(nullptr, 1);
  znRect r{0, 0, 1, 1};
  znImage *img = znImage_ctor(nullptr, 1);
  // The text is a pattern searched for in the child's error output, so the shorter ones below
  // match just the start of a message.
  EXPECT_DEATH(ZN_CALL(p, popClipRect), "zn_assert: znPainter::popClipRect - clip stack is empty");
  EXPECT_DEATH(ZN_CALL(p, getCurClipRect), "zn_assert: znPainter::getCurClipRect - clip stack");
  EXPECT_DEATH(ZN_CALL(p, drawPoint, 0, 0),
               "zn_assert: znPainter::drawPoint - clip stack is empty, probable beginPaint "
               "endPaint mismatch");
  EXPECT_DEATH(ZN_CALL(p, drawLine, 0, 0, 1, 1), "zn_assert: znPainter::drawLine - clip stack");
  EXPECT_DEATH(ZN_CALL(p, drawRect, &r), "zn_assert: znPainter::drawRect - clip stack");
  EXPECT_DEATH(ZN_CALL(p, fillRect, &r),
               "zn_assert: znPainter::fillRect - clip stack is empty, probable beginPaint "
               "endPaint mismatch");
  EXPECT_DEATH(ZN_CALL(p, drawImage, img, 0, 0, 0, 0, 1, 1),
               "zn_assert: znGLPainter::drawImage - clip stack is empty, probable beginPaint "
               "endPaint mismatch");
  // drawImageAt stops with the message of drawImage, not one of its own.
  EXPECT_DEATH(ZN_CALL(p, drawImageAt, img, 0, 0), "zn_assert: znGLPainter::drawImage - ");
  // Off-screen rendering switched on without its image.
  p->offscreen = 1;
  EXPECT_DEATH(ZN_CALL(p, setSize, 4, 4),
               "zn_assert: znPainter_initOffScreenRender - Invalid offscreen renderer image");
  // Cleared again so that the painter is released as it was built, with no off-screen flag lacking
  // an image.
  p->offscreen = 0;
  zn::unRef(img);
  zn::unRef(p);
}

}  // namespace
