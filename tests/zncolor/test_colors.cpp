// Integer and float colours, HSV conversion and the shades of the palette.
#include <gtest/gtest.h>

#include <cstring>

#include "zncolor/znclassmap.h"

static znIntColor C(int r, int g, int b, int a) { return znIntColor{r, g, b, a}; }

// Compares the channels directly and not through znIntColor_isEqual, so the test of that function
// does not rest on itself.
static bool operator==(const znIntColor &x, const znIntColor &y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
// Lets GoogleTest print the channels of a colour when a comparison fails.
static std::ostream &operator<<(std::ostream &os, const znIntColor &c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

TEST(IntColor, SetCopyIsEqual) {
  znIntColor a, b;
  znIntColor_set(&a, 1, 2, 3, 4);
  EXPECT_EQ(a, C(1, 2, 3, 4));
  znIntColor_set(&b, 300, -1, 0, 0);  // nothing clamps
  EXPECT_EQ(b, C(300, -1, 0, 0));
  EXPECT_EQ(znIntColor_isEqual(&a, &b), 0);
  znIntColor_copy(&b, &a);
  EXPECT_EQ(b, a);
  EXPECT_EQ(znIntColor_isEqual(&a, &b), 1);
  for (int i = 0; i < 4; i++) {  // each channel counts, alpha included
    // Starts from an equal copy and changes a single channel, reached by index because the four
    // integers lie next to each other.
    znIntColor c = a;
    (&c.r)[i] += 1;
    EXPECT_EQ(znIntColor_isEqual(&a, &c), 0) << i;
  }
}

TEST(FloatColor, Set) {
  znFloatColor c;
  znFloatColor_set(&c, 0.25f, 0.5f, 1.5f, -1.0f);
  EXPECT_EQ(c.r, 0.25f);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.b, 1.5f);
  EXPECT_EQ(c.a, -1.0f);
}

TEST(IntColor, RgbToHsv) {
  // Hue is in degrees, saturation from 0 to 1, and value is the largest channel. For (10, 20, 30)
  // that gives v = 30, s = (30 - 10) / 30 and h = 240 + 60 * (10 - 20) / 20 = 210. Grey has the
  // hue -1 as a mark for none, but black has 0.
  struct Case {
    znIntColor c;
    float h, s, v;
  } cases[] = {
      {C(0, 0, 0, 7), 0.0f, 0.0f, 0.0f},           // black
      {C(100, 100, 100, 9), -1.0f, 0.0f, 100.0f},  // grey
      {C(255, 0, 0, 255), 0.0f, 1.0f, 255.0f},
      {C(0, 255, 0, 255), 120.0f, 1.0f, 255.0f},
      {C(0, 0, 255, 255), 240.0f, 1.0f, 255.0f},
      {C(255, 0, 128, 255), 329.882355f, 1.0f, 255.0f},  // negative hue wraps
      {C(200, 200, 0, 255), 60.0f, 1.0f, 200.0f},        // r wins the tie with g
      {C(0, 200, 200, 1), 180.0f, 1.0f, 200.0f},         // g wins the tie with b
      {C(200, 0, 200, 2), 300.0f, 1.0f, 200.0f},         // r wins the tie with b
      {C(10, 20, 30, 40), 210.0f, 0.666666687f, 30.0f},
  };
  for (const Case &k : cases) {
    znHsvColor hsv = znIntColor_rgbToHsv(&k.c);
    EXPECT_EQ(hsv.h, k.h) << k.c;
    EXPECT_EQ(hsv.s, k.s) << k.c;
    EXPECT_EQ(hsv.v, k.v) << k.c;
    // Alpha takes no part in the conversion and is carried over.
    EXPECT_EQ(hsv.a, k.c.a) << k.c;
  }
}

TEST(IntColor, HsvToRgbTruncates) {
  // Each channel is cut to an integer, not rounded. In the last case, hue 100 lies two thirds into
  // the second sector: green is 200.5, blue 200.5 * 0.75 = 150.375 and red 200.5 * (1 - 0.25 *
  // 0.6667), about 167.08, which gives (167, 200, 150).
  struct Case {
    znHsvColor hsv;
    znIntColor want;
  } cases[] = {
      {{0.0f, 1.0f, 0.0f, 3}, C(0, 0, 0, 3)},           // v 0
      {{-1.0f, 0.0f, 127.9f, 5}, C(127, 127, 127, 5)},  // grey, truncated
      {{0.0f, 1.0f, 255.0f, 9}, C(255, 0, 0, 9)},
      {{30.0f, 1.0f, 255.0f, 9}, C(255, 127, 0, 9)},  // one per sector; 127.5 -> 127
      {{90.0f, 1.0f, 255.0f, 9}, C(127, 255, 0, 9)},
      {{150.0f, 1.0f, 255.0f, 9}, C(0, 255, 127, 9)},
      {{210.0f, 1.0f, 255.0f, 9}, C(0, 127, 255, 9)},
      {{270.0f, 1.0f, 255.0f, 9}, C(127, 0, 255, 9)},
      {{330.0f, 1.0f, 255.0f, 9}, C(255, 0, 127, 9)},
      {{359.5f, 1.0f, 255.0f, 9}, C(255, 0, 2, 9)},
      {{100.0f, 0.25f, 200.5f, 1}, C(167, 200, 150, 1)},
  };
  for (const Case &k : cases) {
    znIntColor got = znIntColor_hsvToRgb(&k.hsv);
    EXPECT_EQ(got, k.want) << "h " << k.hsv.h << " s " << k.hsv.s << " v " << k.hsv.v;
  }
}

// The shades the toolkit derives from its palette roles: Widget, Face,
// Selection and TitleBarInactive.
TEST(IntColor, PaletteShades) {
  // The amount is added to or taken from the value, and hue and saturation stay as they are. Face
  // has the value 95, so 40 lighter is 135 and red becomes 24 * 135 / 95 = 34.1, cut to 34.
  const znIntColor widget = C(17, 22, 65, 255), face = C(24, 32, 95, 255),
                   selection = C(175, 123, 0, 255), inactive = C(58, 58, 58, 255);
  struct Case {
    znIntColor c;
    int lighter;  // 1 lighter, 0 darker
    int amount;
    znIntColor want;
  } cases[] = {
      {widget, 1, 0, C(16, 22, 65, 255)},  // truncation loses one step of red
      {widget, 1, 60, C(32, 42, 125, 255)},
      {widget, 1, 80, C(37, 49, 145, 255)},
      {widget, 0, 40, C(6, 8, 25, 255)},
      {widget, 0, 80, C(0, 0, 0, 255)},  // clamped at 0
      {face, 1, 0, C(24, 32, 95, 255)},
      {face, 1, 10, C(26, 35, 105, 255)},
      {face, 1, 20, C(29, 38, 115, 255)},
      {face, 1, 40, C(34, 45, 135, 255)},
      {face, 1, 50, C(36, 48, 145, 255)},
      {face, 1, 80, C(44, 58, 175, 255)},
      {face, 1, 120, C(54, 72, 215, 255)},
      {face, 0, 20, C(18, 25, 75, 255)},
      {face, 0, 50, C(11, 15, 45, 255)},
      {selection, 1, 40, C(215, 151, 0, 255)},
      {selection, 1, 50, C(225, 158, 0, 255)},
      {selection, 1, 80, C(255, 179, 0, 255)},   // exactly 255: saturation kept
      {selection, 1, 120, C(255, 179, 1, 255)},  // past 255: saturation drops
      {selection, 0, 50, C(125, 87, 0, 255)},
      {selection, 0, 80, C(95, 66, 0, 255)},
      {inactive, 1, 20, C(78, 78, 78, 255)},
      {inactive, 0, 50, C(8, 8, 8, 255)},
  };
  for (const Case &k : cases) {
    // The conversion to HSV and back runs even for an amount of 0, so a shade is not sure to give
    // back the same colour.
    znIntColor got =
        k.lighter ? znIntColor_lighter(&k.c, k.amount) : znIntColor_darker(&k.c, k.amount);
    EXPECT_EQ(got, k.want) << k.c << (k.lighter ? " lighter " : " darker ") << k.amount;
  }
}

TEST(IntColor, ShadesAtTheEnds) {
  // These cases reach the limits of the value range. Black has saturation 0, so adding 40 gives an
  // even grey of 40.
  struct Case {
    znIntColor c;
    int lighter, amount;
    znIntColor want;
  } cases[] = {
      {C(10, 10, 10, 255), 0, 40, C(0, 0, 0, 255)},
      {C(255, 255, 255, 255), 0, 300, C(0, 0, 0, 255)},
      {C(250, 250, 250, 255), 1, 40, C(255, 255, 255, 255)},
      {C(250, 250, 250, 77), 1, 40, C(255, 255, 255, 77)},  // alpha carried
      {C(0, 0, 0, 255), 1, 40, C(40, 40, 40, 255)},         // black lightens to grey
      {C(200, 100, 0, 255), 1, 100, C(255, 127, 0, 255)},   // s 0.996: hue kept
      {C(255, 128, 0, 255), 1, 40, C(255, 128, 0, 255)},
      {C(250, 200, 100, 3), 1, 10, C(255, 204, 102, 3)},
  };
  for (const Case &k : cases) {
    znIntColor got =
        k.lighter ? znIntColor_lighter(&k.c, k.amount) : znIntColor_darker(&k.c, k.amount);
    EXPECT_EQ(got, k.want) << k.c << (k.lighter ? " lighter " : " darker ") << k.amount;
  }
}

TEST(IntColor, LighterPast255LowersSaturationInFloat) {
  // 200, 100, 0 has s = 1; lightening by 100 leaves s = 1 - (100 / 255) * 0.01.
  const znIntColor c = C(200, 100, 0, 255);
  znHsvColor hsv = znIntColor_rgbToHsv(&c);
  ASSERT_EQ(hsv.s, 1.0f);
  // The drop is taken from the whole amount of 100, not from the 45 by which 200 + 100 passes 255.
  // It leaves a saturation of about 0.99608.
  hsv.s = 1.0f - (100.0f / 255.0f) * 0.01f;
  hsv.v = 255.0f;
  EXPECT_EQ(znIntColor_lighter(&c, 100), znIntColor_hsvToRgb(&hsv));
  // The saturation never goes below 0: a grey stays grey.
  const znIntColor grey = C(90, 90, 90, 1);
  // Grey already has saturation 0. If the drop took it below that, the channels would no longer be
  // equal.
  EXPECT_EQ(znIntColor_lighter(&grey, 500), C(255, 255, 255, 1));
}

TEST(IntColor, PlainLayouts) {
  // Offset 12 for the fourth value means no padding between the channels, which the tests rely on
  // when they index from the address of r.
  EXPECT_EQ(offsetof(znIntColor, a), 12u);
  EXPECT_EQ(offsetof(znFloatColor, a), 12u);
  EXPECT_EQ(offsetof(znHsvColor, v), 8u);
  EXPECT_EQ(offsetof(znHsvColor, a), 12u);
}
