// The filtered preconditioned conjugate-gradient solver.
#include <gtest/gtest.h>

#include "mathcheck.h"
#include "test_sparse_helpers.h"

namespace {

using sp::Dense;

struct Outcome {
  int32_t iterations = -1;
  float delta = -1;
};

// One solver sized for n points with its vectors.
struct Fixture {
  int32_t n;
  znMPCG *cg = znMPCG_ctor(nullptr, 1);
  znSparseMatrix3 *A = znSparseMatrix3_ctor(nullptr, 1);
  znSparseMatrix3 *S = znSparseMatrix3_ctor(nullptr, 1);
  znSparseVector3 *b = znSparseVector3_ctor(nullptr, 1);
  znSparseVector3 *x = znSparseVector3_ctor(nullptr, 1);
  znSparseVector3 *z = znSparseVector3_ctor(nullptr, 1);
  znSparseVector3 *res = znSparseVector3_ctor(nullptr, 1);
  explicit Fixture(int32_t points) : n(points) {
    EXPECT_EQ(ZN_CALL(cg, init, n), 1);
    ZN_CALL(A, init, n);
    ZN_CALL(S, init, n);
    ZN_CALL(S, identity);
    for (auto *v : {b, x, z, res}) ZN_CALL(v, init, n);
  }
  ~Fixture() {
    zn::unRef(cg);
    for (auto *m : {A, S}) zn::unRef(m);
    for (auto *v : {b, x, z, res}) zn::unRef(v);
  }
  Outcome solve(float tol, int32_t factor = 10) {
    Outcome r;
    ZN_CALL(cg, solve, A, b, x, z, res, S, factor, &r.iterations, &r.delta, tol);
    return r;
  }
  void setS(int32_t i, std::initializer_list<float> diag) {
    auto it = diag.begin();
    znMatrix3 d = {it[0], 0, 0, 0, it[1], 0, 0, 0, it[2]};
    ZN_CALL(S, setRowCol, d, i, i);
  }
};

void setDiag(znSparseMatrix3 *m, int32_t i, float a, float b, float c) {
  znMatrix3 d = {a, 0, 0, 0, b, 0, 0, 0, c};
  ZN_CALL(m, setRowCol, d, i, i);
}

std::vector<double> randomVector(int n, uint32_t seed) {
  sp::Rng g(seed);
  std::vector<double> v(n);
  for (double &x : v) x = (double)(float)g.next();
  return v;
}

// The reference with coordinates whose filter diagonal is 0 held at z:
// A_ff x_f = b_f - A_fc z_c.
std::vector<double> eliminated(const Dense &A, const std::vector<double> &b,
                               const std::vector<double> &z, const std::vector<bool> &fixed) {
  std::vector<int> freeIdx;
  for (int i = 0; i < A.n; ++i)
    if (!fixed[i]) freeIdx.push_back(i);
  Dense r((int)freeIdx.size());
  std::vector<double> rb(freeIdx.size());
  for (size_t p = 0; p < freeIdx.size(); ++p) {
    int i = freeIdx[p];
    rb[p] = b[i];
    for (int j = 0; j < A.n; ++j)
      if (fixed[j]) rb[p] -= A(i, j) * z[j];
    for (size_t q = 0; q < freeIdx.size(); ++q) r((int)p, (int)q) = A(i, freeIdx[q]);
  }
  std::vector<double> xf = sp::solve(r, rb), x = z;
  for (size_t p = 0; p < freeIdx.size(); ++p) x[freeIdx[p]] = xf[p];
  return x;
}

}  // namespace

TEST(MPCG, EdgeCases) {
  Fixture f(2);
  ZN_CALL(f.A, identity);
  // b = 0, z = 0: nothing to do.
  Outcome r = f.solve(1e-4f);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(r.delta, 0.0f);
  EXPECT_EQ(sp::maxAbs(sp::toDouble(f.x)), 0.0);
  EXPECT_EQ(sp::maxAbs(sp::toDouble(f.res)), 0.0);

  // A = I: one iteration gives x = b, res = 0, then delta = 0.
  sp::fill(f.b, {1, -2, 3, 0.5, 4, -1});
  r = f.solve(1e-4f);
  EXPECT_EQ(r.iterations, 1);
  EXPECT_EQ(r.delta, 0.0f);
  EXPECT_EQ(sp::toDouble(f.x), sp::toDouble(f.b));
  EXPECT_EQ(sp::maxAbs(sp::toDouble(f.res)), 0.0);

  // factor 0: no iteration, x = z, res = A z - b.
  sp::fill(f.z, {1, 1, 1, 1, 1, 1});
  r = f.solve(1e-4f, 0);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(sp::toDouble(f.x), sp::toDouble(f.z));
  EXPECT_EQ(sp::toDouble(f.res), (std::vector<double>{0, 3, -2, 0.5, -3, 2}));

  // S = 0: everything is constrained; x = z.
  f.setS(0, {0, 0, 0});
  f.setS(1, {0, 0, 0});
  r = f.solve(1e-4f);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(r.delta, 0.0f);
  EXPECT_EQ(sp::toDouble(f.x), sp::toDouble(f.z));
}

// A diagonal A is solved in one step whatever its scale; a zero on a
// diagonal gives that point a zero inverse block.
TEST(MPCG, DiagonalSystems) {
  Fixture f(3);
  setDiag(f.A, 0, 4, 0.25f, 1000);
  setDiag(f.A, 1, 1e-3f, 2, 8);
  setDiag(f.A, 2, 5, 0, 1);
  sp::fill(f.b, {8, 1, 2000, 1e-3, -4, 16, 7, 7, 7});
  f.setS(2, {0, 0, 0});
  Outcome r = f.solve(1e-4f);
  EXPECT_EQ(r.iterations, 1);
  std::vector<double> x = sp::toDouble(f.x);
  std::vector<double> want = {2, 4, 2, 1, -2, 2, 0, 0, 0};
  EXPECT_LT(sp::relErr(x, want), 1e-6);
  EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(f.cg->invprecond, getRowCol, 2, 2), {0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(f.cg->precond, getRowCol, 2, 2), {5, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(f.cg->invprecond, getRowCol, 0, 0), {0.25f, 0, 0, 0, 4, 0, 0, 0, 0.001f}));
  // res is the unfiltered residual: point 2 keeps -b.
  std::vector<double> res = sp::toDouble(f.res);
  EXPECT_EQ(res[6], -7.0);
}

// The stopping test compares quantities in one unit: scaling A and b by a
// power of two changes every quantity exactly and the run not at all.
TEST(MPCG, StoppingDoesNotDependOnTheScale) {
  sp::SpringSystem s = sp::chain(12, 500, 0.05);
  std::vector<double> b = randomVector(36, 3);
  std::vector<std::vector<double>> xs;
  std::vector<int32_t> its;
  for (float scale : {1.0f, 1024.0f, 1.0f / 1024.0f, 1048576.0f}) {
    Fixture f(12);
    s.systemMatrix(f.A, 0.01);
    ZN_CALL(f.A, scale, scale);  // masses and stiffness alike
    std::vector<double> bs = b;
    for (double &v : bs) v *= scale;
    sp::fill(f.b, bs);
    Outcome r = f.solve(1e-3f);
    its.push_back(r.iterations);
    xs.push_back(sp::toDouble(f.x));
  }
  for (size_t k = 1; k < its.size(); ++k) {
    EXPECT_EQ(its[k], its[0]) << "scale " << k;
    EXPECT_EQ(xs[k], xs[0]) << "scale " << k;
  }
  EXPECT_GT(its[0], 1);
}

// Symmetric positive definite systems from springs against a dense solve,
// free and with constrained coordinates held at the guess.
TEST(MPCG, SpringSystemsAgainstDenseSolve) {
  struct Case {
    const char *name;
    sp::SpringSystem sys;
    double h;
  };
  std::vector<Case> cases = {{"chain", sp::chain(10, 800, 0.02), 0.02},
                             {"cloth", sp::cloth(5, 300, 0.01), 0.02}};
  for (Case &c : cases) {
    int n = c.sys.points();
    for (int filtered = 0; filtered < 2; ++filtered) {
      SCOPED_TRACE(std::string(c.name) + (filtered ? " filtered" : " free"));
      Fixture f(n);
      c.sys.systemMatrix(f.A, c.h);
      Dense A = sp::dense(f.A);
      std::vector<double> b = randomVector(3 * n, 11), z(3 * n, 0.0);
      std::vector<bool> fixed(3 * n, false);
      if (filtered) {
        z = randomVector(3 * n, 5);
        f.setS(0, {0, 0, 0});  // pinned
        f.setS(n - 1, {1, 0, 1});  // slides in y = const
        f.setS(n / 2, {0, 1, 1});
        for (int k : {0, 1, 2, 3 * (n - 1) + 1, 3 * (n / 2)}) fixed[k] = true;
      }
      sp::fill(f.b, b);
      sp::fill(f.z, z);
      Outcome r = f.solve(1e-5f, 10);
      std::vector<double> want = eliminated(A, b, z, fixed);
      std::vector<double> x = sp::toDouble(f.x);
      EXPECT_LT(sp::relErr(x, want), 2e-5) << "iterations " << r.iterations;
      EXPECT_LT(r.iterations, (int32_t)std::sqrt(3.0f * n) * 10);
      EXPECT_GT(r.iterations, 3);
      // Held coordinates keep the guess exactly; res = A x - b, computed by
      // the solver from its own x.
      std::vector<double> ax = sp::mul(A, x), res = sp::toDouble(f.res);
      for (int k = 0; k < 3 * n; ++k) {
        if (fixed[k]) {
          EXPECT_EQ(x[k], z[k]);
        } else {
          EXPECT_LT(std::fabs(res[k]), 1e-4 * sp::maxAbs(b));
        }
        EXPECT_NEAR(res[k], ax[k] - b[k], 1e-5 * sp::maxAbs(b));
      }
    }
  }
}

// A projection filter I - p p^T: x - z stays orthogonal to p and solves the
// system on the rest.
TEST(MPCG, ProjectionFilter) {
  sp::SpringSystem s = sp::chain(6, 400, 0.05);
  Fixture f(6);
  s.systemMatrix(f.A, 0.02);
  double p[3] = {0.6, 0.0, 0.8};
  znMatrix3 P;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) P[3 * r + c] = (float)((r == c ? 1.0 : 0.0) - p[r] * p[c]);
  ZN_CALL(f.S, setRowCol, P, 2, 2);
  std::vector<double> b = randomVector(18, 9), z = randomVector(18, 4);
  sp::fill(f.b, b);
  sp::fill(f.z, z);
  f.solve(1e-5f);
  // Reference: (S A S + I - S) y = S (b - A z), x = z + y, S block diagonal.
  Dense A = sp::dense(f.A), Sd(18);
  for (int i = 0; i < 18; ++i) Sd(i, i) = 1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) Sd(6 + r, 6 + c) = P[3 * r + c];
  Dense M(18);
  std::vector<double> rhs(18, 0.0), az = sp::mul(A, z);
  for (int i = 0; i < 18; ++i)
    for (int j = 0; j < 18; ++j) {
      double sas = 0;
      for (int k = 0; k < 18; ++k)
        for (int l = 0; l < 18; ++l) sas += Sd(i, k) * A(k, l) * Sd(l, j);
      M(i, j) = sas + (i == j ? 1.0 : 0.0) - Sd(i, j);
      rhs[i] += Sd(i, j) * (b[j] - az[j]);
    }
  std::vector<double> y = sp::solve(M, rhs), want(18);
  for (int i = 0; i < 18; ++i) want[i] = z[i] + y[i];
  std::vector<double> x = sp::toDouble(f.x);
  EXPECT_LT(sp::relErr(x, want), 2e-5);
  double along = 0;
  for (int c = 0; c < 3; ++c) along += (x[6 + c] - z[6 + c]) * p[c];
  EXPECT_NEAR(along, 0.0, 1e-6);
}

// tol = 0 runs to the limit truncate(sqrt(3 dim)) * factor.
TEST(MPCG, IterationLimit) {
  sp::SpringSystem s = sp::chain(100, 2000, 0.01);
  Fixture f(100);
  s.systemMatrix(f.A, 0.02);
  sp::fill(f.b, randomVector(300, 21));
  Outcome r = f.solve(0.0f, 10);
  EXPECT_EQ(r.iterations, 170);
  r = f.solve(0.0f, 1);
  EXPECT_EQ(r.iterations, 17);
}

// A non-finite step ends the solve before it reaches x (an indefinite A
// with c . q = 0 exactly); a tolerance of 0 ends with a finite solution.
TEST(MPCG, NonFiniteStepStops) {
  Fixture f(2);
  ZN_CALL(f.A, identity);
  znMatrix3 two = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  ZN_CALL(f.A, setRowCol, two, 0, 1);
  ZN_CALL(f.A, setRowCol, two, 1, 0);
  // Per coordinate b^T A b = b0^2 + 4 b0 b1 + b1^2: 1, -2 and 1.
  sp::fill(f.b, {1, 1, 1, 0, -1, 0});
  Outcome r = f.solve(1e-4f);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(r.delta, 4.0f);
  EXPECT_EQ(sp::maxAbs(sp::toDouble(f.x)), 0.0);

  sp::SpringSystem s = sp::chain(10, 800, 0.02);
  Fixture g(10);
  s.systemMatrix(g.A, 0.02);
  std::vector<double> b = randomVector(30, 13);
  sp::fill(g.b, b);
  r = g.solve(0.0f, 1000);
  std::vector<double> x = sp::toDouble(g.x);
  for (double v : x) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LT(sp::relErr(x, sp::solve(sp::dense(g.A), b)), 1e-5);
}

// The solve step by step through the public vector and matrix operations
// (filter, vecMul of P^-1 from its rows): the solver's results are the same
// bit for bit, with a projection filter, zero blocks and a missing block, for
// a point count that fills groups of four and one that does not.
TEST(MPCG, SameBitsAsTheOperations) {
  for (int g : {4, 3}) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << "grid " << g << " variant " << variant);
      sp::SpringSystem sys = sp::cloth(g, 300, 0.01);
      const int32_t n = g * g;
      Fixture f(n);
      sys.systemMatrix(f.A, 0.02);
      znMatrix3 proj = {0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1}, zero = {};
      ZN_CALL(f.S, setRowCol, proj, 5, 5);
      ZN_CALL(f.S, setRowCol, zero, 0, 0);
      if (variant == 1) ZN_CALL(f.S, init, n);  // no diagonal block: every point free
      // An off-diagonal block of P^-1: the solve keeps it (and falls back).
      if (variant == 2) ZN_CALL(f.cg->invprecond, setRowCol, zero, 3, 1);
      std::vector<double> b = randomVector(3 * n, 17), z = randomVector(3 * n, 18);
      b[7] = -0.0;
      sp::fill(f.b, b);
      sp::fill(f.z, z);
      Outcome got = f.solve(1e-4f);

      znSparseMatrix3 *Pinv = f.cg->invprecond;
      auto vec = [] { return znSparseVector3_ctor(nullptr, 1); };
      znSparseVector3 *x = vec(), *r = vec(), *c = vec(), *q = vec(), *s = vec(), *t1 = vec();
      znSparseVector3 *t2 = vec(), *res = vec();
      for (auto *v : {x, r, c, q, s, t1, t2, res}) ZN_CALL(v, init, n);
      ZN_CALL(x, copy, f.z);
      ZN_CALL(f.b, filter, f.S, t1);
      ZN_CALL(Pinv, vecMul, t1, t2);
      float delta0 = ZN_CALL(t1, dot, t2);
      ZN_CALL(f.A, vecMul, x, t1);
      ZN_CALL(t2, sub, f.b, t1);
      ZN_CALL(t2, filter, f.S, r);
      ZN_CALL(Pinv, vecMul, r, t1);
      ZN_CALL(t1, filter, f.S, c);
      float d = ZN_CALL(r, dot, c);
      int32_t it = 0;
      float tol2 = 1e-4f * 1e-4f;
      while (d > tol2 * delta0 && it < 60) {
        ZN_CALL(f.A, vecMul, c, t1);
        ZN_CALL(t1, filter, f.S, q);
        float alpha = d / ZN_CALL(c, dot, q);
        ZN_CALL(x, addScaled, x, c, alpha);
        ZN_CALL(r, subScaled, r, q, alpha);
        ZN_CALL(Pinv, vecMul, r, s);
        float dOld = d;
        d = ZN_CALL(r, dot, s);
        ZN_CALL(t1, addScaled, s, c, d / dOld);
        ZN_CALL(t1, filter, f.S, c);
        ++it;
      }
      ZN_CALL(f.A, vecMul, x, t1);
      ZN_CALL(res, sub, t1, f.b);
      EXPECT_EQ(got.iterations, it);
      EXPECT_TRUE(sameBits(&got.delta, &d, sizeof d));
      EXPECT_TRUE(sameBits(f.x->data, x->data, 3 * n * sizeof(float)));
      EXPECT_TRUE(sameBits(f.res->data, res->data, 3 * n * sizeof(float)));
      EXPECT_GT(it, 3);
      for (auto *v : {x, r, c, q, s, t1, t2, res}) zn::unRef(v);
    }
  }
}

// x may be z and res may be b.
TEST(MPCG, SharedArguments) {
  sp::SpringSystem s = sp::chain(5, 300, 0.05);
  Fixture f(5);
  s.systemMatrix(f.A, 0.02);
  std::vector<double> b = randomVector(15, 2);
  sp::fill(f.b, b);
  f.solve(1e-5f);
  std::vector<double> want = sp::toDouble(f.x);
  int32_t it;
  float delta;
  ZN_CALL(f.cg, solve, f.A, f.b, f.z, f.z, f.b, f.S, 10, &it, &delta, 1e-5f);
  EXPECT_EQ(sp::toDouble(f.z), want);
  EXPECT_LT(sp::maxAbs(sp::toDouble(f.b)), 1e-4 * sp::maxAbs(b));
}

TEST(MPCG, LifecycleAndClone) {
  znMPCG *cg = znMPCG_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(cg, init, 0), 0);
  EXPECT_EQ(cg->resid->size, 0);
  EXPECT_EQ(ZN_CALL(cg, init, 4), 1);
  EXPECT_EQ(cg->dim, 4);
  for (auto *v : {cg->resid, cg->dir, cg->adir, cg->presid, cg->tmp1, cg->tmp2}) EXPECT_EQ(v->size, 4);
  EXPECT_EQ(cg->precond->rowcolsize, 4);
  znMPCG *c = zn::duplicate(cg);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->dim, 4);
  EXPECT_NE(c->resid, cg->resid);
  EXPECT_EQ(c->resid->size, 0);
  EXPECT_EQ(c->precond->rowcolsize, 0);
  zn::unRef(c);
  zn::unRef(cg);
  znBaseClass *byName = znNewFromName("znMPCG");
  ASSERT_NE(byName, nullptr);
  zn::unRef(byName);
}
