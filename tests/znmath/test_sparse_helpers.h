// Dense double-precision references and spring systems for the sparse,
// solver and integrator tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "znmath/znclassmap.h"

namespace sp {

// A dense matrix in double, row by row.
struct Dense {
  int n = 0;
  std::vector<double> a;
  explicit Dense(int size = 0) : n(size), a((size_t)size * size, 0.0) {}
  double &operator()(int r, int c) { return a[(size_t)r * n + c]; }
  double operator()(int r, int c) const { return a[(size_t)r * n + c]; }
};

// The 3n x 3n matrix that vecMul applies: element (r, c) of a block at 3r + c.
inline Dense dense(znSparseMatrix3 *m) {
  Dense d(3 * m->rowcolsize);
  for (int32_t i = 0; i < m->rowcolsize; ++i) {
    znMatrix3Array *row = zn::sm3Row(m, i);
    if (!row) continue;
    for (int32_t k = 0; k < row->size; ++k) {
      const znMatrix3Element &e = zn::sm3Elements(row)[k];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) d(3 * i + r, 3 * e.col + c) += e.block[3 * r + c];
    }
  }
  return d;
}

inline testing::AssertionResult floatsEqImpl(const float *f, std::initializer_list<float> want) {
  if (!f) return testing::AssertionFailure() << "no block";
  int i = 0;
  for (float w : want) {
    if (!(f[i] == w)) return testing::AssertionFailure() << "float " << i << " is " << f[i] << ", not " << w;
    ++i;
  }
  return testing::AssertionSuccess();
}

inline std::vector<double> mul(const Dense &d, const std::vector<double> &v) {
  std::vector<double> out(d.n, 0.0);
  for (int r = 0; r < d.n; ++r)
    for (int c = 0; c < d.n; ++c) out[r] += d(r, c) * v[c];
  return out;
}

// Gaussian elimination with partial pivoting.
inline std::vector<double> solve(Dense m, std::vector<double> b) {
  int n = m.n;
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int r = k + 1; r < n; ++r)
      if (std::fabs(m(r, k)) > std::fabs(m(p, k))) p = r;
    if (p != k) {
      for (int c = 0; c < n; ++c) std::swap(m(k, c), m(p, c));
      std::swap(b[k], b[p]);
    }
    for (int r = k + 1; r < n; ++r) {
      double f = m(r, k) / m(k, k);
      if (f == 0.0) continue;
      for (int c = k; c < n; ++c) m(r, c) -= f * m(k, c);
      b[r] -= f * b[k];
    }
  }
  std::vector<double> x(n);
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int c = r + 1; c < n; ++c) s -= m(r, c) * x[c];
    x[r] = s / m(r, r);
  }
  return x;
}

inline std::vector<double> toDouble(znSparseVector3 *v) {
  const float *f = static_cast<const float *>(v->data);
  return std::vector<double>(f, f + 3 * v->size);
}

inline void fill(znSparseVector3 *v, const std::vector<double> &x) {
  ASSERT_EQ((size_t)(3 * v->size), x.size());
  float *f = static_cast<float *>(v->data);
  for (size_t i = 0; i < x.size(); ++i) f[i] = (float)x[i];
}

inline double maxAbs(const std::vector<double> &v) {
  double m = 0;
  for (double x : v) m = std::fmax(m, std::fabs(x));
  return m;
}

// max |got - want| / max |want|.
inline double relErr(const std::vector<double> &got, const std::vector<double> &want) {
  double d = 0;
  for (size_t i = 0; i < got.size(); ++i) d = std::fmax(d, std::fabs(got[i] - want[i]));
  double s = maxAbs(want);
  return s > 0 ? d / s : d;
}

// A small deterministic generator.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed) {}
  double next() {  // in [-1, 1)
    s = s * 1664525u + 1013904223u;
    return (double)(s >> 8) / (double)(1u << 23) - 1.0;
  }
};

struct Spring {
  int i, j;
  double k, rest, damp;
};

// Particles joined by springs, for assembling A = M - h dF/dv - h^2 dF/dx.
struct SpringSystem {
  std::vector<double> x, v, m;
  std::vector<Spring> springs;
  int points() const { return (int)m.size(); }

  // Force on i (and minus it on j) and the block dF_i/dx_i (dF_i/dx_j is its
  // negation): -k [(1 - L/l)(I - u u^T) + u u^T].
  void spring(const Spring &s, double f[3], double K[9], double D[9]) const {
    double d[3], l2 = 0;
    for (int c = 0; c < 3; ++c) {
      d[c] = x[3 * s.j + c] - x[3 * s.i + c];
      l2 += d[c] * d[c];
    }
    double l = std::sqrt(l2), u[3];
    for (int c = 0; c < 3; ++c) u[c] = d[c] / l;
    double rv = 0;
    for (int c = 0; c < 3; ++c) rv += (v[3 * s.j + c] - v[3 * s.i + c]) * u[c];
    for (int c = 0; c < 3; ++c) f[c] = s.k * (l - s.rest) * u[c] + s.damp * rv * u[c];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        double uu = u[r] * u[c], id = r == c ? 1.0 : 0.0;
        K[3 * r + c] = -s.k * ((1.0 - s.rest / l) * (id - uu) + uu);
        D[3 * r + c] = -s.damp * uu;
      }
  }

  void forces(std::vector<double> &F) const {
    F.assign(x.size(), 0.0);
    for (const Spring &s : springs) {
      double f[3], K[9], D[9];
      spring(s, f, K, D);
      for (int c = 0; c < 3; ++c) {
        F[3 * s.i + c] += f[c];
        F[3 * s.j + c] -= f[c];
      }
    }
  }

  // Adds the spring blocks of dF/dx and dF/dv into sparse matrices (either
  // may be none).
  void jacobians(znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv) const {
    for (const Spring &s : springs) {
      double f[3], K[9], D[9];
      spring(s, f, K, D);
      float Kf[9], Df[9];
      for (int k = 0; k < 9; ++k) {
        Kf[k] = (float)K[k];
        Df[k] = (float)D[k];
      }
      if (dfdx) {
        ZN_CALL(dfdx, addElement, Kf, s.i, s.i);
        ZN_CALL(dfdx, addElement, Kf, s.j, s.j);
        ZN_CALL(dfdx, subElement, Kf, s.i, s.j);
        ZN_CALL(dfdx, subElement, Kf, s.j, s.i);
      }
      if (dfdv) {
        ZN_CALL(dfdv, addElement, Df, s.i, s.i);
        ZN_CALL(dfdv, addElement, Df, s.j, s.j);
        ZN_CALL(dfdv, subElement, Df, s.i, s.j);
        ZN_CALL(dfdv, subElement, Df, s.j, s.i);
      }
    }
  }

  // A = M - h^2 dF/dx (no damping term) as a sparse matrix.
  void systemMatrix(znSparseMatrix3 *A, double h) const {
    ZN_CALL(A, init, points());
    for (int i = 0; i < points(); ++i) {
      float M[9] = {(float)m[i], 0, 0, 0, (float)m[i], 0, 0, 0, (float)m[i]};
      ZN_CALL(A, setRowCol, M, i, i);
    }
    for (const Spring &s : springs) {
      double f[3], K[9], D[9];
      spring(s, f, K, D);
      float Kf[9];
      for (int k = 0; k < 9; ++k) Kf[k] = (float)(-h * h * K[k]);
      ZN_CALL(A, addElement, Kf, s.i, s.i);
      ZN_CALL(A, addElement, Kf, s.j, s.j);
      ZN_CALL(A, subElement, Kf, s.i, s.j);
      ZN_CALL(A, subElement, Kf, s.j, s.i);
    }
  }
};

// A chain of n points along a bent line, every spring stretched by 10%.
inline SpringSystem chain(int n, double k, double mass) {
  SpringSystem s;
  Rng g(7);
  for (int i = 0; i < n; ++i) {
    s.x.insert(s.x.end(), {0.1 * i, 0.02 * g.next(), 0.03 * std::sin(0.7 * i)});
    s.m.push_back(mass * (1.0 + 0.5 * g.next()));
  }
  s.v.assign(s.x.size(), 0.0);
  for (int i = 0; i + 1 < n; ++i) s.springs.push_back({i, i + 1, k, 0.0, 0.0});
  for (Spring &sp : s.springs) {
    double l2 = 0;
    for (int c = 0; c < 3; ++c) {
      double d = s.x[3 * sp.j + c] - s.x[3 * sp.i + c];
      l2 += d * d;
    }
    sp.rest = std::sqrt(l2) / 1.1;
  }
  return s;
}

// A g x g cloth patch with structural, shear and bend springs, slightly
// stretched and wrinkled out of its plane.
inline SpringSystem cloth(int g, double k, double mass) {
  SpringSystem s;
  double dx = 1.0 / (g - 1);
  for (int r = 0; r < g; ++r)
    for (int c = 0; c < g; ++c) {
      s.x.insert(s.x.end(), {c * dx, r * dx, 0.01 * std::sin(3.0 * r + 2.0 * c)});
      s.m.push_back(mass);
    }
  s.v.assign(s.x.size(), 0.0);
  auto id = [g](int r, int c) { return r * g + c; };
  auto add = [&](int a, int b, double kk) {
    double l2 = 0;
    for (int c = 0; c < 3; ++c) {
      double d = s.x[3 * b + c] - s.x[3 * a + c];
      l2 += d * d;
    }
    s.springs.push_back({a, b, kk, std::sqrt(l2) / 1.05, 0.0});
  };
  for (int r = 0; r < g; ++r)
    for (int c = 0; c < g; ++c) {
      if (c + 1 < g) add(id(r, c), id(r, c + 1), k);
      if (r + 1 < g) add(id(r, c), id(r + 1, c), k);
      if (r + 1 < g && c + 1 < g) add(id(r, c), id(r + 1, c + 1), 0.5 * k);
      if (r + 1 < g && c > 0) add(id(r, c), id(r + 1, c - 1), 0.5 * k);
      if (c + 2 < g) add(id(r, c), id(r, c + 2), 0.1 * k);
      if (r + 2 < g) add(id(r, c), id(r + 2, c), 0.1 * k);
    }
  return s;
}

}  // namespace sp
