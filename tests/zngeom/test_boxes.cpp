// znAABB_ and znOOBB_: exact tables, and the oriented-box overlap test
// against a double-precision separating-axis reference.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

namespace {

// Exact component equality with no tolerance, so the tables below use inputs whose results a float
// holds exactly. Zero and minus zero compare equal; a NaN would compare unequal even to itself.
bool eq(const znVector3 &a, const znVector3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Takes one corner and then the other, unlike znAABB_set, which takes a min and max pair for each
// axis. The corners are stored as given, so a caller can build an inverted box on purpose.
znAABB box(float x0, float y0, float z0, float x1, float y1, float z1) {
  return {{x0, y0, z0}, {x1, y1, z1}};
}

}  // namespace

TEST(AABB, SetPairsMinAndMaxPerAxis) {
  znAABB b;
  znAABB_set(&b, 1, 2, 3, 4, 5, 6);
  // Walks the box as six consecutive floats from min.x, so it also pins the layout: min first,
  // then max, with no padding. The arguments 1, 2 are the x range and therefore land in slots 0
  // and 3.
  const float *f = &b.min.x;
  const float want[6] = {1, 3, 5, 2, 4, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i], want[i]) << i;
  znAABB c;
  znAABB_copy(&c, &b);
  EXPECT_EQ(memcmp(&c, &b, sizeof b), 0);
}

TEST(AABB, CalcExpandMerge) {
  znVector3 one = {1, -2, 3};
  // Starts from a box at 9 to show that calc replaces the old contents: had it grown the box
  // instead, max would still be 9 after the single point.
  znAABB b = box(9, 9, 9, 9, 9, 9);
  znAABB_calc(&b, &one, 1);
  EXPECT_TRUE(eq(b.min, one) && eq(b.max, one));
  znVector3 pts[4] = {{1, 5, -1}, {-2, 5, 0}, {3, -4, 0}, {0, 0, 7}};
  znAABB_calc(&b, pts, 4);
  // The corners are gathered per axis from different points: min takes x from the second point, y
  // from the third and z from the first.
  EXPECT_TRUE(eq(b.min, {-2, -4, -1}));
  EXPECT_TRUE(eq(b.max, {3, 5, 7}));
  // No points: the box is left as it was (nothing is read).
  znAABB keep = b;
  znAABB_calc(&keep, nullptr, 0);
  EXPECT_EQ(memcmp(&keep, &b, sizeof b), 0);

  // Each amount is subtracted from min and added to max on its axis, so a negative one shrinks the
  // box: z goes from -1..7 to 0..6.
  znAABB_expand(&b, 1, 0.5f, -1);
  EXPECT_TRUE(eq(b.min, {-3, -4.5f, 0}));
  EXPECT_TRUE(eq(b.max, {4, 5.5f, 6}));

  znAABB a = box(0, 0, 0, 1, 1, 1), c = box(-1, 0.5f, 2, 0.5f, 3, 4), m;
  znAABB_merge(&m, &a, &c);
  EXPECT_TRUE(eq(m.min, {-1, 0, 0}));
  EXPECT_TRUE(eq(m.max, {1, 3, 4}));
  // The result may overwrite either operand. Here it replaces the first one, and below the second,
  // where m already encloses c and so comes back unchanged.
  znAABB_merge(&a, &a, &c);
  EXPECT_EQ(memcmp(&a, &m, sizeof m), 0);
  znAABB_merge(&c, &m, &c);
  EXPECT_EQ(memcmp(&c, &m, sizeof m), 0);
}

TEST(AABB, BoxIntBoxTable) {
  znAABB unit = box(0, 0, 0, 1, 1, 1);
  struct {
    znAABB other;
    int want;
  } cases[] = {
      {box(0.5f, 0.5f, 0.5f, 2, 2, 2), 1},
      {box(1, 0, 0, 2, 1, 1), 1},  // a shared face
      {box(1, 1, 1, 2, 2, 2), 1},  // a shared corner
      {box(0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f), 1},
      {box(1.001f, 0, 0, 2, 1, 1), 0},
      {box(0, -2, 0, 1, -0.001f, 1), 0},
      {box(0, 0, 1.5f, 1, 1, 2), 0},
      {box(-5, -5, -5, -1, 5, 5), 0},
      // An inverted box overlaps only a box that spans it.
      {box(2, 2, 2, -1, -1, -1), 0},
      {box(0.6f, 0.6f, 0.6f, 0.4f, 0.4f, 0.4f), 1},
      {box(3, 0, 0, 2, 1, 1), 0},
  };
  // The test is inclusive even for an inverted box: on each axis the inverted min of 2 meets the
  // wide max of 2, and the wide min of -1 meets the inverted max of -1.
  znAABB wide = box(-1, -1, -1, 2, 2, 2), inv = box(2, 2, 2, -1, -1, -1);
  EXPECT_EQ(znAABB_boxIntBox(&wide, &inv), 1);
  for (const auto &c : cases) {
    EXPECT_EQ(znAABB_boxIntBox(&unit, &c.other), c.want) << c.other.min.x << " " << c.other.max.x;
    // The answer must not depend on which box comes first.
    EXPECT_EQ(znAABB_boxIntBox(&c.other, &unit), c.want) << c.other.min.x << " " << c.other.max.x;
  }
}

// Extents are compared with their sign, and x or y wins only when strictly largest. Extents 2, 2,
// 1 therefore give axis 2 with length 1, although z is the shortest, while -1, -2, -3 give axis 0
// with length -1.
TEST(AABB, LongestAxisTiesGoToZ) {
  struct {
    float dx, dy, dz;
    int axis;
    float len;
  } cases[] = {
      {3, 2, 1, 0, 3}, {1, 3, 2, 1, 3}, {1, 2, 3, 2, 3}, {2, 2, 1, 2, 1},
      {2, 1, 2, 2, 2}, {1, 2, 2, 2, 2}, {1, 1, 1, 2, 1}, {-1, -2, -3, 0, -1},
  };
  for (const auto &c : cases) {
    // The box starts at 1 rather than 0, so code that used max instead of max minus min would
    // fail.
    znAABB b = box(1, 1, 1, 1 + c.dx, 1 + c.dy, 1 + c.dz);
    float len = -99;
    EXPECT_EQ(znAABB_lAxis(&b, &len), c.axis) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(len, c.len) << c.dx << " " << c.dy << " " << c.dz;
    // The length output is optional; the axis must be the same without it.
    EXPECT_EQ(znAABB_lAxis(&b, nullptr), c.axis);
  }
}

TEST(AABB, Accessors) {
  znAABB b = box(3, -1, 2, 1, 3, 6);  // x inverted
  EXPECT_TRUE(eq(znAABB_calcCenter(&b), {2, 1, 4}));
  EXPECT_TRUE(eq(znAABB_getMin(&b), {3, -1, 2}));
  EXPECT_TRUE(eq(znAABB_getMax(&b), {1, 3, 6}));
  EXPECT_EQ(znAABB_getMinByIdx(&b, 0), 3.0f);
  EXPECT_EQ(znAABB_getMinByIdx(&b, 1), -1.0f);
  EXPECT_EQ(znAABB_getMinByIdx(&b, 2), 2.0f);
  // An index other than 0 or 1, negative ones included, selects z.
  EXPECT_EQ(znAABB_getMinByIdx(&b, 7), 2.0f);
  EXPECT_EQ(znAABB_getMinByIdx(&b, -1), 2.0f);
  EXPECT_EQ(znAABB_getMaxByIdx(&b, 0), 1.0f);
  EXPECT_EQ(znAABB_getMaxByIdx(&b, 1), 3.0f);
  EXPECT_EQ(znAABB_getMaxByIdx(&b, 5), 6.0f);
  // Width is the absolute difference, 2 for x running from 3 to 1, while the volume below keeps
  // the sign: -2 * 4 * 4 = -32.
  EXPECT_EQ(znAABB_getWidth(&b), 2.0f);
  EXPECT_EQ(znAABB_getHeight(&b), 4.0f);
  EXPECT_EQ(znAABB_getWeight(&b), 4.0f);
  EXPECT_EQ(znAABB_calcVolume(&b), -32.0f);  // signed
  // One is added to each signed extent before multiplying, giving -1 * 5 * 5 = -25 here. A flat
  // box therefore keeps a nonzero value: 2 * 3 * 1 = 6 below, where its volume is 0.
  EXPECT_EQ(znAABB_errorUnit(&b), (-2 + 1) * (4 + 1) * (4.0f + 1));
  znAABB g = box(0, 0, 0, 1, 2, 3);
  EXPECT_EQ(znAABB_calcVolume(&g), 6.0f);
  EXPECT_EQ(znAABB_errorUnit(&g), 24.0f);
  znAABB flat = box(0, 0, 0, 1, 2, 0);
  EXPECT_EQ(znAABB_calcVolume(&flat), 0.0f);
  EXPECT_EQ(znAABB_errorUnit(&flat), 6.0f);
}

namespace {

const znVector3 O = {0, 0, 0}, EX = {1, 0, 0}, EY = {0, 1, 0}, EZ = {0, 0, 1};

// Builds a box from a centre, a rotation and three half-lengths. Only the matrix's axes are used:
// its origin goes into o and is dropped, so a translation in rot would have no effect.
znOOBB oobb(znVector3 c, const znMatrix4 &rot, float e0, float e1, float e2) {
  znVector3 o, x, y, z;
  znM4_spaceFromMatrix(&rot, &o, &x, &y, &z);
  znOOBB b;
  znOOBB_set(&b, &c, &x, &y, &z, e0, e1, e2);
  return b;
}

znMatrix4 rot(znVector3 axis, float angle) {
  znMatrix4 m;
  // The axis is passed by value, so normalising it here leaves the caller's vector alone.
  znV3_norm(&axis);
  znM4_rotate(&m, &O, &axis, angle);
  return m;
}

// Separating-axis reference in double precision over the 15 axes; margin is
// the largest normalised separation (positive: separated).
struct SatRef {
  // Set when some pair of axes is almost parallel. Their cross product is then close to zero and
  // its direction unreliable, so the random test skips such pairs.
  bool parallel;
  // Kept apart so that a test can ask for boxes that no face normal separates but a cross product
  // of two axes does.
  double faceMargin, crossMargin;
};

SatRef satRef(const znOOBB &a, const znOOBB &b) {
  // Widening happens before any arithmetic, so the reference does not inherit float rounding from
  // its own products.
  auto d3 = [](const znVector3 &v) { return std::array<double, 3>{v.x, v.y, v.z}; };
  auto dot = [](const std::array<double, 3> &p, const std::array<double, 3> &q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  };
  std::array<double, 3> A[3], B[3];
  for (int i = 0; i < 3; ++i) A[i] = d3(a.axis[i]), B[i] = d3(b.axis[i]);
  std::array<double, 3> T = {(double)b.center.x - a.center.x, (double)b.center.y - a.center.y,
                             (double)b.center.z - a.center.z};
  // Gap between the boxes along L: the projected centre distance less both projected radii,
  // divided by the length of L so that short cross products compare fairly. Unit half-lengths with
  // centres 2.5 apart along x give 2.5 - 1 - 1 = 0.5.
  auto margin = [&](std::array<double, 3> L) {
    double n = std::sqrt(dot(L, L));
    // A vanishing cross product names no direction; the huge negative value keeps it from winning
    // the maximum.
    if (n < 1e-9) return -1e30;
    double ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i)
      ra += a.e[i] * std::fabs(dot(A[i], L)), rb += b.e[i] * std::fabs(dot(B[i], L));
    return (std::fabs(dot(T, L)) - ra - rb) / n;
  };
  SatRef r{false, -1e30, -1e30};
  for (int i = 0; i < 3; ++i) {
    r.faceMargin = std::fmax(r.faceMargin, std::fmax(margin(A[i]), margin(B[i])));
    for (int j = 0; j < 3; ++j) {
      if (std::fabs(dot(A[i], B[j])) > 0.999999) r.parallel = true;
      const auto &p = A[i], &q = B[j];
      r.crossMargin =
          std::fmax(r.crossMargin, margin({p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                                           p[0] * q[1] - p[1] * q[0]}));
    }
  }
  return r;
}

}  // namespace

TEST(OOBB, SetAndPointIn) {
  znVector3 c = {1, 2, 3};
  znOOBB b;
  znOOBB_set(&b, &c, &EX, &EY, &EZ, 1, 2, 0.5f);
  // Reads the box as 15 consecutive floats: centre, three axes, three half-lengths.
  const float *f = &b.center.x;
  const float want[15] = {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 0.5f};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(f[i], want[i]) << i;

  znOOBB u;
  znOOBB_set(&u, &O, &EX, &EY, &EZ, 1, 1, 1);
  // The faces are inclusive with a small tolerance: about 5e-7 beyond a half-length of 1 still
  // counts as inside, 1e-5 does not, on either side of the centre.
  struct {
    znVector3 p;
    int in;
  } cases[] = {
      {{0, 0, 0}, 1},           {{1, 0, 0}, 1},        {{1.0000005f, 0, 0}, 1},
      {{0, -1.0000005f, 0}, 1}, {{1.00001f, 0, 0}, 0}, {{0, 0, -1.00001f}, 0},
      {{0.9f, 0.9f, 0.9f}, 1},  {{0.5f, 1.5f, 0}, 0},
  };
  for (const auto &t : cases)
    EXPECT_EQ(znOOBB_pointIn(&u, &t.p), t.in) << t.p.x << " " << t.p.y << " " << t.p.z;

  // A box turned 45 degrees about z.
  znOOBB r = oobb(c, rot(EZ, 0.78539819f), 2, 1, 1);
  // 1.9 along the box's first axis is inside its half-length of 2, while 1.2 along the second
  // exceeds 1. If the box were turned the other way, the first point would lie on the second axis
  // and fall outside.
  znVector3 along = {c.x + 1.9f * 0.70710677f, c.y + 1.9f * 0.70710677f, c.z};
  znVector3 across = {c.x - 1.2f * 0.70710677f, c.y + 1.2f * 0.70710677f, c.z};
  EXPECT_EQ(znOOBB_pointIn(&r, &along), 1);
  EXPECT_EQ(znOOBB_pointIn(&r, &across), 0);
}

TEST(OOBB, FaceAxesAndParallelBoxes) {
  znOOBB a, b;
  znOOBB_set(&a, &O, &EX, &EY, &EZ, 1, 1, 1);
  // With identical boxes, axes crossed with themselves give zero vectors, which must not be taken
  // for separating axes.
  EXPECT_EQ(znOOBB_boxIntBox(&a, &a), 1);
  znVector3 c2 = {2, 0, 0}, c21 = {2.001f, 0, 0}, cz = {0, 0, -2.5f};
  znOOBB_set(&b, &c2, &EX, &EY, &EZ, 1, 1, 1);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &b), 1);  // touching
  znOOBB_set(&b, &c21, &EX, &EY, &EZ, 1, 1, 1);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &b), 0);
  EXPECT_EQ(znOOBB_boxIntBox(&b, &a), 0);
  znOOBB_set(&b, &cz, &EX, &EY, &EZ, 1, 1, 1.4f);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &b), 0);
  // Turned 45 degrees, B reaches sqrt(2) along x: overlapping at 2.3,
  // separated by A's x face at 2.5.
  znOOBB t = oobb({2.3f, 0, 0}, rot(EZ, 0.78539819f), 1, 1, 1);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &t), 1);
  znOOBB far = oobb({2.5f, 0, 0}, rot(EZ, 0.78539819f), 1, 1, 1);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &far), 0);
  EXPECT_EQ(znOOBB_boxIntBox(&far, &a), 0);
}

TEST(OOBB, SeparatedOnlyByTheFirstCrossAxis) {
  // Two thin rods, A along x rolled 30 degrees, B along (cos 60, sin 60, 0)
  // rolled 20 degrees; a.axis0 x b.axis0 is z, and B sits 0.5 above A.
  znMatrix4 ra = rot(EX, 0.52359879f), rz = rot(EZ, 1.0471976f), rx = rot(EX, 0.34906584f), rb;
  // The roll must act before the turn: rolling about x leaves the rod's long axis in place, and
  // the turn then swings it within the xy plane. The other order would tip the rod out of that
  // plane.
  znM4_concat(&rb, &rz, &rx);
  znOOBB a = oobb(O, ra, 5, 0.1f, 0.1f), b = oobb({0, 0, 0.5f}, rb, 5, 0.1f, 0.1f);
  // The reference first confirms the setup. Along z the rods reach about 0.137 and 0.128, so
  // centres 0.5 apart leave a gap near 0.235, whereas 0.15 apart they overlap by about 0.115.
  SatRef ref = satRef(a, b);
  ASSERT_FALSE(ref.parallel);
  ASSERT_LT(ref.faceMargin, -0.1);
  ASSERT_GT(ref.crossMargin, 0.1);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &b), 0);
  EXPECT_EQ(znOOBB_boxIntBox(&b, &a), 0);
  // Closer, the cross axis no longer separates them.
  znOOBB near = oobb({0, 0, 0.15f}, rb, 5, 0.1f, 0.1f);
  ASSERT_LT(satRef(a, near).crossMargin, -0.01);
  EXPECT_EQ(znOOBB_boxIntBox(&a, &near), 1);
}

TEST(OOBB, AgreesWithDoubleReferenceOnRandomBoxes) {
  // The fixed seed lets the same build draw the same boxes again, so the n printed on a failure
  // leads back to its pair.
  std::mt19937 g(21);
  std::uniform_real_distribution<float> u(-1, 1), ext(0.1f, 2), ang(-3.14f, 3.14f);
  int checked = 0, separated = 0, crossOnly = 0;
  for (int n = 0; n < 20000; ++n) {
    // One half-length of each box is scaled down, because thin boxes more often pass each other
    // with only a cross axis between them.
    znOOBB a =
        oobb({u(g), u(g), u(g)}, rot({u(g), u(g), u(g)}, ang(g)), ext(g), ext(g), ext(g) * 0.2f);
    znVector3 c = {3 * u(g), 3 * u(g), 3 * u(g)};
    znOOBB b = oobb(c, rot({u(g), u(g), u(g)}, ang(g)), ext(g) * 0.3f, ext(g), ext(g));
    SatRef ref = satRef(a, b);
    double m = std::fmax(ref.faceMargin, ref.crossMargin);
    // Within 1e-4 of touching, float rounding may fairly decide the other way, so those pairs are
    // left out.
    if (ref.parallel || std::fabs(m) < 1e-4) continue;
    ++checked;
    separated += m > 0;
    crossOnly += ref.faceMargin < 0 && ref.crossMargin > 0;
    ASSERT_EQ(znOOBB_boxIntBox(&a, &b), m > 0 ? 0 : 1) << n;
    ASSERT_EQ(znOOBB_boxIntBox(&b, &a), m > 0 ? 0 : 1) << n;
  }
  // These floors keep the test from passing emptily, for example if the filter above skipped
  // nearly everything or no pair needed a cross axis.
  EXPECT_GT(checked, 19000);
  EXPECT_GT(separated, 1000);
  EXPECT_GT(crossOnly, 100);
}
