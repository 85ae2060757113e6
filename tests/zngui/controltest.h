// Helpers of the control tests (buttons, sliders, scroll bars): a note of
// one integer argument, images of one colour, the application palette's
// shades and a read-back of the pixels of one colour.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framedriver.h"

namespace zntest {

// Method-table entries expected one after the other from the end of the
// parent's table.
struct Entry {
  const char *name;
  size_t offset;
};
#define ZNT_ENTRY(VT, e) zntest::Entry{#e, offsetof(VT, e)}
inline void expectSlotsAfter(size_t parentSize, std::initializer_list<Entry> entries) {
  size_t at = parentSize;
  for (const Entry &e : entries) {
    EXPECT_EQ(e.offset, at) << e.name;
    at += sizeof(void *);
  }
}

// The first argument as a signed 32-bit value ("toggled", "valueChanged").
inline std::string intNote(const SignalRecorder &, const std::vector<uintptr_t> &args) {
  return std::to_string((int32_t)args[0]);
}

inline PixelSet unite(PixelSet a, const PixelSet &b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A new iw x ih image of one colour, clear outside `inside` when given.
inline znImage *solidImage(int iw, int ih, const Pixel &c, znRect inside = {0, 0, 0, 0}) {
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(im->data, allocate, iw, ih), 1);
  if (inside.w == 0) inside = znRect{0, 0, iw, ih};
  for (int y = 0; y < ih; y++)
    for (int x = 0; x < iw; x++)
      ZN_CALL(im, setPixel, x, y, c.r, c.g, c.b, znRect_pointInRect(&inside, x, y) ? c.a : 0);
  return im;
}

// A frame driver with a signal recorder; shades of the application
// palette's roles and read-back by colour.
class ControlPaintTest : public FrameDriverTest {
 public:
  SignalRecorder rec;

 protected:
  using FrameDriverTest::FrameDriverTest;
  // The recorder's lines of the events the input queues, dispatched.
  std::vector<std::string> run(const std::function<void()> &input) {
    rec.clear();
    input();
    ZN_CALL(manager, peek);
    return rec.lines();
  }
  static znIntColor color(uint32_t r) {
    return *ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, r);
  }
  static Pixel role(uint32_t r) { return pix(color(r)); }
  static Pixel lighter(uint32_t r, int n) {
    const znIntColor c = color(r);
    return pix(znIntColor_lighter(&c, n));
  }
  static Pixel darker(uint32_t r, int n) {
    const znIntColor c = color(r);
    return pix(znIntColor_darker(&c, n));
  }
  // The pixels of colour c inside (x, y, w, h).
  PixelSet only(const Pixel &c, int x, int y, int w, int h) const {
    std::vector<uint8_t> px((size_t)w * h * 4);
    EXPECT_EQ(znPlatform_readPixels(height, x, y, w, h, px.data()), 1);
    PixelSet s;
    for (int j = 0; j < h; j++)
      for (int i = 0; i < w; i++) {
        const uint8_t *q = &px[((size_t)j * w + i) * 4];
        if (Pixel{q[0], q[1], q[2], q[3]} == c) s.insert({x + i, y + j});
      }
    return s;
  }
  // Calls each widget's paintBorder after its paint, as a caller would.
  void paintBordersOf(std::initializer_list<znWidget *> widgets) {
    struct Border {
      static void draw(znObject *, znWidget *w, znPainter *p) { ZN_CALL(w, paintBorder, p); }
    };
    if (!borderSlot_) borderSlot_ = znObject_ctor(nullptr, 1);
    for (znWidget *w : widgets) zn::connect(w, "painted", borderSlot_, "draw", Border::draw, 2);
  }
  void TearDown() override {
    FrameDriverTest::TearDown();
    if (borderSlot_) zn::unRef(borderSlot_);
    borderSlot_ = nullptr;
  }

 private:
  znObject *borderSlot_ = nullptr;
};

}  // namespace zntest
