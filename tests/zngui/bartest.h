// Helpers of the tool bar, ribbon and tab tests: a frame-driver test with
// the fixture font as the application font on demand, palette shades, the
// pixels of one colour, actions and images.
#pragma once

#include <string>
#include <vector>

#include "fixturefont.h"
#include "framedriver.h"
#include "zntest.h"

namespace zntest {

// An opaque w x h image of one colour (one reference).
inline znImage *solidImage(int w, int h, const Pixel &c) {
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(im->data, allocate, w, h), 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) ZN_CALL(im, setPixel, x, y, c.r, c.g, c.b, c.a);
  return im;
}

// An action with a text and an image (the action references the image,
// which goes with it).
inline znAction *action(const char *text = "", znImage *image = nullptr) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(a, setText, Text(text));
  ZN_CALL(a, setImage, image);
  return a;
}

class BarTest : public FrameDriverTest {
 public:
  explicit BarTest(int w = 240, int h = 160) : FrameDriverTest(w, h) {}
  SignalRecorder rec;

 protected:
  // The fixture font as the application font, until the look is put back.
  void useFont() {
    znImageFont *font = FixtureFont::load(FixtureFont::write(freshDir("barfonts"), "fixture"));
    app(&znGuiApplication_CT::setFont, static_cast<znFont *>(font));
  }
  static znIntColor color(uint32_t r) {
    return *ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, r);
  }
  static Pixel role(uint32_t r) { return pix(color(r)); }
  static Pixel lighter(uint32_t r, int n) {
    znIntColor c = color(r);
    return pix(znIntColor_lighter(&c, n));
  }
  // The pixels of colour c inside (x, y, w, h).
  PixelSet only(const Pixel &c, int x, int y, int w, int h) const {
    const std::vector<uint8_t> px = readSurface(width, height);
    PixelSet s;
    for (const auto &[i, j] : box(x, y, w, h)) {
      const uint8_t *q = &px[((size_t)j * width + i) * 4];
      if (Pixel{q[0], q[1], q[2], q[3]} == c) s.insert({i, j});
    }
    return s;
  }
  // Runs the input and one frame; the signals recorded meanwhile.
  std::vector<std::string> run(void (*input)(BarTest &)) {
    rec.clear();
    input(*this);
    frame();
    return rec.lines();
  }
};

}  // namespace zntest
