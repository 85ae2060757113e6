// The off-screen context: fixed-function drawing into the framebuffer object
// and read-back in top-left coordinates.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <vector>

#include "zngui/platform/znplatform.h"

namespace {

// Draws with fixed-function OpenGL into a small off-screen surface and compares the pixels read
// back with the expected colours. The fixture makes a 64 by 48 context current before each test,
// and the drawing helpers and plain GL calls act on whichever context is current. Reads count rows
// from the top, so they need the height of that surface. A test with a second context has to
// switch back before it draws to or reads the first.
struct Pixel {
  int r, g, b, a;
  bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Lets a failed comparison print the channels as numbers, such as (255, 0, 0, 255).
std::ostream &operator<<(std::ostream &os, const Pixel &p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// kGrey is what clear(0.25f, 0.25f, 0.25f) leaves in 8-bit channels: 0.25 * 255 is 63.75, which
// rounds to 64.
const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kGrey{64, 64, 64, 255};

class Offscreen : public testing::Test {
 protected:
  static constexpr int W = 64, H = 48;
  znPlatformOffscreen *off = nullptr;

  void SetUp() override {
    off = znPlatform_createOffscreen(W, H);
    ASSERT_NE(off, nullptr) << "no off-screen OpenGL context";
  }
  void TearDown() override { znPlatform_destroyOffscreen(off); }

  // surfaceHeight must be that of the current surface. With 48 rows, y 47 is OpenGL row 0.
  static Pixel at(int x, int y, int surfaceHeight = H) {
    // The starting values match no expected colour, so a read that leaves p untouched fails the
    // comparison.
    uint8_t p[4] = {1, 2, 3, 4};
    EXPECT_EQ(znPlatform_readPixels(surfaceHeight, x, y, 1, 1, p), 1);
    return Pixel{p[0], p[1], p[2], p[3]};
  }
  static void clear(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    // Depth is cleared too, so that old depths can't hide later quads. An enabled scissor test
    // limits this clear, which the row order test relies on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // One unit is one pixel, origin at the top left.
  static void pixelProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With H as the bottom and 0 as the top, y grows downwards and quad uses the same coordinates
    // as at.
    glOrtho(0, W, H, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  static void quad(int x, int y, int w, int h, float z = 0.0f) {
    glBegin(GL_QUADS);
    glVertex3f(x, y, z);
    glVertex3f(x + w, y, z);
    glVertex3f(x + w, y + h, z);
    glVertex3f(x, y + h, z);
    glEnd();
  }
};

TEST_F(Offscreen, ContextIsCurrentWithFramebufferOfTheSize) {
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  GLint fbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  // Name 0 is the default framebuffer, so another value shows that drawing goes into a framebuffer
  // object.
  EXPECT_NE(fbo, 0);
  GLint vp[4], sc[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetIntegerv(GL_SCISSOR_BOX, sc);
  EXPECT_EQ(std::vector<GLint>(vp, vp + 4), (std::vector<GLint>{0, 0, W, H}));
  EXPECT_EQ(std::vector<GLint>(sc, sc + 4), (std::vector<GLint>{0, 0, W, H}));
  GLint red = 0, alpha = 0, depth = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  EXPECT_EQ(red, 8);
  EXPECT_EQ(alpha, 8);
  EXPECT_EQ(depth, 16);
  int w = 0, h = 0;
  znPlatform_getOffscreenSize(off, &w, &h);
  EXPECT_EQ(w, W);
  EXPECT_EQ(h, H);
  // OpenGL keeps an error until it is read, so this one query covers the calls above.
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Offscreen, ClearReachesEveryPixel) {
  // The scissor box covers the whole surface from the start.
  glEnable(GL_SCISSOR_TEST);
  clear(0.0f, 1.0f, 0.0f);
  // Green has no channel of 7, so a pixel the read skips is noticed.
  std::vector<uint8_t> px(W * H * 4, 7);
  ASSERT_EQ(znPlatform_readPixels(H, 0, 0, W, H, px.data()), 1);
  for (int i = 0; i < W * H; i++) {
    Pixel p{px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]};
    // Stops at the first wrong pixel instead of reporting up to 3072 of them.
    ASSERT_EQ(p, kGreen) << "pixel " << i % W << ", " << i / W;
  }
}

TEST_F(Offscreen, ImmediateModeQuadReadsBackTopLeft) {
  clear(0.25f, 0.25f, 0.25f);
  pixelProjection();
  glColor4ub(255, 0, 0, 255);
  quad(10, 5, 10, 10);  // covers x 10..19, y 5..14 from the top
  // The quad's four corners, their neighbours just outside, and (10, 33), where the quad's row 14
  // would appear if rows were read bottom first: 47 - 14 = 33.
  struct Case {
    int x, y;
    Pixel want;
  } cases[] = {{10, 5, kRed},   {19, 5, kRed},  {10, 14, kRed}, {19, 14, kRed},
               {9, 5, kGrey},   {20, 5, kGrey}, {10, 4, kGrey}, {10, 15, kGrey},
               {10, 33, kGrey}, {0, 0, kGrey},  {63, 47, kGrey}};
  for (const Case &k : cases) EXPECT_EQ(at(k.x, k.y), k.want) << k.x << ", " << k.y;
}

TEST_F(Offscreen, ReadPixelsReturnsRowsTopFirst) {
  // OpenGL rows 0 to 3 are the bottom of the view.
  clear(0.25f, 0.25f, 0.25f);
  glEnable(GL_SCISSOR_TEST);
  // Limits the next clear to the four lowest rows, which are y 44 to 47 counted from the top.
  glScissor(0, 0, W, 4);
  clear(0.0f, 1.0f, 0.0f);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_EQ(at(0, H - 1), kGreen);
  EXPECT_EQ(at(5, H - 4), kGreen);
  EXPECT_EQ(at(5, H - 5), kGrey);
  EXPECT_EQ(at(5, 0), kGrey);

  // Rows of distinct colours; a block read keeps their order and columns.
  pixelProjection();
  for (int y = 0; y < H; y++) {
    // y * 5 reaches 235 in the last row, so it fits a byte and each row has its own colour.
    glColor4ub(y * 5, 255 - y * 5, 0, 255);
    quad(0, y, W, 1);
  }
  glColor4ub(0, 0, 255, 255);
  quad(6, 0, 1, H);  // one blue column
  const int bx = 3, by = 10, bw = 5, bh = 4;
  std::vector<uint8_t> px(bw * bh * 4);
  ASSERT_EQ(znPlatform_readPixels(H, bx, by, bw, bh, px.data()), 1);
  for (int j = 0; j < bh; j++)
    for (int i = 0; i < bw; i++) {
      const uint8_t *p = &px[(j * bw + i) * 4];
      Pixel got{p[0], p[1], p[2], p[3]};
      int y = by + j;
      // The block starts at (3, 10), so its column 3 is the blue one at x 6 and its first row is
      // otherwise 50, 205, 0.
      Pixel want = bx + i == 6 ? kBlue : Pixel{y * 5, 255 - y * 5, 0, 255};
      EXPECT_EQ(got, want) << "block " << i << ", " << j;
    }
}

TEST_F(Offscreen, DepthTestKeepsTheNearerQuad) {
  clear(0.25f, 0.25f, 0.25f);
  pixelProjection();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glColor4ub(0, 0, 255, 255);
  // z 0.5 becomes depth 0.25 and z -0.5 becomes 0.75. The red quad comes second, yet fails GL_LESS
  // where the two overlap, x and y 10 to 19.
  quad(0, 0, 20, 20, 0.5f);  // nearer (glOrtho negates z)
  glColor4ub(255, 0, 0, 255);
  quad(10, 10, 20, 20, -0.5f);
  glDisable(GL_DEPTH_TEST);
  EXPECT_EQ(at(15, 15), kBlue);
  EXPECT_EQ(at(25, 25), kRed);
  EXPECT_EQ(at(5, 5), kBlue);
}

TEST_F(Offscreen, CompatibilityStateStacks) {
  GLint depth = 0;
  glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &depth);
  EXPECT_GE(depth, 16);
  // The painter's attribute mask, pushed as deep as the stack goes.
  for (int i = 0; i < 16; i++) glPushAttrib(0xC75CF);
  // A push beyond the stack's depth would show here as an error.
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < 16; i++) glPopAttrib();
  // Blending was enabled after the pushes, so the pops must have undone it.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glPopMatrix();
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // Blending with source alpha: half red over blue.
  clear(0.0f, 0.0f, 1.0f);
  pixelProjection();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4ub(255, 0, 0, 128);
  quad(0, 0, 4, 4);
  glDisable(GL_BLEND);
  Pixel p = at(1, 1);
  // Alpha 128 is 128/255, which leaves 128 of the red and 127 of the blue; the tolerance of 1
  // allows for rounding.
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 127, 1);
}

TEST_F(Offscreen, TwoContextsKeepTheirOwnPixels) {
  clear(1.0f, 0.0f, 0.0f);
  znPlatformOffscreen *other = znPlatform_createOffscreen(8, 4);
  ASSERT_NE(other, nullptr);
  GLint vp[4];
  // Nothing has been made current by hand since the creation, so a viewport of 8 by 4 shows that
  // creating a context also switches to it.
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 8);
  EXPECT_EQ(vp[3], 4);
  clear(0.0f, 0.0f, 1.0f);
  // The height 4 is needed here: with the default 48, row 3 would be looked up far above this
  // surface.
  EXPECT_EQ(at(7, 3, 4), kBlue);
  ASSERT_EQ(znPlatform_makeOffscreenCurrent(off), 1);
  EXPECT_EQ(at(63, 47), kRed);
  ASSERT_EQ(znPlatform_makeOffscreenCurrent(other), 1);
  EXPECT_EQ(at(0, 0, 4), kBlue);
  znPlatform_destroyOffscreen(other);
  // The context just destroyed was the current one, so the first has to be made current before it
  // is read.
  ASSERT_EQ(znPlatform_makeOffscreenCurrent(off), 1);
  EXPECT_EQ(at(0, 0), kRed);
}

TEST_F(Offscreen, BadArguments) {
  EXPECT_EQ(znPlatform_createOffscreen(0, 10), nullptr);
  EXPECT_EQ(znPlatform_createOffscreen(10, -1), nullptr);
  uint8_t p[4];
  EXPECT_EQ(znPlatform_readPixels(H, 0, 0, 0, 1, p), 0);
  EXPECT_EQ(znPlatform_readPixels(H, 0, 0, 1, -1, p), 0);
  EXPECT_EQ(znPlatform_readPixels(H, 0, 0, 1, 1, nullptr), 0);
  clear(0.0f, 1.0f, 0.0f);  // the surface is still usable
  EXPECT_EQ(at(0, 0), kGreen);
}

// With every context gone, a new one can still be made.
TEST(OffscreenLifetime, CreateAfterTheLastWasDestroyed) {
  // This test does without the fixture, whose own context would stay alive throughout; the second
  // round thus starts after the only context has gone.
  for (int round = 0; round < 2; round++) {
    znPlatformOffscreen *o = znPlatform_createOffscreen(4, 4);
    ASSERT_NE(o, nullptr) << round;
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t p[4] = {};
    EXPECT_EQ(znPlatform_readPixels(4, 3, 3, 1, 1, p), 1);
    EXPECT_EQ(p[1], 255) << round;
    znPlatform_destroyOffscreen(o);
  }
}

}  // namespace
