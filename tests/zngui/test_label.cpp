// The label and the header: slot orders, preferred sizes from the text and
// the image, the setters' references and re-layout marks, and painting read
// back: the text at each alignment, the centred image, no text without a
// font or with an unknown alignment.
#include <gtest/gtest.h>

#include "scrolltest.h"
#include "windowtest.h"

using namespace zntest;

namespace {

znLabel *label(const char *text, znFont *font = nullptr, znImage *image = nullptr) {
  znLabel *l = znLabel_ctor(nullptr, 1);
  ZN_CALL(l, setText, Text(text));
  if (font) ZN_CALL(static_cast<znWidget *>(l), setFont, font);
  if (image) ZN_CALL(l, setImage, image);
  return l;
}

// A 160 x 120 view over black with the fixture font 14 high at hand.
class LabelPaint : public ControlPaintTest {
 protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    font = zn::ref(fontOfHeight(freshDir("labelfont"), 14));  // kept past each label
  }
  void TearDown() override {
    zn::unRef(font);
    ControlPaintTest::TearDown();
  }
  znImageFont *font = nullptr;
  znFont *f() const { return font; }
  PixelSet glyphs(int n, int x, int y) const { return glyphsAt(*this, n, x, y); }
};

}  // namespace

TEST(Label, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znLabel_VT, e)
  expectSlotsAfter(sizeof(znFrame_VT), {E(setImage), E(getImage), E(setText), E(getText),
                                        E(setTextAlign), E(getTextAlign)});
#undef E
  EXPECT_EQ(sizeof(znHeader_VT), sizeof(znWidget_VT));
  EXPECT_EQ(sizeof(znHeader), sizeof(znWidget));
}

TEST(Label, Defaults) {
  znLabel *l = znLabel_ctor(nullptr, 1);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(l, getText), get), "");
  EXPECT_EQ(ZN_CALL(l, getImage), nullptr);
  EXPECT_EQ(ZN_CALL(l, getTextAlign), 0);
  EXPECT_EQ(l->shape, 0);
  EXPECT_EQ(l->shadow, 0);
  znHeader *h = znHeader_ctor(nullptr, 1);
  EXPECT_TRUE(zn::isA(h, "znWidget"));
  zn::unRef(h);
  zn::unRef(l);
}

// The text part is its width and the font's height, one pixel more on each
// side; the image part its size; the larger of the two on each axis. No
// font leaves the image part only.
TEST(Label, PreferredSizes) {
  AppLook look;
  znImageFont *font14 = zn::ref(fontOfHeight(freshDir("labelsizes"), 14));  // kept past each label
  znFont *f = font14;
  struct Case {
    const char *text;
    znFont *font;
    int iw, ih;
    znSize want;
  } cases[] = {{"abcde", f, 0, 0, {41, 16}},     {"abcde", f, 64, 32, {64, 32}},
               {"abcde", f, 20, 40, {41, 40}},   {"", f, 0, 0, {2, 16}},
               {"abcde", nullptr, 0, 0, {0, 0}}, {"abcde", nullptr, 30, 10, {30, 10}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.text << " font " << (c.font != nullptr) << " image " << c.iw);
    znImage *im = c.iw ? solidImage(c.iw, c.ih, kRed) : nullptr;
    znLabel *l = label(c.text, c.font, im);  // the label's release frees the image
    znWidget *w = l;
    EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), str(c.want));
    EXPECT_EQ(str(ZN_CALL(w, getPreferredMinimumSize)), str(c.want));
    zn::unRef(l);
  }
  zn::unRef(font14);
}

// The text is a copy; text and image mark the label for re-layout, the
// alignment does not; the image is referenced before the old one goes.
TEST(Label, Setters) {
  znLabel *l = znLabel_ctor(nullptr, 1);
  znWidget *w = l;
  zn::Local<znString> s;
  ZN_CALL(s.get(), set, "one");
  ZN_CALL(l, setText, s.get());
  ZN_CALL(s.get(), set, "two");
  EXPECT_STREQ(ZN_CALL(ZN_CALL(l, getText), get), "one");
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(w, validate);
  ZN_CALL(l, setTextAlign, 2);
  EXPECT_EQ(ZN_CALL(l, getTextAlign), 2);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  znImage *a = solidImage(4, 4, kRed), *b = solidImage(4, 4, kGreen);
  zn::ref(a);
  zn::ref(b);
  ZN_CALL(l, setImage, a);
  EXPECT_EQ(a->refcnt, 3);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(l, setImage, a);
  EXPECT_EQ(a->refcnt, 3);
  ZN_CALL(l, setImage, b);
  EXPECT_EQ(a->refcnt, 2);
  EXPECT_EQ(b->refcnt, 3);
  ZN_CALL(l, setImage, nullptr);
  EXPECT_EQ(b->refcnt, 2);
  EXPECT_EQ(ZN_CALL(l, getImage), nullptr);
  zn::unRef(l);
  zn::unRef(a);
  zn::unRef(b);
}

// The label consumes no mouse event; its signals see them.
TEST(Label, TakesNoInput) {
  znLabel *l = znLabel_ctor(nullptr, 1);
  SignalRecorder rec;
  rec.name(l, "l");
  rec.listen(l, "mousePressed", 1, eventNote);
  EXPECT_EQ(mouseTo(l, ZN_EVENT_MOUSE_PRESSED, 3, 4), 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"l.mousePressed 5 l 3,4"}));
  zn::unRef(l);
}

// A 100 x 20 content rect and a 14-pixel font: the pen at y 3, at x 0, 100
// or 50 by the alignment; a shaped frame's band does not move it. Glyphs
// are white blocks; the label paints nothing else.
TEST_F(LabelPaint, TextAtEachAlignment) {
  struct Case {
    int32_t align, shape;
    int penx;
  } cases[] = {{0, 0, 0},
               {1, 0, 100 - FixtureFont::width(3)},
               {2, 0, 50 - FixtureFont::width(3) / 2},
               {0, 2, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << " shape " << c.shape);
    const int band = c.shape ? 2 : 0;
    znLabel *l = label("abc", f());
    ZN_CALL(static_cast<znFrame *>(l), setShape, c.shape);
    znWidget *w = l;
    const znRect r{10, 20, 100 + 2 * band, 20 + 2 * band};
    ZN_CALL(w, setRect, &r);
    ZN_CALL(l, setTextAlign, c.align);
    ZN_CALL(static_cast<znRoot *>(main), addChild, w);
    clear(kBlack);
    frame();
    EXPECT_EQ(lit(), glyphs(3, 10 + c.penx, 20 + 3));
    EXPECT_EQ(at(10 + c.penx, 23), rolePix(znPaletteColor_WidgetText));
    ZN_CALL(static_cast<znRoot *>(main), deleteChild, w);
  }
}

// A 30 x 10 image in a 100 x 20 label sits at (35, 5); an unknown
// alignment or a missing font draws the image and no text.
TEST_F(LabelPaint, ImageCentredAndNoText) {
  znImage *im = zn::ref(solidImage(30, 10, kRed));  // kept past each label
  for (int variant = 0; variant < 3; variant++) {
    SCOPED_TRACE(variant);
    znLabel *l = label("abc", variant == 2 ? nullptr : f(), im);
    if (variant != 0) ZN_CALL(l, setTextAlign, variant == 1 ? 5 : 0);
    znWidget *w = l;
    const znRect r{10, 20, 100, 20};
    ZN_CALL(w, setRect, &r);
    ZN_CALL(static_cast<znRoot *>(main), addChild, w);
    clear(kBlack);
    frame();
    const PixelSet image = box(10 + 35, 20 + 5, 30, 10);
    EXPECT_EQ(lit(), variant == 0 ? unite(image, glyphs(3, 10, 23)) : image);
    EXPECT_EQ(at(10 + 35, 25), kRed);
    ZN_CALL(static_cast<znRoot *>(main), deleteChild, w);
  }
  zn::unRef(im);
}
