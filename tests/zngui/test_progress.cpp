// The progress bar (range, value and its signal, the text, the bands as a
// table over range and value, sizes) and the picture (centred image, sizes,
// the image held by reference, the missing image).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltest.h"
#include "texttest.h"

using namespace zntest;

namespace {


}  // namespace

TEST(ProgressBar, ValuesAndSignal) {
  znProgressBar *b = znProgressBar_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(b, getMinimum), 0);
  EXPECT_EQ(ZN_CALL(b, getMaximum), 100);
  EXPECT_EQ(ZN_CALL(b, getValue), 0);
  EXPECT_EQ(ZN_CALL(b, isTextVisible), 1);
  EXPECT_EQ(ZN_CALL(b->text, length), 0u);
  SignalRecorder rec;
  rec.name(b, "bar");
  rec.listen(b, "valueChanged", 1, intNote);
  ZN_CALL(b, setValue, 50);
  ZN_CALL(b, setValue, 50);
  ZN_CALL(b, setValue, 300);
  ZN_CALL(b, setValue, -4);
  ZN_CALL(b, setMaximum, 10);  // stores only
  ZN_CALL(b, setMinimum, 5);
  EXPECT_EQ(ZN_CALL(b, getValue), 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"bar.valueChanged 50", "bar.valueChanged 50",
                                                   "bar.valueChanged 100", "bar.valueChanged 0"}));
  ZN_CALL(b, setTextVisible, 0);
  EXPECT_EQ(ZN_CALL(b, isTextVisible), 0);
  zn::unRef(b);
}

// Preferred size from the text last formatted, at least 16 by 16; the
// minimum 5 wide. Without a font the text measures 0 by 0.
TEST(ProgressBar, Sizes) {
  AppLook look;
  znProgressBar *b = znProgressBar_ctor(nullptr, 1);
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(16, 16)");
  EXPECT_EQ(str(ZN_CALL(b, getPreferredMinimumSize)), "(5, 16)");
  ZN_CALL(b, setValue, 100);
  AppFont font;
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(16, 16)");  // not formatted yet
  EXPECT_STREQ(ZN_CALL(ZN_CALL(b, getText), get), "100");
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(23, 16)");
  EXPECT_EQ(str(ZN_CALL(b, getPreferredMinimumSize)), "(5, 16)");
  zn::unRef(b);
}

// A bar (10, 10, 200, 20) in a 240 x 60 view: the upper band fills rows 0
// to 8 (h/2 - 1 high), the lower band rows 9 on, each b = round(200 f) wide.
class ProgressPaint : public ControlPaintTest {
 protected:
  ProgressPaint() : ControlPaintTest(240, 60) {}
  void SetUp() override {
    ControlPaintTest::SetUp();
    bar = widget<znProgressBar>(10, 10, 200, 20, main);
  }
  // The run of colour c from the bar's left edge along the bar's row y.
  int run(int y, const Pixel &c) {
    int n = 0;
    while (n < width - 10 && at(10 + n, 10 + y) == c) n++;
    return n;
  }
  znProgressBar *bar = nullptr;
};

struct ProgressCase {
  int min, max, value;
  int laterMin, laterMax;  // set after the value (stores only)
  const char *text;
  int band;  // the bar's width, 0 for none
};

TEST_F(ProgressPaint, TextAndBandsTable) {
  const ProgressCase cases[] = {
      {0, 255, 128, 0, 255, "50", 100},
      {0, 255, 0, 0, 255, "0", 0},
      {0, 255, 300, 0, 255, "100", 200},
      {0, 3, 1, 0, 3, "33", 67},
      {0, 16, 1, 0, 16, "6", 13},      // 12.5 rounds up
      {-50, 50, -10, -50, 50, "40", 0},  // no bar unless the value is above 0
      {0, 100, 50, 0, 10, "500", 200},   // five times the width, cut at the edge
      {5, 5, 9, 5, 5, "0", 0},           // an empty range
      {0, 100, 50, 0, 0, "0", 0},        // emptied after the value
      {0, 100, 50, 50, 50, "0", 0},
  };
  const Pixel face = role(znPaletteColor_Face);
  const Pixel upper = lighter(znPaletteColor_Selection, 40);
  const Pixel lower = role(znPaletteColor_Selection);
  for (const ProgressCase &c : cases) {
    ZN_CALL(bar, setMinimum, c.min);
    ZN_CALL(bar, setMaximum, c.max);
    ZN_CALL(bar, setValue, c.value);
    ZN_CALL(bar, setMinimum, c.laterMin);
    ZN_CALL(bar, setMaximum, c.laterMax);
    clear(kBlack);
    frame();
    const std::string label = std::to_string(c.min) + ".." + std::to_string(c.max) + " " +
                              std::to_string(c.value);
    EXPECT_STREQ(ZN_CALL(bar->text, get), c.text) << label;
    EXPECT_EQ(run(0, upper), c.band) << label;
    EXPECT_EQ(run(8, upper), c.band) << label;
    EXPECT_EQ(run(9, lower), c.band) << label;
    EXPECT_EQ(run(19, lower), c.band) << label;
    if (c.band < 200) {
      EXPECT_EQ(at(10 + c.band, 10 + 15), face) << label;
    }
  }
}

// The text in WidgetText centred on w/2 at h/2 - fontHeight/2, whatever the
// text-visible flag: "50" (15 wide) from x 93, rows 5 to 12.
TEST_F(ProgressPaint, TextCentred) {
  AppFont font;
  ZN_CALL(bar, setValue, 50);
  ZN_CALL(bar, setTextVisible, 0);
  frame();
  const Pixel text = role(znPaletteColor_WidgetText);
  const Pixel upper = lighter(znPaletteColor_Selection, 40);
  EXPECT_EQ(at(10 + 93, 10 + 5), text);
  EXPECT_EQ(at(10 + 98, 10 + 12), text);
  EXPECT_EQ(at(10 + 92, 10 + 5), upper);
  EXPECT_EQ(at(10 + 93, 10 + 4), upper);
  EXPECT_EQ(at(10 + 101, 10 + 8), text);  // the second glyph
  EXPECT_EQ(at(10 + 99, 10 + 8), upper);
}

// Sunken edges; the paint walk does not call them.
TEST_F(ProgressPaint, Border) {
  frame();
  const Pixel face = role(znPaletteColor_Face);
  EXPECT_EQ(at(10, 10), face);
  paintBordersOf({bar});
  frame();
  const Pixel dark = darker(znPaletteColor_Face, 20), light = lighter(znPaletteColor_Face, 80);
  EXPECT_EQ(at(10, 10), dark);
  EXPECT_EQ(at(10 + 198, 10), dark);
  EXPECT_EQ(at(10 + 199, 10), light);
  EXPECT_EQ(at(10, 10 + 18), dark);
  EXPECT_EQ(at(10, 10 + 19), light);
  EXPECT_EQ(at(10 + 100, 10 + 19), light);
  EXPECT_EQ(at(10 + 100, 10 + 10), face);
}

// A picture (10, 10, 100, 100); a 48 x 32 image is drawn at (26, 34).
class PicturePaint : public ControlPaintTest {
 protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    pic = widget<znPicture>(10, 10, 100, 100, main);
    ZN_CALL(pic, setOpaque, 1);
  }
  znPicture *pic = nullptr;
};

TEST_F(PicturePaint, CentredImageAndSizes) {
  const Pixel back = role(znPaletteColor_Widget);
  EXPECT_EQ(str(ZN_CALL(pic, getPreferredSize)), "(0, 0)");
  EXPECT_EQ(str(ZN_CALL(pic, getPreferredMinimumSize)), "(0, 0)");
  frame();
  EXPECT_EQ(lit(), box(10, 10, 100, 100));
  EXPECT_EQ(at(60, 60), back);

  znImage *red = solidImage(48, 32, kRed);
  ZN_CALL(pic, setImage, red);
  EXPECT_EQ(red->refcnt, 2);
  EXPECT_EQ(str(ZN_CALL(pic, getPreferredSize)), "(48, 32)");
  EXPECT_EQ(str(ZN_CALL(pic, getPreferredMinimumSize)), "(48, 32)");
  frame();
  ZN_CALL(main, setOpaque, 1);  // the Widget colour everywhere else
  frame();
  EXPECT_EQ(lit(back), box(36, 44, 48, 32));
  EXPECT_EQ(at(35, 44), back);

  // The image shown may be given again; a new one releases the old.
  ZN_CALL(pic, setImage, red);
  EXPECT_EQ(red->refcnt, 2);
  frame();
  EXPECT_EQ(at(36, 44), kRed);
  znImage *green = solidImage(10, 10, kGreen);
  zn::ref(red);
  ZN_CALL(pic, setImage, green);
  EXPECT_EQ(red->refcnt, 2);
  zn::unRef(red);
  frame();
  EXPECT_EQ(at(36, 44), back);
  EXPECT_EQ(at(55, 55), kGreen);  // (45, 45) of the picture
}

TEST(PictureDeathTest, MissingImageStops) {
  znPicture *pic = znPicture_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(pic, setImage, nullptr), "zn_assert: znPicture::setImage - Invalid image pointer");
  zn::unRef(pic);
}
