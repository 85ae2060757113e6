// A painter on the platform layer's off-screen context, and read-back
// helpers in view coordinates (top left, y down).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "zngraphics/znclassmap.h"
#include "zngui/platform/znplatform.h"

namespace zntest {

// Channels are ints in 0 to 255, in the order the read-back bytes arrive. Equality covers alpha
// too, so an opaque and a transparent black differ.
struct Pixel {
  int r, g, b, a;
  bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Pixel &o) const { return !(*this == o); }
};
inline std::ostream &operator<<(std::ostream &os, const Pixel &p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

using PixelSet = std::set<std::pair<int, int>>;

inline const Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Read-back of a w x h surface in view coordinates.

// Clears the whole surface whatever the scissor state.
inline void clearSurface(const Pixel &c) {
  // Painter output still pending must be issued before the clear, or it could land on top of the
  // cleared surface.
  znPainter_flush();
  // glClear obeys the scissor test, so the test is switched off for the clear. The two saved
  // groups cover the scissor enable and the clear colour, and the pop gives both back to the test
  // that set them.
  glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPopAttrib();
}
inline Pixel pixelAt(int h, int x, int y) {
  // The fill 1, 2, 3, 4 matches none of the named colours, so a failed read, which does not stop
  // the test, is not mistaken for one of them.
  uint8_t px[4] = {1, 2, 3, 4};
  EXPECT_EQ(znPlatform_readPixels(h, x, y, 1, 1, px), 1);
  return Pixel{px[0], px[1], px[2], px[3]};
}
// Top row first.
inline std::vector<uint8_t> readSurface(int w, int h) {
  std::vector<uint8_t> px((size_t)w * h * 4);
  EXPECT_EQ(znPlatform_readPixels(h, 0, 0, w, h, px.data()), 1);
  return px;
}
// The pixels that differ from the background colour.
inline PixelSet litPixels(int w, int h, const Pixel &background) {
  std::vector<uint8_t> px = readSurface(w, h);
  PixelSet s;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Four bytes per pixel, rows packed without padding: with w = 80, the pixel (2, 1) starts at
      // byte (80 + 2) * 4 = 328.
      const uint8_t *q = &px[((size_t)y * w + x) * 4];
      if (Pixel{q[0], q[1], q[2], q[3]} != background) s.insert({x, y});
    }
  return s;
}
// The pixels of a rectangle, cut to the surface.
inline PixelSet boxIn(int sw, int sh, int x, int y, int w, int h) {
  PixelSet s;
  // Right and bottom edges are excluded: on an 80 x 64 surface, x = -1, y = 0, w = 3, h = 1 gives
  // (0, 0) and (1, 0). A zero or negative size gives the empty set.
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++)
      if (i >= 0 && j >= 0 && i < sw && j < sh) s.insert({i, j});
  return s;
}

class PainterTest : public testing::Test {
 public:
  static constexpr int W = 80, H = 64;

 protected:
  znPlatformOffscreen *off = nullptr;
  znPainter *p = nullptr;

  void SetUp() override {
    off = znPlatform_createOffscreen(W, H);
    // A fatal failure here skips the test body, but TearDown still runs with p null, hence its
    // check.
    ASSERT_NE(off, nullptr) << "no off-screen OpenGL context";
    p = znPainter_ctor(nullptr, 1);
    ZN_CALL(p, setSize, W, H);
    clear(kBlack);
  }
  void TearDown() override {
    // The painter goes before the context it was created under.
    if (p) zn::unRef(p);
    znPlatform_destroyOffscreen(off);
  }

  static void clear(const Pixel &c) { clearSurface(c); }
  static Pixel at(int x, int y) { return pixelAt(H, x, y); }
  // The whole surface, top row first.
  static std::vector<uint8_t> surface() { return readSurface(W, H); }
  static PixelSet lit(const Pixel &background = kBlack) { return litPixels(W, H, background); }
  static PixelSet box(int x, int y, int w, int h) { return boxIn(W, H, x, y, w, h); }
  void setColor(const Pixel &c) {
    znIntColor k{c.r, c.g, c.b, c.a};
    ZN_CALL(p, setColor, &k);
  }
  static znRect R(int x, int y, int w, int h) { return znRect{x, y, w, h}; }
  void fill(int x, int y, int w, int h) {
    znRect r = R(x, y, w, h);
    ZN_CALL(p, fillRect, &r);
  }
  // Hands back the result of pushClipRect so that tests can check it.
  int push(int x, int y, int w, int h) {
    znRect r = R(x, y, w, h);
    return ZN_CALL(p, pushClipRect, &r);
  }

  // An image of w x h whose pixels come from fn(x, y).
  template <class Fn>
  static znImage *makeImage(int w, int h, Fn fn) {
    // The caller receives the constructor's reference and has to release the image.
    znImage *img = znImage_ctor(nullptr, 1);
    znImageData *d = znImageData_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(d, allocate, w, h), 1);
    img->data = d;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        Pixel c = fn(x, y);
        // Rows are stepped by rowBytes, not w * 4, so the fill stays right if the image pads its
        // rows.
        uint8_t *q = d->pixels + (size_t)y * d->rowBytes + x * 4;
        q[0] = (uint8_t)c.r;
        q[1] = (uint8_t)c.g;
        q[2] = (uint8_t)c.b;
        q[3] = (uint8_t)c.a;
      }
    return img;
  }
  static Pixel imagePixel(znImage *img, int x, int y) {
    Pixel c;
    ZN_CALL(img, getPixel, x, y, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

}  // namespace zntest
