// The renderers drawing through the real 3D renderer on the off-screen
// context: pixels read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "zngraphics/zn3drender.h"
#include "zngui/platform/znplatform.h"
#include "rendertest.h"
#include "zngraphics/render3dfixture.h"

namespace {

constexpr int W = 64, H = 64;
using Rgb = std::array<int, 3>;

// Pixel coordinates, y down, integer points at pixel centres.
znMatrix4 pixelOrtho() {
  znMatrix4 m{};
  m.m[0] = 2.0f / W;
  m.m[5] = -2.0f / H;
  m.m[10] = -1.0f;
  m.m[12] = -1.0f;
  m.m[13] = 1.0f;
  m.m[15] = 1.0f;
  return m;
}

struct Pixels : zntest::Render3DTest<W, H> {
  // One frame: the shape placed at (x, y) pixels, lighting off.
  int draw(znShapeRender *r, float x, float y) {
    ZN_CALL(r3d, beginRender);
    ZN_CALL(r3d, setViewPort, 0, 0, W, H);
    ZN_CALL(r3d, setMatrixMode, 0);
    znMatrix4 p = pixelOrtho(), m;
    ZN_CALL(r3d, loadMatrix, &p);
    ZN_CALL(r3d, setMatrixMode, 1);
    znM4_identity(&m);
    znM4_translate(&m, x + 0.5f, y + 0.5f, 0);
    ZN_CALL(r3d, loadMatrix, &m);
    ZN_CALL(r3d, disable, 1);
    int drew = ZN_CALL(r, render, r3d);
    ZN_CALL(r3d, endRender);
    return drew;
  }

  Rgb at(int x, int y) {
    uint8_t p[4];
    EXPECT_EQ(znPlatform_readPixels(H, x, y, 1, 1, p), 1);
    return {p[0], p[1], p[2]};
  }
  // The colour is within one step at (x, y) or a neighbour (lines may fall
  // on either side of a pixel boundary).
  bool near(int x, int y, Rgb want) {
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        Rgb c = at(x + dx, y + dy);
        bool same = true;
        for (int i = 0; i < 3; i++) same = same && std::abs(c[i] - want[i]) <= 1;
        if (same) return true;
      }
    return false;
  }
};

const Rgb olive = {128, 128, 0}, yellow = {255, 255, 0}, black = {0, 0, 0};

}  // namespace

TEST_F(Pixels, MeshInItsDiffuseColour) {
  znShape *s = rendertest::triangle(40, 40);
  znShapeRender *r = rendertest::rendererFor(s);
  EXPECT_EQ(draw(r, 4, 4), 1);
  EXPECT_TRUE(near(14, 14, olive));
  EXPECT_EQ(at(50, 50), black);
  rendertest::release(s, r);
}

// A selected diamond: the yellow box around it, its outline in olive
// inside, nothing in the middle.
TEST_F(Pixels, SelectedOutline) {
  znPolyShape *d = znPolyShape_ctor(nullptr, 1);
  znPo_makeDiamond(d, 40, 40, 1);
  ZN_CALL(d, buildGeometry);
  ZN_CALL(d, calcBBox);
  znShapeRender *r = rendertest::rendererFor(d);
  r->selected = 1;
  EXPECT_EQ(draw(r, 32, 12), 1);  // box from (12, 12) to (52, 52)
  EXPECT_TRUE(near(12, 44, yellow));
  EXPECT_TRUE(near(40, 12, yellow));
  EXPECT_TRUE(near(22, 22, olive));  // on the edge (32, 12) - (12, 32)
  EXPECT_TRUE(near(42, 42, olive));
  EXPECT_EQ(at(32, 32), black);
  EXPECT_EQ(at(16, 16), black);
  rendertest::release(d, r);
}
