// The znM3_ block functions (element (r, c) at index 3c + r).
#include <gtest/gtest.h>

#include "mathcheck.h"

namespace {

// Compares in storage order with exact float equality and stops at the first mismatch, so got must
// hold at least as many floats as want; a count mismatch is not detected.
testing::AssertionResult blockIs(const float *got, std::initializer_list<float> want) {
  int i = 0;
  for (float w : want) {
    if (got[i] != w)
      return testing::AssertionFailure() << "element " << i << " is " << got[i] << ", not " << w;
    ++i;
  }
  return testing::AssertionSuccess();
}

const znMatrix3 SEQ3 = {1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

TEST(Matrix3, Table) {
  znMatrix3 m, o;
  for (float &x : m) x = 5;
  znM3_identy(m);
  EXPECT_TRUE(blockIs(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
  znM3_zero(m);
  EXPECT_TRUE(blockIs(m, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
  float a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  // Index 3i + j holds a[i] * b[j], so a picks the column and b the row: m[1] = 1 * 5.
  znM3_outerProduct(m, a, b);
  EXPECT_TRUE(blockIs(m, {4, 5, 6, 8, 10, 12, 12, 15, 18}));
  znMatrix3 bb = {2, 0, 1, 0, 1, 0, 1, 0, 3};
  // Column 0 of the right operand is (2, 0, 1), so column 0 of the product is 2 * (1, 2, 3) + (7,
  // 8, 9) = (9, 12, 15).
  znM3_concat(o, SEQ3, bb);
  EXPECT_TRUE(blockIs(o, {9, 12, 15, 4, 5, 6, 22, 26, 30}));
  znM3_concat(o, bb, SEQ3);
  EXPECT_TRUE(blockIs(o, {5, 2, 10, 14, 5, 22, 23, 8, 34}));
  znM3_add(o, SEQ3, bb);
  EXPECT_TRUE(blockIs(o, {3, 2, 4, 4, 6, 6, 8, 8, 12}));
  znM3_sub(o, SEQ3, bb);
  EXPECT_TRUE(blockIs(o, {-1, 2, 2, 4, 4, 6, 6, 8, 6}));
  znM3_scale(o, -2);
  EXPECT_TRUE(blockIs(o, {2, -4, -4, -8, -8, -12, -12, -16, -12}));
  znM3_copy(o, SEQ3);
  EXPECT_TRUE(blockIs(o, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  znM3_transpose(m, SEQ3);
  EXPECT_TRUE(blockIs(m, {1, 4, 7, 2, 5, 8, 3, 6, 9}));
  float v[3] = {1, -1, 2}, out[3];
  znM3_vecMul(SEQ3, v, out);
  EXPECT_TRUE(blockIs(out, {11, 13, 15}));
  znM3_vecMul(SEQ3, v, v);  // out may be v
  EXPECT_TRUE(blockIs(v, {11, 13, 15}));
}

TEST(Matrix3, ConcatSumsInOrderFromZero) {
  // Row 0 of a is (1e8, -1e8, 1): only k = 0, 1, 2 in order keeps the 1.
  znMatrix3 a = {1e8f, 0, 0, -1e8f, 1, 0, 1, 0, 1}, ones = {1, 1, 1, 0, 1, 0, 0, 0, 1}, o;
  znM3_concat(o, a, ones);
  // Floats near 1e8 are 8 apart, so adding the 1 to -1e8 first would lose it and give 0.
  EXPECT_EQ(o[0], 1.0f);
  float v[3] = {1, 1, 1}, out[3];
  znM3_vecMul(a, v, out);
  EXPECT_EQ(out[0], 1.0f);
}

TEST(Matrix3, NormScalesTheStrideThreeTriples) {
  znMatrix3 m = {3, 0, 0, 4, 0, 0, 0, 2, 0};
  // The triples are the rows: (m[0], m[3], m[6]) = (3, 4, 0) has length 5 and becomes (0.6, 0.8,
  // 0). A zero row stays zero instead of being divided by its length.
  znM3_norm(m);
  EXPECT_TRUE(blockIs(m, {0.6f, 0, 0, 0.8f, 0, 0, 0, 1, 0}));
  znMatrix3 z = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  znM3_norm(z);
  EXPECT_TRUE(blockIs(z, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
