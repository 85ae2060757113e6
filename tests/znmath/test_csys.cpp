// The znCSys_ frame builders and spherical conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "mathcheck.h"

namespace {

// Checks the frame builders against hand-worked axes, then against properties on random
// directions, and the spherical conversions against known points and each other. The helpers in
// the unnamed namespace do the judging: orthonormal tests lengths, right angles and handedness
// together, using dotD and crossF. The random generators have fixed seeds, so each run sees the
// same sequence from the engine. O is the origin for the tests where position does not matter.
const znVector3 O = {0, 0, 0};

double dotD(const znVector3 &a, const znVector3 &b) {
  return (double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z;
}

znVector3 crossF(const znVector3 &a, const znVector3 &b) {
  znVector3 o;
  znV3_cross(&o, &a, &b);
  return o;
}

// Unit axes, pairwise perpendicular; handedness: X x Y = hand * Z.
testing::AssertionResult orthonormal(const znCSys &cs, int hand, double tol) {
  const znVector3 *ax[3] = {&cs.X, &cs.Y, &cs.Z};
  for (int i = 0; i < 3; ++i) {
    // This is the squared length, which needs no root to be compared with 1.
    if (std::fabs(dotD(*ax[i], *ax[i]) - 1) > tol)
      return testing::AssertionFailure() << "axis " << i << " not unit";
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(dotD(*ax[i], *ax[j])) > tol)
        return testing::AssertionFailure() << "axes " << i << j;
  }
  // For unit perpendicular axes the product is 1 in a right-handed frame and -1 in a left-handed
  // one.
  if (std::fabs(dotD(crossF(cs.X, cs.Y), cs.Z) - hand) > tol)
    return testing::AssertionFailure() << "handedness";
  return testing::AssertionSuccess();
}

}  // namespace

TEST(CSys, DefaultAndFrom3Points) {
  znCSys cs;
  // Filled with a nonzero pattern first, so a field that znCSys_default left unwritten would fail
  // the checks.
  memset(&cs, 0x7f, sizeof cs);
  znCSys_default(&cs);
  EXPECT_EQ(cs.origin, (znVector3{0, 0, 0}));
  EXPECT_EQ(cs.X, (znVector3{1, 0, 0}));
  EXPECT_EQ(cs.Y, (znVector3{0, 1, 0}));
  EXPECT_EQ(cs.Z, (znVector3{0, 0, 1}));
  // Reads the frame as consecutive floats: origin takes 0 to 2, X 3 to 5 and Y 6 to 8, so f[3] is
  // X.x and f[7] is Y.y.
  const float *f = &cs.origin.x;
  EXPECT_EQ(f[3], 1.0f);  // memory order: origin, X, Y, Z
  EXPECT_EQ(f[7], 1.0f);

  znVector3 o = {1, 1, 1}, a = {3, 1, 1}, b = {1, 4, 1};
  // The arms from o are (2, 0, 0) and (0, 3, 0). Z is their unit normal, and Y lies halfway
  // between their directions whatever their lengths, hence 0.7071 twice.
  znCSys_from3Points(&o, &a, &b, &cs);
  EXPECT_EQ(cs.origin, o);
  EXPECT_EQ(cs.Z, (znVector3{0, 0, 1}));
  EXPECT_TRUE(nearV3(cs.Y, {0.70710677f, 0.70710677f, 0}, 1e-7));
  EXPECT_TRUE(nearV3(cs.X, {-0.70710677f, 0.70710677f, 0}, 1e-7));
  EXPECT_TRUE(orthonormal(cs, -1, 1e-6));  // left-handed
  // Collinear points: Z and X are zero.
  znVector3 c = {5, 1, 1};
  znCSys_from3Points(&o, &a, &c, &cs);
  EXPECT_EQ(cs.Z, (znVector3{0, 0, 0}));
  EXPECT_EQ(cs.X, (znVector3{0, 0, 0}));
  EXPECT_EQ(cs.Y, (znVector3{1, 0, 0}));
}

TEST(CSys, FromVectorTable) {
  // Directions of other lengths must still give unit axes. A direction along the builder's
  // reference axis leaves no perpendicular to build, and the axes that depend on it must be zero.
  struct {
    void (*build)(const znVector3 *, const znVector3 *, znCSys *);
    znVector3 dir, x, y, z;
  } cases[] = {
      {znCSys_fromVector, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {znCSys_fromVector, {5, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},  // aux (0, 1, 0)
      {znCSys_fromVector, {0, 3, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {znCSys_fromVectorUp, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {znCSys_fromVectorUp, {-2, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {znCSys_fromVectorUp, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},  // along the up
      {znCSys_fromVectorRight, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {znCSys_fromVectorRight, {0, 0, -4}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
      {znCSys_fromVectorRight, {0, -1, 0}, {0, -1, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  znVector3 org = {1, 2, 3};
  for (const auto &c : cases) {
    znCSys cs;
    c.build(&org, &c.dir, &cs);
    EXPECT_EQ(cs.origin, org);
    EXPECT_EQ(cs.X, c.x) << c.dir;
    EXPECT_EQ(cs.Y, c.y) << c.dir;
    EXPECT_EQ(cs.Z, c.z) << c.dir;
  }
  znCSys cs;
  znVector3 zero = {0, 0, 0};
  // Without a direction every axis is zero, but the origin is still written.
  znCSys_fromVector(&org, &zero, &cs);
  EXPECT_EQ(cs.X, zero);
  EXPECT_EQ(cs.Y, zero);
  EXPECT_EQ(cs.Z, zero);
  EXPECT_EQ(cs.origin, org);
}

TEST(CSys, BuildersAreRightHandedOnRandomDirections) {
  std::mt19937 g(71);
  std::uniform_real_distribution<float> u(-3, 3);
  for (int n = 0; n < 1000; ++n) {
    znVector3 d = {u(g), u(g), u(g)}, unit = d;
    // Skips directions too short to be a good test of the tolerances below.
    if (znV3_length(&d) < 0.1f) continue;
    znV3_norm(&unit);
    znCSys a, b, c;
    znCSys_fromVector(&O, &d, &a);
    znCSys_fromVectorUp(&O, &d, &b);
    znCSys_fromVectorRight(&O, &d, &c);
    EXPECT_TRUE(orthonormal(a, 1, 1e-5)) << d;
    EXPECT_TRUE(orthonormal(b, 1, 1e-5)) << d;
    EXPECT_TRUE(orthonormal(c, 1, 1e-5)) << d;
    EXPECT_EQ(a.Z, unit);
    EXPECT_EQ(b.Z, unit);
    EXPECT_EQ(c.X, unit);
    // Up and right frames: X (resp. Z) horizontal, Y towards +y.
    EXPECT_EQ(b.X.y, 0.0f);
    EXPECT_GE(b.Y.y, 0.0f);
    EXPECT_EQ(c.Z.y, 0.0f);
    EXPECT_GE(c.Y.y, 0.0f);
  }
}

TEST(CSys, InputsMayPointIntoTheFrame) {
  znCSys cs;
  znCSys_default(&cs);
  cs.origin = {1, 2, 3};
  cs.Z = {2, 0, 0};
  // Both inputs are fields of the frame being written. The result must match that of separate
  // inputs, as in the table's row for {5, 0, 0}.
  znCSys_fromVector(&cs.origin, &cs.Z, &cs);
  EXPECT_EQ(cs.origin, (znVector3{1, 2, 3}));
  EXPECT_EQ(cs.Z, (znVector3{1, 0, 0}));
  EXPECT_EQ(cs.Y, (znVector3{0, 0, -1}));
}

TEST(CSys, SphericalConversions) {
  znVector3 out;
  // theta is measured from the y axis and phi from x towards z, so theta = pi/2 with phi = 0
  // points along x.
  znCSys_StoC(1.5707964f, 0, 2, &out);
  EXPECT_TRUE(nearV3(out, {2, 0, 0}, 1e-6));
  znCSys_StoC(0, 1, 3, &out);
  EXPECT_EQ(out, (znVector3{0, 3, 0}));
  znCSys_StoC(1.5707964f, 1.5707964f, 1, &out);
  EXPECT_TRUE(nearV3(out, {0, 0, 1}, 1e-6));

  // On the polar axis only r is written.
  float theta = 7, phi = 8, r = 0;
  znCSys_CtoS(&theta, &phi, &r, {0, 5, 0});
  EXPECT_EQ(r, 5.0f);
  EXPECT_EQ(theta, 7.0f);
  EXPECT_EQ(phi, 8.0f);
  znCSys_CtoS(&theta, &phi, &r, {0, -4, 0});
  EXPECT_EQ(r, 4.0f);
  EXPECT_EQ(theta, 7.0f);

  znCSys_CtoS(&theta, &phi, &r, {2, 0, 0});
  EXPECT_EQ(r, 2.0f);
  EXPECT_FLOAT_EQ(theta, 1.5707964f);
  EXPECT_FLOAT_EQ(phi, 3.1415927f);  // x >= 0: pi - asin(0)
  znCSys_CtoS(&theta, &phi, &r, {-2, 0, 0});
  EXPECT_EQ(phi, 0.0f);  // x < 0: asin(0)
  znCSys_CtoS(&theta, &phi, &r, {0, 0, 3});
  EXPECT_FLOAT_EQ(phi, 3.1415927f - 1.5707964f);

  // theta inverts znCSys_StoC; phi comes back as pi - phi.
  std::mt19937 g(81);
  // The ranges keep clear of the polar axis, where the angles are not written, and keep cos(phi)
  // positive. So x is positive and phi returns by the pi - asin branch: 0.5 comes back as about
  // 2.64.
  std::uniform_real_distribution<float> ut(0.1f, 3.0f), up(-1.4f, 1.4f), ur(0.5f, 5);
  for (int n = 0; n < 500; ++n) {
    float t0 = ut(g), p0 = up(g), r0 = ur(g);
    znCSys_StoC(t0, p0, r0, &out);
    znCSys_CtoS(&theta, &phi, &r, out);
    EXPECT_NEAR(r, r0, 1e-5 * r0);
    EXPECT_NEAR(theta, t0, 1e-3);
    EXPECT_NEAR(phi, 3.1415927f - p0, 1e-3);
  }
}
