// Cloth systems A = M - h^2 dF/dx on g x g grids with structural, shear and
// bend springs: assembly, the matrix-vector product, and the time to reach
// a true relative residual |b - A x| / |b| (evaluated in double) with the
// MPCG solver and with Eigen's ConjugateGradient (diagonal preconditioner),
// both in single precision. Each solver's tolerance is calibrated before
// timing so that it stops at the first tolerance on a common grid that
// reaches the target. Eigen runs in its default form (column-major, lower
// triangle) and row-major over the full matrix. On a loaded machine run
// with --benchmark_repetitions and --benchmark_enable_random_interleaving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "znmath/znclassmap.h"

#ifdef ZN_BENCH_EIGEN
#include <Eigen/IterativeLinearSolvers>
#include <Eigen/Sparse>
#endif

namespace {

// Stiffer or lighter cloths put 1e-5 out of single precision's reach.
constexpr double kStep = 0.01;      // h
constexpr double kStiffness = 5e3;  // structural; shear 0.5x, bend 0.1x
constexpr double kMass = 2e-2;      // per point: h^2 k / m = 25 on every grid
constexpr double kSpacing = 0.01;
constexpr int kFactor = 10;  // MPCG iteration factor: never the limit here

// The system in a form neither solver owns: lumped masses, one block per spring and the load, with
// point i at entries 3i to 3i+2 of the vectors. Both assemblers read it, so both solvers face the
// same numbers.
struct Cloth {
  int g = 0, n = 0;
  std::vector<float> mass;
  struct Block {
    int i, j;
    // Stored row by row and symmetric, so one copy serves both (i, j) and (j, i) without a
    // transpose.
    float b[9];  // -h^2 dF_i/dx_i of the spring (dF_i/dx_j is its negation)
  };
  std::vector<Block> blocks;
  std::vector<float> rhs;
};

Cloth makeCloth(int g) {
  Cloth c;
  c.g = g;
  c.n = g * g;
  std::vector<double> x;
  // Points are laid out row by row, so point (r, k) starts at 3 * (r * g + k); the id lambda below
  // must keep the same order. The sine ripple lifts the sheet out of its plane, so springs don't
  // all lie in one.
  double d = kSpacing;
  for (int r = 0; r < g; ++r)
    for (int k = 0; k < g; ++k) x.insert(x.end(), {k * d, r * d, 0.02 * d * std::sin(1.3 * r + 0.7 * k)});
  c.mass.assign(c.n, (float)kMass);
  auto spring = [&](int i, int j, double k) {
    double e[3], l2 = 0;
    for (int a = 0; a < 3; ++a) {
      e[a] = x[3 * j + a] - x[3 * i + a];
      l2 += e[a] * e[a];
    }
    // Each spring is stretched 5% past its rest length. That keeps 1 - rest / l positive, about
    // 0.048, so the part of the block across the spring stays positive and A stays positive
    // definite, as conjugate gradients need.
    double l = std::sqrt(l2), rest = l / 1.05;
    Cloth::Block b{i, j, {}};
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 3; ++s) {
        double uu = e[r] * e[s] / l2, id = r == s ? 1.0 : 0.0;
        // Full stiffness along the spring, only the tension share across it. For a structural
        // spring lying along x, h^2 k is 0.5, giving 0.5 on the x diagonal entry and about 0.024
        // on the other two.
        b.b[3 * r + s] = (float)(kStep * kStep * k * ((1.0 - rest / l) * (id - uu) + uu));
      }
    c.blocks.push_back(b);
  };
  auto id = [g](int r, int k) { return r * g + k; };
  for (int r = 0; r < g; ++r)
    for (int k = 0; k < g; ++k) {
      // Each spring is added once, from its lower-numbered end, and the bounds tests drop those
      // that would leave the grid. For g = 16 this gives 480 structural, 450 shear and 448 bend
      // springs, 1378 blocks in all.
      if (k + 1 < g) spring(id(r, k), id(r, k + 1), kStiffness);
      if (r + 1 < g) spring(id(r, k), id(r + 1, k), kStiffness);
      if (r + 1 < g && k + 1 < g) spring(id(r, k), id(r + 1, k + 1), 0.5 * kStiffness);
      if (r + 1 < g && k > 0) spring(id(r, k), id(r + 1, k - 1), 0.5 * kStiffness);
      if (k + 2 < g) spring(id(r, k), id(r, k + 2), 0.1 * kStiffness);
      if (r + 2 < g) spring(id(r, k), id(r + 2, k), 0.1 * kStiffness);
    }
  // A smooth load plus noise, as a step's right-hand side.
  uint32_t s = 12345;
  for (int i = 0; i < c.n; ++i)
    for (int a = 0; a < 3; ++a) {
      s = s * 1664525u + 1013904223u;
      // The top 24 bits scaled to [-1, 1). The fixed seed and unsigned wraparound make the load
      // identical in every run.
      double noise = (double)(s >> 8) / (double)(1u << 23) - 1.0;
      c.rhs.push_back((float)(kStep * kMass * 10 * (std::sin(0.1 * i + a) + 0.3 * noise)));
    }
  return c;
}

// Builds each grid once and shares it between benchmarks. Entries are never erased and live behind
// pointers, so a returned reference stays valid as other sizes are added; ZnSystem relies on that.
const Cloth &cloth(int g) {
  static std::map<int, std::unique_ptr<Cloth>> cache;
  auto &p = cache[g];
  if (!p) p = std::make_unique<Cloth>(makeCloth(g));
  return *p;
}

// --- Zenthra ---------------------------------------------------------------

void assembleZn(const Cloth &c, znSparseMatrix3 *A) {
  ZN_CALL(A, init, c.n);
  // Masses go on the diagonal first; the springs then accumulate on top of them.
  for (int i = 0; i < c.n; ++i) {
    znMatrix3 m = {c.mass[i], 0, 0, 0, c.mass[i], 0, 0, 0, c.mass[i]};
    ZN_CALL(A, setRowCol, m, i, i);
  }
  // A spring adds its block to both end points' diagonals and subtracts it from the two couplings.
  // The four cancel along each row, so a uniform shift of the cloth meets only the mass.
  for (const Cloth::Block &b : c.blocks) {
    ZN_CALL(A, addElement, b.b, b.i, b.i);
    ZN_CALL(A, addElement, b.b, b.j, b.j);
    ZN_CALL(A, subElement, b.b, b.i, b.j);
    ZN_CALL(A, subElement, b.b, b.j, b.i);
  }
}

// Owns one reference to each of its matrices, vectors and solver, released in the destructor, but
// only borrows the cloth, which must outlive it.
struct ZnSystem {
  znSparseMatrix3 *A = znSparseMatrix3_ctor(nullptr, 1);
  znSparseMatrix3 *S = znSparseMatrix3_ctor(nullptr, 1);
  znSparseVector3 *b = znSparseVector3_ctor(nullptr, 1), *x = znSparseVector3_ctor(nullptr, 1);
  znSparseVector3 *z = znSparseVector3_ctor(nullptr, 1), *res = znSparseVector3_ctor(nullptr, 1);
  znMPCG *cg = znMPCG_ctor(nullptr, 1);
  const Cloth &c;
  explicit ZnSystem(const Cloth &cl) : c(cl) {
    assembleZn(c, A);
    ZN_CALL(S, init, c.n);
    // An identity filter leaves every point free in all three directions, so MPCG solves the same
    // unconstrained system as Eigen.
    ZN_CALL(S, identity);
    for (auto *v : {b, x, z, res}) ZN_CALL(v, init, c.n);
    // Relies on the vector holding three packed floats per point, the layout trueResidual also
    // assumes when it reads x.
    memcpy(b->data, c.rhs.data(), c.rhs.size() * sizeof(float));
    ZN_CALL(cg, init, c.n);
  }
  ~ZnSystem() {
    for (auto *m : {A, S}) zn::unRef(m);
    for (auto *v : {b, x, z, res}) zn::unRef(v);
    zn::unRef(cg);
  }
  // Leaves the solution in x for trueResidual and returns the iteration count. The tolerance is in
  // the solver's own measure, which is why calibrate has to translate a target residual into it.
  int solve(float tol) {
    int32_t it;
    float delta;
    ZN_CALL(cg, solve, A, b, x, z, res, S, kFactor, &it, &delta, tol);
    return it;
  }
  // |b - A x| / |b| in double.
  double trueResidual() {
    const float *xv = static_cast<const float *>(x->data);
    double rr = 0, bb = 0;
    for (int i = 0; i < c.n; ++i) {
      double acc[3] = {0, 0, 0};
      // A null row contributes nothing, leaving the product at zero for that point.
      znMatrix3Array *row = zn::sm3Row(A, i);
      for (int32_t k = 0; row && k < row->size; ++k) {
        const znMatrix3Element &e = zn::sm3Elements(row)[k];
        for (int r = 0; r < 3; ++r)
          for (int s = 0; s < 3; ++s) acc[r] += (double)e.block[3 * r + s] * xv[3 * e.col + s];
      }
      for (int r = 0; r < 3; ++r) {
        // Compares with the cloth's own load, not the vector handed to the solver.
        double bi = c.rhs[3 * i + r], d = bi - acc[r];
        rr += d * d;
        bb += bi * bi;
      }
    }
    return std::sqrt(rr / bb);
  }
};

// The largest tolerance of the grid target * 100 * 0.9^k whose solve
// reaches the target (0 when none above 1e-9 does), found once per case.
float calibrate(const benchmark::State &state, const char *solver,
                const std::function<double(float)> &residualAt, double target) {
  // The library may call a benchmark function several times while choosing its iteration count and
  // for repetitions; the cache keeps the search from running again each time.
  static std::map<std::string, float> found;
  std::string key = std::string(solver) + "/" + std::to_string(state.range(0)) + "/" +
                    std::to_string(state.range(1));
  auto it = found.find(key);
  if (it != found.end()) return it->second;
  // For a target of 1e-4 the trials run 1e-2, 9e-3, 8.1e-3 and so on, each a full solve, about 150
  // at most. Going downwards makes the first success the largest tolerance that works.
  float tol = (float)(target * 100);
  for (; tol > 1e-9f; tol *= 0.9f)
    if (residualAt(tol) <= target) break;
  // A failed search is cached as 0 too, and shows up as 0 in the "tol" counter.
  if (tol <= 1e-9f) tol = 0;
  found[key] = tol;
  return tol;
}

double targetOf(const benchmark::State &state) { return std::pow(10.0, -(double)state.range(1)); }

void BM_Assemble_zn(benchmark::State &state) {
  const Cloth &c = cloth((int)state.range(0));
  znSparseMatrix3 *A = znSparseMatrix3_ctor(nullptr, 1);
  for (auto _ : state) {
    assembleZn(c, A);
    benchmark::ClobberMemory();
  }
  state.counters["blocks"] = A->numelements;
  zn::unRef(A);
}

// The integrator's pattern: zero keeps the structure, blocks accumulate.
void BM_Reassemble_zn(benchmark::State &state) {
  const Cloth &c = cloth((int)state.range(0));
  znSparseMatrix3 *A = znSparseMatrix3_ctor(nullptr, 1);
  assembleZn(c, A);
  for (auto _ : state) {
    ZN_CALL(A, zero);
    for (int i = 0; i < c.n; ++i) {
      znMatrix3 m = {c.mass[i], 0, 0, 0, c.mass[i], 0, 0, 0, c.mass[i]};
      // Added where assembleZn sets it, since zero has just cleared the values.
      ZN_CALL(A, addElement, m, i, i);
    }
    for (const Cloth::Block &b : c.blocks) {
      ZN_CALL(A, addElement, b.b, b.i, b.i);
      ZN_CALL(A, addElement, b.b, b.j, b.j);
      ZN_CALL(A, subElement, b.b, b.i, b.j);
      ZN_CALL(A, subElement, b.b, b.j, b.i);
    }
    benchmark::ClobberMemory();
  }
  zn::unRef(A);
}

void BM_MatVec_zn(benchmark::State &state) {
  ZnSystem s(cloth((int)state.range(0)));
  for (auto _ : state) {
    ZN_CALL(s.A, vecMul, s.b, s.x);
    benchmark::ClobberMemory();
  }
}

void BM_Solve_zn(benchmark::State &state) {
  ZnSystem s(cloth((int)state.range(0)));
  double target = targetOf(state);
  // Calibration runs before the timed loop, so its trial solves cost setup time only.
  float tol = calibrate(state, "zn", [&](float t) { s.solve(t); return s.trueResidual(); }, target);
  int it = 0;
  for (auto _ : state) {
    it = s.solve(tol);
    benchmark::ClobberMemory();
  }
  state.counters["iters"] = it;
  // Measured on the solution of the last timed solve, so the output shows whether the target was
  // really met.
  state.counters["relres"] = s.trueResidual();
  state.counters["tol"] = tol;
}

#ifdef ZN_BENCH_EIGEN

template <int Order>
using EMat = Eigen::SparseMatrix<float, Order, int>;

template <int Order>
void assembleEigen(const Cloth &c, std::vector<Eigen::Triplet<float>> &t, EMat<Order> &A) {
  t.clear();
  // An upper bound that avoids regrowth: masses need 3 triplets per point, not 9. For g = 16 it
  // reserves 51,912 and uses 50,376.
  t.reserve((size_t)9 * (c.n + 4 * c.blocks.size()));
  for (int i = 0; i < c.n; ++i)
    for (int a = 0; a < 3; ++a) t.emplace_back(3 * i + a, 3 * i + a, c.mass[i]);
  for (const Cloth::Block &b : c.blocks)
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 3; ++s) {
        float v = b.b[3 * r + s];
        t.emplace_back(3 * b.i + r, 3 * b.i + s, v);
        t.emplace_back(3 * b.j + r, 3 * b.j + s, v);
        t.emplace_back(3 * b.i + r, 3 * b.j + s, -v);
        t.emplace_back(3 * b.j + r, 3 * b.i + s, -v);
      }
  A.resize(3 * c.n, 3 * c.n);
  // Triplets that share a position are summed, which is how the masses and all springs meeting at
  // a point accumulate on the diagonal.
  A.setFromTriplets(t.begin(), t.end());
}

template <int Order>
struct EigenSystem {
  EMat<Order> A;
  Eigen::VectorXf b, x;
  explicit EigenSystem(const Cloth &c) {
    std::vector<Eigen::Triplet<float>> t;
    assembleEigen<Order>(c, t, A);
    A.makeCompressed();
    // The map only views the cloth's load; the assignment copies it, so nothing here refers to the
    // cloth after construction.
    b = Eigen::Map<const Eigen::VectorXf>(c.rhs.data(), (Eigen::Index)c.rhs.size());
    x = Eigen::VectorXf::Zero(b.size());
  }
  double trueResidual() const {
    Eigen::VectorXd r = b.cast<double>() - A.template cast<double>() * x.cast<double>();
    return r.norm() / b.cast<double>().norm();
  }
};

template <int Order>
void BM_Assemble_eigen(benchmark::State &state) {
  const Cloth &c = cloth((int)state.range(0));
  // Kept outside the loop so that later iterations reuse its capacity and don't time its growth.
  std::vector<Eigen::Triplet<float>> t;
  EMat<Order> A;
  for (auto _ : state) {
    assembleEigen<Order>(c, t, A);
    benchmark::ClobberMemory();
  }
  state.counters["nonzeros"] = (double)A.nonZeros();
}

template <int Order>
void BM_MatVec_eigen(benchmark::State &state) {
  EigenSystem<Order> s(cloth((int)state.range(0)));
  for (auto _ : state) {
    // Without noalias Eigen would evaluate the product into a temporary first; x and b are
    // separate vectors, so writing directly is correct.
    s.x.noalias() = s.A * s.b;
    benchmark::ClobberMemory();
  }
}

// UpLo: Lower (Eigen's default, a self-adjoint product over one triangle)
// or Lower | Upper (the plain product over the full matrix).
template <int Order, int UpLo>
void BM_Solve_eigen(benchmark::State &state) {
  EigenSystem<Order> s(cloth((int)state.range(0)));
  Eigen::ConjugateGradient<EMat<Order>, UpLo, Eigen::DiagonalPreconditioner<float>> cg;
  cg.setMaxIterations(100000);
  // Builds the diagonal preconditioner once, untimed. The solver keeps referring to s.A, so the
  // matrix must stay unchanged and outlive it.
  cg.compute(s.A);
  auto run = [&](float tol) {
    cg.setTolerance(tol);
    s.x = cg.solve(s.b);
    return s.trueResidual();
  };
  float tol = calibrate(state, UpLo == Eigen::Lower ? "eigen-lower" : "eigen-full", run,
                        targetOf(state));
  // Needed even after calibration: on a cache hit run was never called, and this fresh solver
  // still has its default tolerance.
  cg.setTolerance(tol);
  for (auto _ : state) {
    // Eigen's solve starts from a zero guess, so the previous answer in x doesn't shorten the next
    // iteration.
    s.x = cg.solve(s.b);
    benchmark::ClobberMemory();
  }
  state.counters["iters"] = (double)cg.iterations();
  state.counters["relres"] = s.trueResidual();
  state.counters["tol"] = tol;
}

#endif

void grids(benchmark::internal::Benchmark *b) {
  for (int g : {16, 32, 64, 128}) b->Arg(g);
  b->Unit(benchmark::kMicrosecond);
}

void gridsAndTargets(benchmark::internal::Benchmark *b) {
  // The first argument is the grid side and the second the negated exponent of the target, read by
  // targetOf; 4 means 1e-4. The product gives twelve cases per solver.
  b->ArgsProduct({{16, 32, 64, 128}, {3, 4, 5}})->ArgNames({"g", "res1e-"});
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Assemble_zn)->Apply(grids);
BENCHMARK(BM_Reassemble_zn)->Apply(grids);
BENCHMARK(BM_MatVec_zn)->Apply(grids);
BENCHMARK(BM_Solve_zn)->Apply(gridsAndTargets);
#ifdef ZN_BENCH_EIGEN
BENCHMARK(BM_Assemble_eigen<Eigen::ColMajor>)->Apply(grids);
BENCHMARK(BM_Assemble_eigen<Eigen::RowMajor>)->Apply(grids);
BENCHMARK(BM_MatVec_eigen<Eigen::ColMajor>)->Apply(grids);
BENCHMARK(BM_MatVec_eigen<Eigen::RowMajor>)->Apply(grids);
BENCHMARK(BM_Solve_eigen<Eigen::ColMajor, Eigen::Lower>)->Apply(gridsAndTargets);
BENCHMARK(BM_Solve_eigen<Eigen::RowMajor, Eigen::Lower | Eigen::Upper>)->Apply(gridsAndTargets);
#endif
