// Comparison helpers for the math tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "znmath/znmath.h"

// Gives the math tests printing, comparison and construction of vectors and matrices. The stream
// operators let a failed check show its values, and nearV3 uses them in its message. Matrices are
// printed and built row by row, although their storage runs by columns.
inline std::ostream &operator<<(std::ostream &os, const znVector3 &v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Compares as floats do, so -0 equals 0; sameBits tells them apart.
inline bool operator==(const znVector3 &a, const znVector3 &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool sameBits(const void *a, const void *b, size_t n) { return memcmp(a, b, n) == 0; }

inline testing::AssertionResult nearV3(const znVector3 &got, const znVector3 &want, double tol) {
  double d = std::fmax(std::fabs(got.x - want.x),
                       std::fmax(std::fabs(got.y - want.y), std::fabs(got.z - want.z)));
  if (d <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << got << " differs from " << want << " by " << d;
}

inline std::ostream &operator<<(std::ostream &os, const znMatrix4 &m) {
  os << "[";
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) os << (c ? " " : "") << m.m[c * 4 + r];
    if (r < 3) os << "; ";
  }
  return os << "]";
}

inline bool operator==(const znMatrix4 &a, const znMatrix4 &b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

// A matrix from sixteen values in row order, without going through znM4_set.
inline znMatrix4 rows(std::initializer_list<float> v) {
  znMatrix4 m{};
  int i = 0;
  for (float x : v) {
    // Value i belongs to row i / 4 and column i % 4: value 6 is row 1, column 2 and lands in m[9].
    m.m[(i % 4) * 4 + i / 4] = x;
    ++i;
  }
  return m;
}
