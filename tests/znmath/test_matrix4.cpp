// The znM4_ functions: exact tables, then properties of random rigid,
// scaled and projective matrices against a double-precision reference.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "mathcheck.h"

namespace {

// Sixteen distinct values, so a misplaced or unexpectedly written element shows up. The matrix is
// also singular, which the determinant and inverse tests rely on.
const znMatrix4 SEQ = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});

}  // namespace

TEST(Matrix4, SetAndGetUseRowOrder) {
  znMatrix4 m;
  // Arguments run row by row while storage runs down the columns, element (r, c) being m[4c + r]:
  // the second argument is (0, 1) and lands at m[4].
  znM4_set(&m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m.m[0], 1);
  EXPECT_EQ(m.m[4], 2);
  EXPECT_EQ(m.m[8], 3);
  EXPECT_EQ(m.m[12], 4);
  EXPECT_EQ(m.m[1], 5);
  EXPECT_EQ(m.m[15], 16);
  EXPECT_EQ(m, SEQ);
  float p[16];
  znM4_get(&m, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11],
           &p[12], &p[13], &p[14], &p[15]);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], i + 1.0f) << i;
  // Null pointers are skipped.
  float only = 0;
  // The seventh pointer is row 1, column 2, which holds 7.
  znM4_get(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &only, nullptr, nullptr,
           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(only, 7.0f);
  znM4_get(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(znM4_getRowCol(&m, 0, 3), 4.0f);
  EXPECT_EQ(znM4_getRowCol(&m, 3, 0), 13.0f);
  // Row 2, column 1 is index 1 * 4 + 2 = 6.
  znM4_setRowCol(&m, 2, 1, -1);
  EXPECT_EQ(m.m[6], -1.0f);
}

TEST(Matrix4, IdentityTranslateScaleTouchOnlyTheirElements) {
  znMatrix4 m = SEQ;
  znM4_identity(&m);
  EXPECT_EQ(m, m4_identy);
  EXPECT_EQ(m, rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  znM4_translate(&m, 1, 2, 3);
  EXPECT_EQ(m, rows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}));
  m = SEQ;
  znM4_translate(&m, -1, -2, -3);
  EXPECT_EQ(m, rows({1, 2, 3, -1, 5, 6, 7, -2, 9, 10, 11, -3, 13, 14, 15, 16}));
  // The diagonal is overwritten, not multiplied: the 6 at (1, 1) becomes 0.25, not 1.5. The
  // translation set just before stays.
  znM4_scale(&m, 0.5f, 0.25f, 2);
  EXPECT_EQ(m, rows({0.5f, 2, 3, -1, 5, 0.25f, 7, -2, 9, 10, 2, -3, 13, 14, 15, 16}));
}

TEST(Matrix4, ConcatAppliesTheRightOperandFirst) {
  znMatrix4 a = SEQ, b = rows({2, 0, 1, 0, 0, 1, 0, -1, 1, 0, 0, 3, 0, 2, 0, 1}), out;
  // Element (0, 0) is row 0 of a times column 0 of b: 1*2 + 2*0 + 3*1 + 4*0 = 5. The swapped call
  // below gives 11, so an exchange of operands cannot pass.
  znM4_concat(&out, &a, &b);
  EXPECT_EQ(out, rows({5, 10, 1, 11, 17, 22, 5, 23, 29, 34, 9, 35, 41, 46, 13, 47}));
  znM4_concat(&out, &b, &a);
  EXPECT_EQ(out, rows({11, 14, 17, 20, -8, -8, -8, -8, 40, 44, 48, 52, 23, 26, 29, 32}));
  // Each element sums k = 0..3 in order starting from 0: the 1 survives
  // only in that order.
  znMatrix4 big = rows({1e8f, -1e8f, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  znMatrix4 ones = rows({1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1});
  znM4_concat(&out, &big, &ones);
  EXPECT_EQ(out.m[0], 1.0f);
  // T * R rotates first, then translates.
  znMatrix4 t = m4_identy, r;
  znM4_translate(&t, 10, 0, 0);
  znVector3 o = {0, 0, 0}, zaxis = {0, 0, 1}, p = {1, 0, 0}, q;
  znM4_rotate(&r, &o, &zaxis, 1.5707964f);
  znM4_concat(&out, &t, &r);
  // The point turns to (0, 1, 0) and is then moved to (10, 1, 0); translating first would give (0,
  // 11, 0).
  znM4_vec3Mul(&out, &p, &q);
  EXPECT_TRUE(nearV3(q, {10, 1, 0}, 1e-6));
  // The output may be an operand.
  out = a;
  // Each element of the product needs a whole row of the first operand, so writing results
  // straight over it would spoil later sums; the expected values are those of the separate output
  // above.
  znM4_concat(&out, &out, &b);
  EXPECT_EQ(out, rows({5, 10, 1, 11, 17, 22, 5, 23, 29, 34, 9, 35, 41, 46, 13, 47}));
}

TEST(Matrix4, MulTransposeAndDeterminants) {
  znMatrix4 out;
  // All sixteen elements are scaled, the bottom row included. A factor of -0.5 is exact in binary,
  // so equality can be demanded.
  znM4_mul(&out, &SEQ, -0.5f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], SEQ.m[i] * -0.5f);
  znM4_transpose(&out, &SEQ);
  EXPECT_EQ(out, rows({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}));
  znMatrix4 self = SEQ;
  znM4_transpose(&self, &self);
  EXPECT_EQ(self, out);

  EXPECT_EQ(znM4_det2x2(3, 2, 5, 4), 2.0f);  // 3*4 - 2*5
  // Columns (1, 0, 2), (3, 1, 0), (0, 4, 1): 1*(1 - 0) - 3*(0 - 8) + 0 = 25.
  EXPECT_EQ(znM4_det3x3(1, 0, 2, 3, 1, 0, 0, 4, 1), 25.0f);
  // Row 0 plus row 2 is twice row 1, so the rows are dependent, and the small integers keep the
  // arithmetic exact enough to demand 0.
  EXPECT_EQ(znM4_det(&SEQ), 0.0f);
  znMatrix4 d = rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5});
  EXPECT_EQ(znM4_det(&d), 120.0f);
  // Swapping two rows of the identity: -1.
  znMatrix4 swap = rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  EXPECT_EQ(znM4_det(&swap), -1.0f);
  znMatrix4 g = rows({2, -1, 0, 3, 1, 4, 2, 0, 0, 5, -2, 1, 3, 0, 1, 2});
  EXPECT_EQ(znM4_det(&g), 68.0f);
}

TEST(Matrix4, AdjointIsTheUntransposedCofactorMatrix) {
  znMatrix4 out;
  znMatrix4 d = rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5});
  znM4_adJoint(&out, &d);
  // Each diagonal cofactor is the product of the other three entries: 3*4*5 = 60, 2*4*5 = 40,
  // 2*3*5 = 30 and 2*3*4 = 24.
  EXPECT_EQ(out, rows({60, 0, 0, 0, 0, 40, 0, 0, 0, 0, 30, 0, 0, 0, 0, 24}));
  // Shear at row 0, column 1: its cofactor lands at row 1, column 0.
  znMatrix4 s = rows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  znM4_adJoint(&out, &s);
  EXPECT_EQ(out, rows({1, 0, 0, 0, -2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  znMatrix4 g = rows({2, -1, 0, 3, 1, 4, 2, 0, 0, 5, -2, 1, 3, 0, 1, 2});
  znM4_adJoint(&out, &g);
  // Row 0 of g times row 0 of this result is 2*(-40) + (-1)*(-1) + 0*22 + 3*49 = 68, the
  // determinant found for the same matrix in the test above.
  EXPECT_EQ(out, rows({-40, -1, 22, 49, -20, 8, 28, 16, 8, 7, -18, -3, 56, -2, -24, -38}));
}

TEST(Matrix4, InvertExactAndSingular) {
  znMatrix4 m = rows({2, 0, 0, 1, 0, 4, 0, 2, 0, 0, 8, 3, 0, 0, 0, 1}), out;
  // The diagonal entries are powers of two, so the inverse is exact. Each translation is negated
  // and divided by its scale: -1/2, -2/4 and -3/8.
  ASSERT_EQ(znM4_invert(&out, &m), 1);
  EXPECT_EQ(out, rows({0.5f, 0, 0, -0.5f, 0, 0.25f, 0, -0.5f, 0, 0, 0.125f, -0.375f, 0, 0, 0, 1}));
  // In place.
  ASSERT_EQ(znM4_invert(&m, &m), 1);
  EXPECT_EQ(m, out);
  znMatrix4 s = rows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  ASSERT_EQ(znM4_invert(&out, &s), 1);
  // The -2 is at (0, 1), whereas the adjoint of this same shear has it at (1, 0): the inverse
  // transposes the cofactors.
  EXPECT_EQ(out, rows({1, -2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

  // |det| < 1e-6 (absolute) refuses and leaves out as it was.
  struct {
    // Placed at (2, 2) of the identity, so it is the determinant itself.
    float d;
    // Expected return value. The limit is exclusive: 1e-6f itself still inverts, and the next
    // float towards zero is refused.
    int ok;
  } cases[] = {{1e-7f, 0}, {-1e-7f, 0}, {0, 0}, {std::nextafter(1e-6f, 0.0f), 0},
               {1e-6f, 1}, {-1e-6f, 1}};
  for (const auto &c : cases) {
    // The output starts as SEQ so that a write made before the refusal would be seen.
    znMatrix4 sing = m4_identy, keep = SEQ;
    sing.m[10] = c.d;
    EXPECT_EQ(znM4_invert(&keep, &sing), c.ok) << c.d;
    if (!c.ok) {
      EXPECT_EQ(keep, SEQ) << c.d;
    }
  }
  EXPECT_EQ(znM4_invert(&out, &SEQ), 0);
}

TEST(Matrix4, VectorTransforms) {
  znMatrix4 m = rows({1, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30, 1, 1, 1, 2});
  znVector3 v = {1, -1, 2}, out;
  // Row 0 gives 1 - 2 + 6 + 10 = 15. The bottom row would give 4, so a perspective divide would
  // have produced 3.75 instead.
  znM4_vec3Mul(&m, &v, &out);
  EXPECT_EQ(out, (znVector3{15, 31, 47}));  // no divide by the bottom row
  // Directions leave out the translation column: 15 - 10 = 5 in x.
  znM4_lVec3Mul(&m, &v, &out);
  EXPECT_EQ(out, (znVector3{5, 11, 17}));
  float v4[4] = {1, -1, 2, 0.5f}, o4[4];
  // The fourth component scales the translation, 5 + 10 * 0.5 = 10, and the bottom row takes part:
  // 1 - 1 + 2 + 2 * 0.5 = 3.
  znM4_vec4Mul(&m, v4, o4);
  EXPECT_EQ(o4[0], 10.0f);
  EXPECT_EQ(o4[1], 21.0f);
  EXPECT_EQ(o4[2], 32.0f);
  EXPECT_EQ(o4[3], 3.0f);
  znM4_vec4Mul(&m, v4, v4);
  EXPECT_EQ(v4[3], 3.0f);
  // out may be v.
  znM4_vec3Mul(&m, &v, &v);
  EXPECT_EQ(v, (znVector3{15, 31, 47}));
  v = {1, -1, 2};
  znM4_lVec3Mul(&m, &v, &v);
  EXPECT_EQ(v, (znVector3{5, 11, 17}));
  // m[12] + ((x m0 + y m4) + z m8): translation added last.
  znMatrix4 c = rows({1e8f, -1e8f, 1, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  znVector3 ones = {1, 1, 1};
  // Row 0 sums to (1e8 - 1e8) + 1 + 0.5 = 1.5. Starting from the translation would lose the 0.5 in
  // 1e8 and give 1.
  znM4_vec3Mul(&c, &ones, &out);
  EXPECT_EQ(out.x, 1.5f);

  znVector3 pts[3] = {{1, -1, 2}, {0, 0, 0}, {1, 0, 0}};
  // Transforms the array in place. The origin comes out as the translation, and (1, 0, 0) as
  // column 0 plus the translation.
  znM4_fVec3Mul(&m, pts, 3);
  EXPECT_EQ(pts[0], (znVector3{15, 31, 47}));
  EXPECT_EQ(pts[1], (znVector3{10, 20, 30}));
  EXPECT_EQ(pts[2], (znVector3{11, 24, 37}));
  znVector3 dirs[2] = {{1, -1, 2}, {0, 1, 0}};
  znM4_fLVec3Mul(&m, dirs, 2);
  EXPECT_EQ(dirs[0], (znVector3{5, 11, 17}));
  EXPECT_EQ(dirs[1], (znVector3{2, 5, 8}));
  // A count of zero leaves the array as it was.
  znM4_fVec3Mul(&m, pts, 0);
  EXPECT_EQ(pts[1], (znVector3{10, 20, 30}));
}

TEST(Matrix4, SpacesTranslationAndScale) {
  znVector3 o = {1, 2, 3}, x = {0, 1, 0}, y = {-1, 0, 0}, z = {0, 0, 2};
  znMatrix4 m = SEQ;
  // The axes become columns 0 to 2 and the origin column 3; the bottom row is set to 0, 0, 0, 1
  // over the old contents. The axes are stored as given: z keeps its length of 2.
  znM4_makeSpace(&m, &o, &x, &y, &z);
  EXPECT_EQ(m, rows({0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1}));
  m.m[3] = 9;  // the bottom row is ignored
  znVector3 ro, rx, ry, rz;
  znM4_spaceFromMatrix(&m, &ro, &rx, &ry, &rz);
  EXPECT_EQ(ro, o);
  EXPECT_EQ(rx, x);
  EXPECT_EQ(ry, y);
  EXPECT_EQ(rz, z);
  znM4_getTranslation(&m, &ro);
  EXPECT_EQ(ro, o);
  znMatrix4 s = rows({3, 0, 2, 0, 4, 0, 1, 0, 0, 0, 2, 0, 0, 0, 7, 1});
  // The scale is the length of each column's top three elements: (3, 4, 0) gives 5, an empty
  // column gives 0 and (2, 1, 2) gives 3. The 7 in the bottom row must not count.
  znM4_getScale(&s, &ro);
  EXPECT_EQ(ro, (znVector3{5, 0, 3}));
}

TEST(Matrix4, RotateDirectionAndCentre) {
  znVector3 o = {0, 0, 0}, zaxis = {0, 0, 1}, p = {1, 0, 0}, q;
  znMatrix4 r = SEQ;
  // The matrix starts as SEQ, so the zero checks below also show that the old elements were
  // replaced.
  znM4_rotate(&r, &o, &zaxis, 1.5707964f);
  znM4_vec3Mul(&r, &p, &q);
  EXPECT_TRUE(nearV3(q, {0, 1, 0}, 1e-7));
  // Off the axis plane: the z row and column, and the bottom row.
  EXPECT_EQ(r.m[2], 0.0f);
  EXPECT_EQ(r.m[8], 0.0f);
  EXPECT_NEAR(r.m[10], 1.0f, 1e-7);  // (1 - c) + c
  EXPECT_EQ(r.m[15], 1.0f);
  EXPECT_EQ(r.m[3], 0.0f);
  EXPECT_EQ(r.m[14], 0.0f);
  znVector3 c = {1, 0, 0};
  znM4_rotate(&r, &c, &zaxis, 1.5707964f);
  // The point sits on the axis through the centre, so it must not move.
  znM4_vec3Mul(&r, &p, &q);
  EXPECT_TRUE(nearV3(q, {1, 0, 0}, 1e-7));
  znVector3 p2 = {2, 0, 0};
  // Relative to the centre the point is (1, 0, 0), which turns to (0, 1, 0); adding the centre
  // back gives (1, 1, 0).
  znM4_vec3Mul(&r, &p2, &q);
  EXPECT_TRUE(nearV3(q, {1, 1, 0}, 1e-6));
  // Angle 0 is the identity whatever the centre.
  znVector3 far = {5, -7, 3}, axis = {0.6f, 0, 0.8f};
  znM4_rotate(&r, &far, &axis, 0);
  EXPECT_EQ(r, m4_identy);
}

TEST(Matrix4, GetRotationTable) {
  znVector3 o = {0, 0, 0}, yaxis = {0, 1, 0}, out;
  znMatrix4 m;
  znM4_rotate(&m, &o, &yaxis, 0.5f);
  znM4_getRotation(&m, &out);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_FLOAT_EQ(out.y, 0.5f);
  EXPECT_EQ(out.z, 0.0f);
  // A quarter turn about y is gimbal-locked: z = 0.
  znM4_rotate(&m, &o, &yaxis, 1.5707964f);
  // With the pitch at a quarter turn, x and z turn about the same line and only their combination
  // is determined, so the whole of it is reported in x.
  znM4_getRotation(&m, &out);
  EXPECT_EQ(out.y, 1.5707964f);
  EXPECT_EQ(out.z, 0.0f);
  EXPECT_EQ(out.x, 0.0f);
  znM4_getRotation(&m4_identy, &out);
  EXPECT_EQ(out, (znVector3{0, 0, 0}));
}

TEST(Matrix4, GetRotationClampsThePitchSine) {
  // Rounding can leave |m[2]| just above 1: the pitch is then +-pi/2, not NaN.
  for (float s :
       {std::nextafter(1.0f, 2.0f), std::nextafter(-1.0f, -2.0f), 1.0000005f, -1.0000005f}) {
    // In Rz * Ry * Rx, m[2] is minus the sine of the pitch, which is why a positive value expects
    // -pi/2.
    znMatrix4 m = m4_identy;
    m.m[2] = s;
    // m[0] is cos(y) * cos(z), which is zero at the pole; m[1] is already zero in the identity.
    m.m[0] = 0;
    znVector3 out;
    znM4_getRotation(&m, &out);
    EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y) || std::isnan(out.z)) << s;
    EXPECT_EQ(out.y, s > 0 ? -1.5707964f : 1.5707964f) << s;
    EXPECT_EQ(out.z, 0.0f);
  }
}

// ---- Properties against a double-precision reference -----------------------

namespace {

// Double-precision counterpart of znMatrix4 with the same layout, element (r, c) at 4c + r.
struct D4 {
  double m[16];
};

// Widening a float to double is exact, so the reference works on the very values the tested
// function received.
D4 toD(const znMatrix4 &f) {
  D4 d;
  for (int i = 0; i < 16; ++i) d.m[i] = f.m[i];
  return d;
}

// A product of two floats fits in a double exactly, so for matrices straight from toD only the
// sums round, far below the float errors being measured.
D4 mulD(const D4 &a, const D4 &b) {
  D4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + r] * b.m[c * 4 + k];
      o.m[c * 4 + r] = s;
    }
  return o;
}

// Multiplying absolute matrices gives the size of the terms summed into each element. Rounding
// error scales with that size, not with the result, which can be near zero after cancellation.
D4 absD(const D4 &a) {
  D4 o;
  for (int i = 0; i < 16; ++i) o.m[i] = std::fabs(a.m[i]);
  return o;
}

// Gauss-Jordan with partial pivoting.
D4 invD(const D4 &in) {
  // Holds the input on the left and the identity on the right, indexed row first, unlike D4.
  // Reducing the left half to the identity turns the right half into the inverse.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = in.m[c * 4 + r];
      a[r][c + 4] = r == c;
    }
  for (int c = 0; c < 4; ++c) {
    // The largest remaining entry of the column becomes the pivot, which keeps the row multipliers
    // small and avoids a zero pivot whenever the matrix is invertible. A singular input would
    // divide by zero here; the caller first asserts that znM4_invert accepted the matrix.
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[p][k]);
    // Copied out because the loop overwrites a[c][c] when k reaches c, and the later columns still
    // need the old value; f below is copied for the same reason.
    double piv = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= piv;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        double f = a[r][c];
        for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  D4 o;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) o.m[c * 4 + r] = a[r][c + 4];
  return o;
}

double maxAbs(const D4 &a) {
  double m = 0;
  for (double v : a.m) m = std::fmax(m, std::fabs(v));
  return m;
}

// A correctly rounded float operation is off by at most this fraction of a normal result, so the
// bounds below are a number of roundings times U times the term sizes.
constexpr double U = 1.0 / (1 << 24);  // unit roundoff of float

// Source of test matrices and points. The order of the draws is part of each sequence: adding or
// moving one changes every later matrix from the same seed.
class Random {
 public:
  explicit Random(unsigned seed) : g_(seed) {}
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(g_); }
  znVector3 unit() {
    std::normal_distribution<float> n;
    znVector3 v;
    // Three normal deviates give a direction with no preferred axis. Very short vectors are drawn
    // again because their direction would be poorly determined after normalizing.
    do v = {n(g_), n(g_), n(g_)};
    while (znV3_length(&v) < 0.1f);
    znV3_norm(&v);
    return v;
  }
  // Each coordinate is drawn separately, so points fill a cube and may be farther than r from the
  // origin.
  znVector3 point(float r) { return {uniform(-r, r), uniform(-r, r), uniform(-r, r)}; }
  // Rotating about a centre away from the origin gives the matrix a translation as well.
  znMatrix4 rigid() {
    znMatrix4 m;
    znVector3 c = point(10), a = unit();
    znM4_rotate(&m, &c, &a, uniform(-3.14f, 3.14f));
    return m;
  }
  znMatrix4 scaled() {
    znMatrix4 s = m4_identy, r = rigid(), out;
    // The negative z factor mirrors the space, so these matrices have negative determinants. The
    // factors are at least 0.2 in size, so |det| is at least about 0.008, far above the 1e-6 limit
    // of znM4_invert.
    znM4_scale(&s, uniform(0.2f, 5), uniform(0.2f, 5), -uniform(0.2f, 5));
    znM4_concat(&out, &r, &s);
    return out;
  }
  // Perspective projection of a rigid view.
  znMatrix4 projective() {
    float f = 1.0f / tanf(uniform(0.3f, 1.2f)), aspect = uniform(0.5f, 2), n = uniform(0.1f, 1),
          fa = uniform(10, 100);
    // The bottom row (0, 0, -1, 0) makes w equal to -z, so after the divide z = -n maps to -1 and
    // z = -fa to 1. This is the kind whose bottom row is not 0, 0, 0, 1, so it exercises the full
    // 4x4 inverse.
    znMatrix4 p = rows({f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (n + fa) / (n - fa),
                        2 * n * fa / (n - fa), 0, 0, -1, 0});
    znMatrix4 v = rigid(), out;
    znM4_concat(&out, &p, &v);
    return out;
  }
  // The numbering matches the order of kindName and of the tolerances in the inverse test.
  znMatrix4 kind(int k) { return k == 0 ? rigid() : k == 1 ? scaled() : projective(); }

 private:
  std::mt19937 g_;
};

const char *kindName[] = {"rigid", "scaled", "projective"};

}  // namespace

TEST(Matrix4Property, InverseMatchesDoubleReference) {
  Random rnd(11);
  // Relative error bounds per kind (cofactor inversion, conditioning of the
  // kind's matrices).
  const double tol[] = {2e-6, 2e-5, 2e-5};
  for (int k = 0; k < 3; ++k)
    for (int n = 0; n < 300; ++n) {
      znMatrix4 m = rnd.kind(k), inv;
      ASSERT_EQ(znM4_invert(&inv, &m), 1) << kindName[k] << " " << m;
      D4 ref = invD(toD(m));
      double err = 0;
      for (int i = 0; i < 16; ++i) err = std::fmax(err, std::fabs(inv.m[i] - ref.m[i]));
      // The error is taken relative to the largest element of the inverse, since small elements
      // inherit rounding from the large terms they are computed from.
      EXPECT_LE(err / maxAbs(ref), tol[k]) << kindName[k] << " " << m;
      // m^-1 * m is the identity.
      D4 id = mulD(toD(inv), toD(m));
      // Size of the terms that cancel in inv * m. Errors in the inverse are multiplied by it, so a
      // fixed tolerance would not suit all three kinds.
      double scale = maxAbs(mulD(absD(toD(inv)), absD(toD(m))));
      // The indices divisible by 5 (0, 5, 10 and 15) are the diagonal.
      for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(id.m[i], (i % 5 == 0) ? 1.0 : 0.0, 4 * tol[k] * scale)
            << kindName[k] << " " << i;
    }
}

TEST(Matrix4Property, InverseIsTheScaledTransposedAdjoint) {
  // Bit for bit: transpose(adJoint(m)) * (1 / det(m)).
  Random rnd(17);
  for (int n = 0; n < 300; ++n) {
    znMatrix4 m = rnd.kind(n % 3), inv, adj, t, want;
    ASSERT_EQ(znM4_invert(&inv, &m), 1);
    znM4_adJoint(&adj, &m);
    znM4_transpose(&t, &adj);
    // The reciprocal is taken once and then multiplied in; dividing each element by the
    // determinant could round differently and break the bit comparison.
    znM4_mul(&want, &t, 1.0f / znM4_det(&m));
    EXPECT_TRUE(sameBits(&inv, &want, sizeof inv)) << n;
  }
}

TEST(Matrix4Property, ConcatIsAssociativeWithinRounding) {
  Random rnd(12);
  for (int n = 0; n < 300; ++n) {
    // The kinds rotate with n, so each product mixes a rigid, a scaled and a projective matrix: n
    // = 1 gives scaled, projective, rigid.
    znMatrix4 a = rnd.kind(n % 3), b = rnd.kind((n + 1) % 3), c = rnd.kind((n + 2) % 3), ab, bc, l,
              r;
    znM4_concat(&ab, &a, &b);
    znM4_concat(&l, &ab, &c);
    znM4_concat(&bc, &b, &c);
    znM4_concat(&r, &a, &bc);
    D4 ref = mulD(mulD(toD(a), toD(b)), toD(c));
    D4 bound = mulD(mulD(absD(toD(a)), absD(toD(b))), absD(toD(c)));
    for (int i = 0; i < 16; ++i) {
      // A term in a four-term sum is rounded once as a product and in at most three additions,
      // about 4 U. Two products in a row make about 8 U, and 10 leaves some slack. The 1e-30
      // covers elements whose terms are all zero or tiny.
      double e = 10 * U * bound.m[i] + 1e-30;
      EXPECT_LE(std::fabs(l.m[i] - ref.m[i]), e) << n << " " << i;
      EXPECT_LE(std::fabs(r.m[i] - ref.m[i]), e) << n << " " << i;
    }
    // Single products against the reference.
    D4 abRef = mulD(toD(a), toD(b)), abBound = mulD(absD(toD(a)), absD(toD(b)));
    for (int i = 0; i < 16; ++i)
      EXPECT_LE(std::fabs(ab.m[i] - abRef.m[i]), 5 * U * abBound.m[i] + 1e-30);
  }
}

TEST(Matrix4Property, PointTransformsMatchDoubleReference) {
  Random rnd(13);
  for (int n = 0; n < 300; ++n) {
    znMatrix4 m = rnd.kind(n % 3);
    znVector3 p = rnd.point(20), q, d;
    znM4_vec3Mul(&m, &p, &q);
    znM4_lVec3Mul(&m, &p, &d);
    double pv[3] = {p.x, p.y, p.z}, qv[3] = {q.x, q.y, q.z}, dv[3] = {d.x, d.y, d.z};
    for (int r = 0; r < 3; ++r) {
      double s = 0, b = 0;
      for (int k = 0; k < 3; ++k) {
        s += m.m[k * 4 + r] * pv[k];
        b += std::fabs(m.m[k * 4 + r] * pv[k]);
      }
      // Three terms need at most three roundings each, and adding the translation costs one more,
      // hence 4 U here and 5 U for points.
      EXPECT_LE(std::fabs(dv[r] - s), 4 * U * b + 1e-30);
      EXPECT_LE(std::fabs(qv[r] - (s + m.m[12 + r])), 5 * U * (b + std::fabs(m.m[12 + r])) + 1e-30);
    }
    // Through the inverse and back.
    znMatrix4 inv;
    // Projective matrices are left out because znM4_vec3Mul ignores the bottom row and does not
    // divide, so the inverse cannot bring the point back.
    if (n % 3 != 2 && znM4_invert(&inv, &m)) {
      znVector3 back;
      znM4_vec3Mul(&inv, &q, &back);
      EXPECT_TRUE(nearV3(back, p, 1e-3)) << n;
    }
  }
}

TEST(Matrix4Property, RotateMatchesRodrigues) {
  Random rnd(14);
  for (int n = 0; n < 300; ++n) {
    znVector3 a = rnd.unit(), c = rnd.point(10);
    float ang = rnd.uniform(-3.14f, 3.14f);
    znMatrix4 m;
    znM4_rotate(&m, &c, &a, ang);
    double x = a.x, y = a.y, z = a.z, co = std::cos((double)ang), si = std::sin((double)ang),
           t = 1 - co;
    // cos * I + (1 - cos) * a * aT + sin * (cross product matrix of a), indexed as row, column.
    // The formula needs a unit axis.
    double R[3][3] = {{t * x * x + co, t * x * y - z * si, t * x * z + y * si},
                      {t * x * y + z * si, t * y * y + co, t * y * z - x * si},
                      {t * x * z - y * si, t * y * z + x * si, t * z * z + co}};
    double cv[3] = {c.x, c.y, c.z};
    for (int r = 0; r < 3; ++r) {
      // The translation is c - R * c, the one that keeps the centre fixed. Coordinates of up to 10
      // multiply the errors of R, so its tolerance is wider.
      double tr = cv[r];
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.m[k * 4 + r], R[r][k], 4e-7) << n;
        tr -= R[r][k] * cv[k];
      }
      EXPECT_NEAR(m.m[12 + r], tr, 2e-5) << n;
      EXPECT_EQ(m.m[r * 4 + 3], 0.0f);
    }
    EXPECT_EQ(m.m[15], 1.0f);
  }
}

namespace {

// Rz(z) * Ry(y) * Rx(x) built with znM4_rotate and znM4_concat.
znMatrix4 euler(float x, float y, float z) {
  znVector3 o = {0, 0, 0}, ax = {1, 0, 0}, ay = {0, 1, 0}, az = {0, 0, 1};
  znMatrix4 rx, ry, rz, t, m;
  znM4_rotate(&rx, &o, &ax, x);
  znM4_rotate(&ry, &o, &ay, y);
  znM4_rotate(&rz, &o, &az, z);
  // The right operand applies first, so the turn about x comes first, then y, then z. This is the
  // order whose angles znM4_getRotation returns.
  znM4_concat(&t, &ry, &rx);
  znM4_concat(&m, &rz, &t);
  return m;
}

double maxDiff(const znMatrix4 &a, const znMatrix4 &b) {
  double d = 0;
  for (int i = 0; i < 16; ++i) d = std::fmax(d, std::fabs(a.m[i] - b.m[i]));
  return d;
}

}  // namespace

TEST(Matrix4Property, RotationRoundTrips) {
  Random rnd(15);
  for (int n = 0; n < 500; ++n) {
    // The ranges stop short of +-pi/2 for y and +-pi for x and z, so each matrix has one set of
    // angles and they can be compared directly without wrapping.
    float x = rnd.uniform(-3.1f, 3.1f), y = rnd.uniform(-1.56f, 1.56f),
          z = rnd.uniform(-3.1f, 3.1f);
    znMatrix4 m = euler(x, y, z);
    znVector3 a;
    znM4_getRotation(&m, &a);
    // At y = 1.56 the cosine is about 0.011, so rounding in the elements that give x and z is
    // magnified roughly a hundred times; the tolerance allows for that.
    EXPECT_NEAR(a.x, x, 2e-4) << n;
    EXPECT_NEAR(a.y, y, 2e-4) << n;
    EXPECT_NEAR(a.z, z, 2e-4) << n;
    EXPECT_LE(maxDiff(euler(a.x, a.y, a.z), m), 1e-5) << n;
  }
}

TEST(Matrix4Property, GimbalLockRoundTripsAtBothPoles) {
  Random rnd(16);
  for (float pole : {1.5707964f, -1.5707964f})
    for (int n = 0; n < 200; ++n) {
      // |angle| <= 1 keeps cos >= 0.5, where (1 - c) + c is exactly 1 and the
      // pitch sine stays exactly +-1.
      float x = rnd.uniform(-1, 1), z = n % 2 ? rnd.uniform(-1, 1) : 0.0f;
      // Even rounds use z = 0, where x itself must come back; odd rounds also mix in a turn about
      // z.
      znMatrix4 m = euler(x, pole, z);
      znVector3 a;
      znM4_getRotation(&m, &a);
      ASSERT_EQ(a.y, pole);
      EXPECT_EQ(a.z, 0.0f);
      // The roll absorbs the yaw: x - z at +pi/2, x + z at -pi/2.
      EXPECT_NEAR(a.x, pole > 0 ? x - z : x + z, 1e-5) << pole << " " << x << " " << z;
      // The angles differ from the ones put in, yet they must rebuild the same matrix.
      EXPECT_LE(maxDiff(euler(a.x, a.y, a.z), m), 2e-6) << pole << " " << n;
    }
}
