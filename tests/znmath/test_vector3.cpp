// The znV3_ functions: tables of exact single-precision results.
#include <gtest/gtest.h>

#include <limits>

#include "mathcheck.h"

namespace {

// Calls each function on fixed vectors and compares the result exactly, including the rounding
// where that is part of the contract. The element-wise test walks a table in which each row pairs
// a small lambda with the vector it must produce, drawing its inputs from the constants below. The
// later tests cover what a table cannot show well: scalar results, divisors of zero, outputs that
// are also inputs, and array forms with counts of zero or less.
struct V3Case {
  const char *name;
  // A plain function pointer, so the lambdas may not capture; they can still use the constants
  // below because those have namespace scope.
  void (*run)(znVector3 *out);
  znVector3 want;
};

const znVector3 A = {1, 2, 3}, B = {4, 5, 6}, Z0 = {0, 0, 0}, ONES = {1, 1, 1};
const znVector3 X2 = {2, 0, 0}, Y3 = {0, 3, 0}, Z2 = {0, 0, 2}, L = {3, 6, 11};
// MA and MB give max one case per axis: in x the sizes tie, in y the 5 of MA wins with its sign,
// and in z the 3 of MB wins.
const znVector3 MA = {1, -5, 2}, MB = {-1, 4, 3}, P0 = {0, 0, 1}, P = {3, 4, 5};
// C1 differs from C2 only in x and from C3 only in z, so the length of each difference is a whole
// number and the direction is exact.
const znVector3 C1 = {1, 1, 1}, C2 = {3, 1, 1}, C3 = {1, 1, 4}, N11 = {1, 1, 0}, Q = {2, 0, 7};

}  // namespace

TEST(Vector3, ElementWiseTable) {
  const V3Case cases[] = {
      {"set", [](znVector3 *o) { znV3_set(o, 1, -2, 0.5f); }, {1, -2, 0.5f}},
      {"copy", [](znVector3 *o) { znV3_copy(o, &A); }, {1, 2, 3}},
      {"add", [](znVector3 *o) { znV3_add(o, &A, &B); }, {5, 7, 9}},
      {"sub", [](znVector3 *o) { znV3_sub(o, &A, &B); }, {-3, -3, -3}},
      {"delta is b - a", [](znVector3 *o) { znV3_delta(o, &A, &B); }, {3, 3, 3}},
      {"scale", [](znVector3 *o) { znV3_scale(o, &A, -0.5f); }, {-0.5f, -1, -1.5f}},
      {"div", [](znVector3 *o) { znV3_div(o, &B, 4); }, {1, 1.25f, 1.5f}},
      {"invert", [](znVector3 *o) { znV3_invert(o, &A); }, {-1, -2, -3}},
      {"lerp", [](znVector3 *o) { znV3_lerp(o, &A, &L, 0.5f); }, {2, 4, 7}},
      {"lerp beyond", [](znVector3 *o) { znV3_lerp(o, &A, &B, 2); }, {7, 8, 9}},
      // Equal magnitudes take b's component.
      {"max", [](znVector3 *o) { znV3_max(o, &MA, &MB); }, {-1, -5, 3}},
      {"cross", [](znVector3 *o) { znV3_cross(o, &A, &B); }, {-3, 6, -3}},
      {"cross x y", [](znVector3 *o) { znV3_cross(o, &X2, &Y3); }, {0, 0, 6}},
      {"getNorm", [](znVector3 *o) { znV3_getNorm(o, &C1, &C3); }, {0, 0, 1}},
      {"calcNorm ccw", [](znVector3 *o) { znV3_calcNorm(o, &Z0, &X2, &Y3); }, {0, 0, 1}},
      {"calcNorm cw", [](znVector3 *o) { znV3_calcNorm(o, &Z0, &Y3, &X2); }, {0, 0, -1}},
      // s = ((p - p0).n) / (n.n) = 2 with an unnormalised n.
      {"project", [](znVector3 *o) { znV3_project(o, &P0, &Z2, &P); }, {3, 4, 1}},
      {"project slanted", [](znVector3 *o) { znV3_project(o, &Z0, &N11, &Q); }, {1, -1, 7}},
      {"center", [](znVector3 *o) { znV3_center(o, &C1, &C2); }, {2, 1, 1}},
      // Along the unit direction: the plain midpoint would be 0.5.
      {"center by direction",
       [](znVector3 *o) { znV3_center(o, &Z0, &ONES); },
       {0.49999997f, 0.49999997f, 0.49999997f}},
      {"center of a point", [](znVector3 *o) { znV3_center(o, &B, &B); }, {4, 5, 6}},
      {"elong", [](znVector3 *o) { znV3_elong(o, &A, &Z2, 3); }, {1, 2, 6}},
      {"elong zero dir", [](znVector3 *o) { znV3_elong(o, &A, &Z0, 3); }, {1, 2, 3}},
  };
  for (const auto &c : cases) {
    // No row expects 99, so a component that was left unwritten shows up.
    znVector3 out = {99, 99, 99};
    c.run(&out);
    EXPECT_EQ(out, c.want) << c.name;
  }
}

TEST(Vector3, ScalarResults) {
  znVector3 a = {2, 3, 6}, z = {0, 0, 0};
  // 4 + 9 + 36 = 49, a perfect square, so the root is exact.
  EXPECT_EQ(znV3_length(&a), 7.0f);
  EXPECT_EQ(znV3_sqrLength(&a), 49.0f);
  EXPECT_EQ(znV3_dist(&z, &a), 7.0f);
  EXPECT_EQ(znV3_dot(&A, &B), 32.0f);
  // Summed x, y, z from left to right: any other order loses the 1.
  znVector3 big = {1e8f, -1e8f, 1}, ones = {1, 1, 1};
  EXPECT_EQ(znV3_dot(&big, &ones), 1.0f);
}

// Multiplying by 1 / length rounds twice, once for the reciprocal and once for the product, so the
// last bit can differ from a direct division. The exact values below depend on this.
TEST(Vector3, NormMultipliesByTheReciprocal) {
  znVector3 v = {0, 3, 4};
  znV3_norm(&v);
  EXPECT_EQ(v, (znVector3{0, 0.6f, 0.8f}));
  znVector3 zero = {0, 0, 0};
  // A zero vector has no direction and must stay zero rather than turn into NaN.
  znV3_norm(&zero);
  EXPECT_EQ(zero, (znVector3{0, 0, 0}));
  // z / 37^0.5 would round to 0.986393869 here.
  znVector3 w = {0, 1, 6};
  znV3_norm(&w);
  EXPECT_EQ(w, (znVector3{0, 0.164398983f, 0.986393929f}));
}

TEST(Vector3, DivByZeroWritesNothing) {
  znVector3 out = {7, 8, 9};
  znV3_div(&out, &A, 0.0f);
  EXPECT_EQ(out, (znVector3{7, 8, 9}));
  znVector3 self = A;
  // -0.0f compares equal to 0, so it is refused as well, and a vector divided in place keeps its
  // value.
  znV3_div(&self, &self, -0.0f);
  EXPECT_EQ(self, A);
}

TEST(Vector3, IsZeroIsStrictAtOneEMinus12) {
  znVector3 a = {5, 0, 0};
  znVector3 o = {0, 0, 0}, p = {1e-13f, 0, 0};
  EXPECT_EQ(znV3_isZero(&o, &p), 1);
  znVector3 edge = {1e-12f, 0, 0};
  // The float nearest to 1e-12 is slightly smaller than the double 1e-12. Against a double limit
  // the edge value would still count as zero, so the 0 expected next requires a limit in single
  // precision.
  ASSERT_EQ(1e-12f, 9.999999960041972e-13f);
  EXPECT_EQ(znV3_isZero(&o, &edge), 0);
  // This is the largest float below the limit, one step down from the edge value.
  znVector3 below = {std::nextafter(1e-12f, 0.0f), 0, 0};
  EXPECT_EQ(znV3_isZero(&o, &below), 1);
  // The function compares two points with each other; (5, 0, 0) against itself is zero although
  // neither is at the origin.
  EXPECT_EQ(znV3_isZero(&a, &a), 1);
  EXPECT_EQ(znV3_isZero(&o, &a), 0);
}

TEST(Vector3, OutputMayBeAnInput) {
  znVector3 v = A;
  znV3_add(&v, &v, &B);
  EXPECT_EQ(v, (znVector3{5, 7, 9}));
  v = A;
  // The output is the second operand here: A - B = (1 - 4, 2 - 5, 3 - 6).
  znV3_delta(&v, &B, &v);
  EXPECT_EQ(v, (znVector3{-3, -3, -3}));
  v = A;
  znV3_lerp(&v, &v, &B, 1);
  EXPECT_EQ(v, B);
  v = {3, 4, 5};
  znVector3 p0 = {0, 0, 1}, n = {0, 0, 2};
  znV3_project(&v, &p0, &n, &v);
  EXPECT_EQ(v, (znVector3{3, 4, 1}));
  v = {0, 0, 2};
  znV3_elong(&v, &A, &v, 3);
  EXPECT_EQ(v, (znVector3{1, 2, 6}));
  znVector3 a = {1, 1, 1}, b = {3, 1, 1};
  znV3_center(&b, &a, &b);
  EXPECT_EQ(b, (znVector3{2, 1, 1}));
  znVector3 c0 = {0, 0, 0}, c1 = {2, 0, 0}, c2 = {0, 3, 0};
  // c1 is a corner of the triangle and also the output, so both edges must be formed before the
  // first component is stored.
  znV3_calcNorm(&c1, &c0, &c1, &c2);
  EXPECT_EQ(c1, (znVector3{0, 0, 1}));
}

// Right is dir x up, and both results are scaled to length 1. For dir (1, 0, 0) with up (0, 0, -1)
// the product is (0, 1, 0).
TEST(Vector3, UpRightVecTable) {
  struct {
    znVector3 dir, right, up;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      // Axis-aligned but not of length 1: crossed with its own axis.
      {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}},
      // z is compared with y only: k = 2, up = e_z x dir = (0, 2, 0).
      {{2, 0, 0.5f}, {-0.242535636f, 0, 0.970142543f}, {0, 1, 0}},
      // k = 1: up = e_y x dir = (0, 0, -2), right = dir x up = (-6, 4, 0).
      {{2, 3, 0}, {-0.832050323f, 0.554700196f, 0}, {0, 0, -1}},
      // A component of exactly 1 takes the fixed up vectors, which are
      // perpendicular to dir only for the unit axes.
      {{1, 3, 0}, {-0.948683262f, 0.316227764f, 0}, {0, 0, -1}},
      {{1, 0, 0.5f}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const auto &c : cases) {
    // The nines show that the row with zero results really writes those zeros.
    znVector3 r = {9, 9, 9}, u = {9, 9, 9};
    znV3_upRightVec(&c.dir, &r, &u);
    EXPECT_TRUE(nearV3(r, c.right, 0)) << "dir " << c.dir;
    EXPECT_TRUE(nearV3(u, c.up, 0)) << "dir " << c.dir;
  }
}

TEST(Vector3, ArrayForms) {
  znVector3 a[3] = {{1, 2, 3}, {4, 5, 6}, {-1, 0, 2}};
  znVector3 b[3] = {{2, 2, 2}, {0.5f, -1, 3}, {4, 4, 0.25f}};
  znVector3 out[3];
  znV3_mulMul(out, a, b, 3);
  EXPECT_EQ(out[0], (znVector3{2, 4, 6}));
  // Products are taken per component: 4 * 0.5 = 2, 5 * -1 = -5, 6 * 3 = 18.
  EXPECT_EQ(out[1], (znVector3{2, -5, 18}));
  EXPECT_EQ(out[2], (znVector3{-4, 0, 0.5f}));
  znV3_addMul(out, a, b, 3);
  EXPECT_EQ(out[2], (znVector3{3, 4, 2.25f}));
  znV3_subMul(out, a, b, 3);
  EXPECT_EQ(out[1], (znVector3{3.5f, 6, 3}));
  znV3_scaleMul(out, a, 2, 3);
  EXPECT_EQ(out[2], (znVector3{-2, 0, 4}));
  EXPECT_EQ(znV3_dotMul(a, b, 3), 23.5f);  // 12 + 15 - 3.5
  EXPECT_EQ(znV3_dotMul(a, b, 0), 0.0f);
  znV3_copyMul(out, b, 3);
  EXPECT_TRUE(sameBits(out, b, sizeof b));
  znV3_zeroMul(out, 2);
  EXPECT_EQ(out[0], (znVector3{0, 0, 0}));
  EXPECT_EQ(out[1], (znVector3{0, 0, 0}));
  // The count of 2 must stop the clearing before the third vector, which still holds the copy of
  // b.
  EXPECT_EQ(out[2], b[2]);
  // In place, and counts of 0 or less touch nothing.
  znV3_scaleMul(a, a, -1, 3);
  EXPECT_EQ(a[1], (znVector3{-4, -5, -6}));
  znV3_addMul(a, a, a, 0);
  znV3_mulMul(a, a, a, -2);
  znV3_zeroMul(a, -1);
  znV3_copyMul(a, b, 0);
  // a still has the negated values from the scaling in place, so none of the four calls with empty
  // or negative counts changed it.
  EXPECT_EQ(a[0], (znVector3{-1, -2, -3}));
  EXPECT_EQ(znV3_dotMul(a, b, -4), 0.0f);
}
