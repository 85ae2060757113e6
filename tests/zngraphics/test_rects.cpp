// Rectangles, sizes, points and clip rectangles.
#include <gtest/gtest.h>

#include "zngraphics/znclassmap.h"

static znRect R(int x, int y, int w, int h) { return znRect{x, y, w, h}; }
// gtest looks this operator and the printer below up through the namespace of znRect, so both stay
// at global scope; inside an unnamed namespace its templates would not find them.
static bool operator==(const znRect &a, const znRect &b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
static std::ostream &operator<<(std::ostream &os, const znRect &r) {
  return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

TEST(Rect, SetCopyIsValid) {
  znRect a, b;
  znRect_set(&a, 1, -2, 3, 4);
  EXPECT_EQ(a, R(1, -2, 3, 4));
  znRect_copy(&b, &a);
  EXPECT_EQ(b, a);
  // The position may be negative, but both sides must be at least 1.
  struct Case {
    znRect r;
    int valid;
  } cases[] = {{R(0, 0, 1, 1), 1}, {R(-5, -5, 10, 1), 1}, {R(0, 0, 0, 5), 0},
               {R(0, 0, 5, 0), 0}, {R(0, 0, -1, 5), 0},   {R(0, 0, 5, -1), 0}};
  for (const Case &k : cases) EXPECT_EQ(znRect_isValid(&k.r), k.valid) << k.r;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x = 10
// and w = 5 the columns 10 to 14 are inside and 15 is out.
TEST(Rect, PointInRectHalfOpen) {
  const znRect r = R(10, 10, 5, 5);
  struct Case {
    int x, y, in;
  } cases[] = {{10, 10, 1}, {14, 14, 1}, {12, 11, 1}, {15, 10, 0}, {10, 15, 0},
               {9, 10, 0},  {10, 9, 0},  {15, 15, 0}, {14, 15, 0}};
  for (const Case &k : cases)
    EXPECT_EQ(znRect_pointInRect(&r, k.x, k.y), k.in) << k.x << ", " << k.y;
  // With zero size even the corner is outside: 3 >= 3 holds, but 3 < 3 + 0 does not.
  const znRect empty = R(3, 3, 0, 0);
  EXPECT_EQ(znRect_pointInRect(&empty, 3, 3), 0);
}

// Edges are compared inclusively here, unlike in the point test: a ends at 0 + 10 = 10, so a
// rectangle starting at 10 still hits and one starting at 11 does not. A hit therefore doesn't
// promise a shared pixel.
TEST(Rect, CheckIntersectionCountsTouching) {
  const znRect a = R(0, 0, 10, 10);
  struct Case {
    znRect b;
    int hit;
  } cases[] = {
      // clang-format off
      {R(10, 0, 5, 5), 1},     // touches the right edge
      {R(11, 0, 5, 5), 0},     // one pixel beyond
      {R(0, 10, 5, 5), 1},     // touches the bottom
      {R(0, 11, 5, 5), 0},
      {R(-5, 0, 5, 5), 1},     // touches the left edge
      {R(-6, 0, 5, 5), 0},
      {R(0, -6, 5, 5), 0},
      {R(2, 2, 3, 3), 1},      // inside
      {R(-5, -5, 30, 30), 1},  // around
      // clang-format on
  };
  for (const Case &k : cases) {
    EXPECT_EQ(znRect_checkIntersection(&a, &k.b), k.hit) << k.b;
    // The answer must not depend on which rectangle comes first.
    EXPECT_EQ(znRect_checkIntersection(&k.b, &a), k.hit) << k.b << " swapped";
  }
}

// The rectangle is cut to the clip and the return value tells whether any area is left. In the
// first case x runs from -10 to 190; cut to 0 and 100 that gives x = 0, w = 100. In the last case
// y rises from -20 to 0 while the bottom edge is at -10, so nothing remains and both sizes become
// 0, although x would still overlap.
TEST(Rect, IntersectClipsInPlace) {
  struct Case {
    znRect r, clip;
    int ok;
    znRect want;
  } cases[] = {
      {R(-10, 5, 200, 10), R(0, 0, 100, 100), 1, R(0, 5, 100, 10)},
      {R(10, 10, 20, 20), R(0, 0, 100, 100), 1, R(10, 10, 20, 20)},  // inside: unchanged
      {R(90, 95, 20, 20), R(0, 0, 100, 100), 1, R(90, 95, 10, 5)},
      {R(0, 0, 100, 100), R(10, 20, 30, 40), 1, R(10, 20, 30, 40)},  // clip inside rect
      {R(15, 15, 100, 100), R(10, 10, 50, 50), 1, R(15, 15, 45, 45)},
      {R(-5, -5, 10, 10), R(0, 0, 3, 3), 1, R(0, 0, 3, 3)},
      // Failures keep the clipped corner with zero size.
      {R(150, 5, 10, 10), R(0, 0, 100, 100), 0, R(150, 5, 0, 0)},
      {R(20, 30, 10, 10), R(100, 100, 50, 50), 0, R(100, 100, 0, 0)},
      {R(100, 0, 10, 10), R(0, 0, 100, 100), 0, R(100, 0, 0, 0)},  // touching only
      {R(5, 5, 0, 10), R(0, 0, 100, 100), 0, R(5, 5, 0, 0)},
      {R(5, -20, 10, 10), R(0, 0, 100, 100), 0, R(5, 0, 0, 0)},
  };
  for (const Case &k : cases) {
    // The call overwrites its first argument, so it works on a copy and k.r stays available for
    // the messages.
    znRect r = k.r;
    EXPECT_EQ(znRect_intersect(&r, &k.clip), k.ok) << k.r << " in " << k.clip;
    EXPECT_EQ(r, k.want) << k.r << " in " << k.clip;
    // A failed result can keep a corner beyond the clip, such as x = 150 against a right edge of
    // 100, so containment is checked for successes only.
    if (k.ok) {  // the result lies inside the clip
      EXPECT_GE(r.x, k.clip.x);
      EXPECT_GE(r.y, k.clip.y);
      EXPECT_LE(r.x + r.w, k.clip.x + k.clip.w);
      EXPECT_LE(r.y + r.h, k.clip.y + k.clip.h);
    }
  }
}

// Zero is accepted on either side, whereas a znRect with a zero side is invalid.
TEST(Size, IsValidAllowsEmpty) {
  struct Case {
    znSize s;
    int valid;
  } cases[] = {{{0, 0}, 1}, {{5, 7}, 1}, {{-1, 5}, 0}, {{5, -1}, 0}};
  for (const Case &k : cases) EXPECT_EQ(znSize_isValid(&k.s), k.valid) << k.s.w << ", " << k.s.h;
}

// Width and height are clamped independently, and a value cut to the maximum is not raised again.
// With minimum 50 and maximum 20, 500 becomes 20 and stays there, while 5 is not above 20 and so
// goes up to 50.
TEST(Size, ClampTestsTheMaximumFirst) {
  struct Case {
    znSize s, lo, hi, want;
  } cases[] = {
      {{5, 500}, {10, 10}, {100, 100}, {10, 100}},
      {{50, 60}, {10, 10}, {100, 100}, {50, 60}},
      {{10, 100}, {10, 10}, {100, 100}, {10, 100}},  // bounds kept
      // Minimum above maximum: large values get the maximum, small the minimum.
      {{500, 5}, {50, 50}, {20, 20}, {20, 50}},
      {{30, 30}, {50, 50}, {20, 20}, {20, 20}},
  };
  for (const Case &k : cases) {
    znSize s = k.s;
    znSize_clamp(&s, &k.lo, &k.hi);
    EXPECT_EQ(s.w, k.want.w) << k.s.w << ", " << k.s.h;
    EXPECT_EQ(s.h, k.want.h) << k.s.w << ", " << k.s.h;
  }
}

TEST(Point, Set) {
  znPoint p;
  znPoint_set(&p, -3, 9);
  EXPECT_EQ(p.x, -3);
  EXPECT_EQ(p.y, 9);
}

TEST(ClipRect, SetAndCopyRectKeepsTheOrigin) {
  znClipRect c;
  znClipRect_set(&c, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 2);
  EXPECT_EQ(c.w, 3);
  EXPECT_EQ(c.h, 4);
  EXPECT_EQ(c.ox, 5);
  EXPECT_EQ(c.oy, 6);
  const znRect r = R(10, 20, 30, 40);
  // The call returns its destination and writes only the first four fields; the origin 5, 6 set
  // above has to survive.
  EXPECT_EQ(znClipRect_copyRect(&c, &r), &c);
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, 20);
  EXPECT_EQ(c.w, 30);
  EXPECT_EQ(c.h, 40);
  EXPECT_EQ(c.ox, 5);
  EXPECT_EQ(c.oy, 6);
}

// These offsets hold only if the fields are 4 bytes each with no gaps between them. Comparing the
// structs as raw bytes relies on that, since padding could differ between equal values.
TEST(ClipRect, PlainLayouts) {
  EXPECT_EQ(offsetof(znRect, h), 12u);
  EXPECT_EQ(offsetof(znClipRect, ox), 16u);
  EXPECT_EQ(offsetof(znClipRect, oy), 20u);
  EXPECT_EQ(offsetof(znSize, h), 4u);
  EXPECT_EQ(offsetof(znPoint, y), 4u);
}
