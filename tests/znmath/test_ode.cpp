// The explicit integrators and the implicit (linearised backward-Euler) one.
#include <gtest/gtest.h>

#include <functional>

#include "test_sparse_helpers.h"

namespace {

// The simulated system the callbacks reach (they take no context).
struct System {
  // Both x and v hold three floats per point and m holds one, so m alone gives the point count. F
  // is sized to match x on each computeForce call.
  std::vector<float> x, v, m, F;
  // Forces from the state; Jacobians and constraints when asked.
  std::function<void(System &)> force;
  // Runs after force in the same computeForce call and may write the Jacobians, z, y and S in
  // place. A callback that is also used with the explicit integrators must cope with a null dfdx,
  // as the one in StiffSpring does.
  std::function<void(znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *z, float *y,
                     znSparseMatrix3 *S)>
      extra;
  // Each callback appends its own name here, initMass included, so a test that checks the order of
  // a step clears the list after init.
  std::vector<std::string> calls;
  // The t argument of each computeForce call, in call order.
  std::vector<float> times;
  int massCalls = 0;
  // Returned by the mass callbacks; setting it to 0 makes an init fail after the masses have been
  // written.
  int massResult = 1;
  int points() const { return (int)m.size(); }
};
// Shared by all the tests below, so each one calls reset before it steps. Some stored lambdas
// capture test locals by reference and must not be called once that test has returned.
System G;

// Writes one diagonal block per point, its mass on all three axes. These are plain masses; taking
// reciprocals is left to the integrator's init.
int initMass(znSparseMatrix3 *M) {
  G.calls.push_back("initMass");
  G.massCalls++;
  for (int i = 0; i < G.points(); ++i) {
    znMatrix3 d = {G.m[i], 0, 0, 0, G.m[i], 0, 0, 0, G.m[i]};
    ZN_CALL(M, setRowCol, d, i, i);
  }
  return G.massResult;
}

// F is cleared first, so a force callback needs to write only the components it acts on. Running
// force before extra lets extra rely on whatever force has just updated, as the spring pair test
// does.
void computeForce(znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *z, float *y,
                  znSparseMatrix3 *S, float t) {
  G.calls.push_back("computeForce");
  G.times.push_back(t);
  G.F.assign(G.x.size(), 0.0f);
  if (G.force) G.force(G);
  if (G.extra) G.extra(dfdx, dfdv, z, y, S);
}

// Hands over the forces left by the last computeForce, so it is meaningful only after one. They
// are forces and not accelerations: the division by mass happens in the integrator.
void getDeriv(float *F) {
  G.calls.push_back("getDeriv");
  std::copy(G.F.begin(), G.F.end(), F);
}

// The lengths come from G, so both buffers must have room for three floats per point.
void getState(float *x, float *v) {
  G.calls.push_back("getState");
  std::copy(G.x.begin(), G.x.end(), x);
  std::copy(G.v.begin(), G.v.end(), v);
}

void setState(const float *x, const float *v) {
  G.calls.push_back("setState");
  std::copy(x, x + G.x.size(), G.x.begin());
  std::copy(v, v + G.v.size(), G.v.begin());
}

// Assigning a fresh System also drops the force and extra callbacks, empties the logs and puts
// massResult back to 1. Tests therefore set their callbacks after this call.
void reset(std::vector<float> x, std::vector<float> v, std::vector<float> m) {
  G = System();
  G.x = std::move(x);
  G.v = std::move(v);
  G.m = std::move(m);
}

// Passes on the result of solve: 1 from the explicit integrators, the iteration count from the
// implicit one.
int step(znOde *o, float h) { return ZN_CALL(o, solve, h, computeForce, getDeriv, getState, setState); }

const char *const EXPLICIT[] = {"znEulerOde", "znVerletOde", "znRK2Ode", "znRK4Ode"};

// The cast is not checked at run time, so the name must belong to a class derived from znOde. An
// unknown name records a failure and still returns null, because EXPECT does not stop the test.
znOde *make(const char *name) {
  znBaseClass *o = znNewFromName(name);
  EXPECT_NE(o, nullptr) << name;
  return static_cast<znOde *>(o);
}

// x'' = -25 x on three independent coordinates.
void harmonic(System &s) {
  // k / 3 is the point that owns coordinate k. Multiplying by its mass cancels the later division,
  // so the angular frequency is 5 for any mass.
  for (size_t k = 0; k < s.x.size(); ++k) s.F[k] = -25.0f * s.m[k / 3] * s.x[k];
}

// The global error after integrating to t = 1, in phase-space norm.
double oscillatorError(const char *name, float h) {
  const double x0[3] = {1, 0.5, -0.3}, v0[3] = {0, 1, 0.2};
  reset({1, 0.5f, -0.3f}, {0, 1, 0.2f}, {1});
  G.force = harmonic;
  znOde *o = make(name);
  ZN_CALL(o, init, 1, initMass);
  // Rounding matters here: 0.05f is slightly above 0.05, so 1 / h is just under 20 and truncation
  // would run 19 steps.
  int steps = (int)std::lround(1.0 / h);
  for (int i = 0; i < steps; ++i) step(o, h);
  zn::unRef(o);
  // The end time is rebuilt from the float h actually used, so its rounding is not counted as
  // integration error.
  double t = steps * (double)h, e = 0;
  for (int c = 0; c < 3; ++c) {
    double xe = x0[c] * std::cos(5 * t) + v0[c] / 5 * std::sin(5 * t);
    double ve = -5 * x0[c] * std::sin(5 * t) + v0[c] * std::cos(5 * t);
    // Dividing the velocity error by the frequency 5 puts it in the unit of the position error
    // before the two are summed.
    e += std::pow(G.x[c] - xe, 2) + std::pow((G.v[c] - ve) / 5, 2);
  }
  return std::sqrt(e);
}

}  // namespace

TEST(Ode, NamesAndClasses) {
  struct {
    const char *cls, *name;
    int adaptive;
  } table[] = {{"znOde", "Unknow znOde", 1},
               {"znEulerOde", "Forward Euler (Explicit)", 1},
               {"znVerletOde", "Velocity Verlet (Explicit)", 1},
               {"znRK2Ode", "RK2 Euler (Explicit)", 1},
               {"znRK4Ode", "RK4 Euler (Explicit)", 1},
               {"znImplicitOde", "Backward Euler (Implicit)", 0}};
  for (auto &row : table) {
    znOde *o = make(row.cls);
    ASSERT_NE(o, nullptr);
    // The names are compared literally, so any change to a returned string has to be repeated in
    // the table.
    EXPECT_STREQ(ZN_CALL(o, getName), row.name);
    EXPECT_EQ(ZN_CALL(o, allowAdaptive), row.adaptive);
    // A dim of -1 marks a solver that has not been initialised.
    EXPECT_EQ(o->dim, -1);
    EXPECT_EQ(o->tol, 0.0001f);
    EXPECT_EQ(o->factor, 10);
    EXPECT_EQ(o->iters, 0);
    EXPECT_EQ(o->delta, 0.0f);
    zn::unRef(o);
  }
  znOde *v = make("znVerletOde");
  // Verlet derives from the Euler class and RK4 from the RK2 class, so each also inherits its
  // parent's work vectors.
  EXPECT_TRUE(zn::isA(v, "znEulerOde"));
  zn::unRef(v);
  znOde *r = make("znRK4Ode");
  EXPECT_TRUE(zn::isA(r, "znRK2Ode"));
  zn::unRef(r);
}

TEST(Ode, InitSizesAndTakesReciprocals) {
  reset({0, 0, 0}, {0, 0, 0}, {1});
  znRK4Ode *o = znRK4Ode_ctor(nullptr, 1);
  // A size of 0 is refused before the mass callback runs, and dim keeps its unset value.
  EXPECT_EQ(ZN_CALL(o, init, 0, initMass), 0);
  EXPECT_EQ(G.massCalls, 0);
  EXPECT_EQ(o->dim, -1);

  // initMass stores diag(2, 4, 0): the explicit integrators hold its reciprocal.
  G.extra = nullptr;
  // Captures nothing, so it converts to the plain function pointer that init takes. It fills block
  // (0, 0) only, whatever the size.
  auto massBlock = [](znSparseMatrix3 *M) -> int {
    G.massCalls++;
    znMatrix3 d = {2, 0, 0, 0, 4, 0, 0, 0, 0};
    ZN_CALL(M, setRowCol, d, 0, 0);
    return G.massResult;
  };
  EXPECT_EQ(ZN_CALL(o, init, 2, massBlock), 1);
  EXPECT_EQ(o->dim, 2);
  // 2 becomes 0.5 and 4 becomes 0.25, while the zero stays zero instead of turning into infinity.
  EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(o->mass, getRowCol, 0, 0), {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0}));
  for (auto *v : {o->force, o->pos, o->vel, o->dvguess, o->poscorr, o->accel, o->k1x, o->k2v,
                  o->tmpx, o->tmpv, o->k3x, o->k4v})
    EXPECT_EQ(v->size, 2);
  EXPECT_EQ(o->constraint->rowcolsize, 2);

  // Same n: initMass again, nothing resized.
  void *storage = o->force->data;
  EXPECT_EQ(ZN_CALL(o, init, 2, massBlock), 1);
  EXPECT_EQ(G.massCalls, 2);
  // An unchanged data pointer shows that the second init kept the existing storage.
  EXPECT_EQ(o->force->data, storage);
  EXPECT_EQ(o->mass->rowcolsize, 2);

  // Another n resizes everything.
  EXPECT_EQ(ZN_CALL(o, init, 3, massBlock), 1);
  for (auto *v : {o->force, o->accel, o->k1x, o->k4v}) EXPECT_EQ(v->size, 3);
  EXPECT_EQ(o->mass->rowcolsize, 3);

  // A failing initMass: 0, no reciprocal, the subclasses' vectors unsized.
  znEulerOde *e = znEulerOde_ctor(nullptr, 1);
  // The callback still writes its block before it returns 0, which is why the raw 2, 4, 0 can be
  // read back below.
  G.massResult = 0;
  EXPECT_EQ(ZN_CALL(e, init, 1, massBlock), 0);
  EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(e->mass, getRowCol, 0, 0), {2, 0, 0, 0, 4, 0, 0, 0, 0}));
  // The base class sizes its own vectors before calling the mass callback, and the subclass sizes
  // accel only after that succeeds. Hence force has size 1 here and accel still 0.
  EXPECT_EQ(e->accel->size, 0);
  EXPECT_EQ(e->force->size, 1);
  zn::unRef(e);
  zn::unRef(o);
}

TEST(Ode, ConstantForceOnePoint) {
  auto gravity = [](System &s) { s.F[1] = -9.8f; };
  reset({0, 0, 0}, {0, 0, 0}, {2});
  G.force = gravity;
  znOde *e = make("znEulerOde");
  ZN_CALL(e, init, 1, initMass);
  EXPECT_EQ(step(e, 0.1f), 1);
  // The acceleration is -9.8 / 2 = -4.9, so one step of 0.1 gives a velocity of -0.49.
  EXPECT_FLOAT_EQ(G.v[1], -0.49f);
  // Euler moves the point with the velocity it has just updated: 0.1 * -0.49 = -0.049. With the
  // old velocity the point would not have moved.
  EXPECT_FLOAT_EQ(G.x[1], -0.049f);
  EXPECT_EQ(G.x[0], 0.0f);
  zn::unRef(e);

  reset({0, 0, 0}, {0, 0, 0}, {2});
  G.force = gravity;
  znOde *v = make("znVerletOde");
  ZN_CALL(v, init, 1, initMass);
  EXPECT_EQ(step(v, 0.1f), 1);
  // Verlet starts from the old velocity, 0, and adds half the acceleration term: 0.5 * -4.9 * 0.01
  // = -0.0245.
  EXPECT_FLOAT_EQ(G.x[1], -0.0245f);
  EXPECT_FLOAT_EQ(G.v[1], -0.49f);
  zn::unRef(v);
}

// RK2, RK4 and Verlet integrate a constant force exactly: with dyadic
// values every operation of RK2 and Verlet is exact; RK4's weights are
// single-precision thirds and sixths.
TEST(Ode, ConstantForceIsIntegratedExactly) {
  for (const char *name : {"znVerletOde", "znRK2Ode", "znRK4Ode"}) {
    SCOPED_TRACE(name);
    reset({0.5f, 0, 0}, {1, -2, 0.25f}, {0.5f});
    G.force = [](System &s) {
      s.F[0] = -4;
      s.F[1] = 2;
      s.F[2] = 0;
    };
    znOde *o = make(name);
    ZN_CALL(o, init, 1, initMass);
    // Eight steps of 1/8 end at t = 1. With mass 0.5 the accelerations are -8, 4 and 0, so the
    // first coordinate should reach 0.5 + 1 - 4 = -2.5 with velocity 1 - 8 = -7.
    const float h = 0.125f;
    for (int i = 0; i < 8; ++i) step(o, h);
    double t = 1.0, a[3] = {-8, 4, 0}, x0[3] = {0.5, 0, 0}, v0[3] = {1, -2, 0.25};
    for (int c = 0; c < 3; ++c) {
      double xe = x0[c] + v0[c] * t + 0.5 * a[c] * t * t, ve = v0[c] + a[c] * t;
      if (std::string(name) == "znRK4Ode") {
        EXPECT_NEAR(G.x[c], xe, 1e-6);
        EXPECT_NEAR(G.v[c], ve, 1e-6);
      } else {
        EXPECT_EQ(G.x[c], (float)xe);
        EXPECT_EQ(G.v[c], (float)ve);
      }
    }
    zn::unRef(o);
  }
}

// Error ratios per halving of h on x'' = -25 x: 2 for Euler, 4 for Verlet
// and RK2, 16 for RK4.
TEST(Ode, ConvergenceOrder) {
  // RK4 starts from a larger step because its error shrinks about 16 times per halving. Going from
  // 0.05 down to 0.0125 would bring it close to float rounding, and the ratio would stop showing
  // the order.
  struct {
    const char *name;
    float h0;
    double lo, hi;
  } table[] = {{"znEulerOde", 0.05f, 1.8, 2.2},
               {"znVerletOde", 0.05f, 3.6, 4.4},
               {"znRK2Ode", 0.05f, 3.6, 4.4},
               {"znRK4Ode", 0.2f, 13.0, 19.0}};
  for (auto &row : table) {
    double e[3];
    // Three step sizes, for example 0.05, 0.025 and 0.0125, give the two ratios checked below.
    for (int k = 0; k < 3; ++k) e[k] = oscillatorError(row.name, row.h0 / (float)(1 << k));
    for (int k = 0; k < 2; ++k) {
      double ratio = e[k] / e[k + 1];
      EXPECT_GT(ratio, row.lo) << row.name << " h = " << row.h0 / (1 << k) << " errors " << e[k]
                               << ", " << e[k + 1];
      EXPECT_LT(ratio, row.hi) << row.name << " h = " << row.h0 / (1 << k);
    }
  }
}

TEST(Ode, CallbackOrderAndStageTimes) {
  // The times are the values passed as t for a step of 0.5: the first evaluation gets the full 0.5
  // and the RK midpoint stages 0.25. Verlet evaluates the forces again after storing the new
  // positions, then stores the state a second time for the velocities.
  struct {
    const char *name;
    std::vector<std::string> calls;
    std::vector<float> times;
  } table[] = {
      {"znEulerOde", {"computeForce", "getDeriv", "getState", "setState"}, {0.5f}},
      {"znVerletOde",
       {"computeForce", "getDeriv", "getState", "setState", "computeForce", "getDeriv", "setState"},
       {0.5f, 0.5f}},
      {"znRK2Ode",
       {"getState", "computeForce", "getDeriv", "getState", "setState", "computeForce", "getDeriv",
        "getState", "setState"},
       {0.5f, 0.25f}},
      {"znRK4Ode",
       {"getState", "computeForce", "getDeriv", "getState", "setState", "computeForce", "getDeriv",
        "getState", "setState", "computeForce", "getDeriv", "getState", "setState", "computeForce",
        "getDeriv", "getState", "setState"},
       {0.5f, 0.25f, 0.25f, 0.5f}},
      {"znImplicitOde", {"computeForce", "getState", "getDeriv", "setState"}, {0.5f}},
  };
  for (auto &row : table) {
    reset({1, 2, 3}, {0, 0, 0}, {1});
    znOde *o = make(row.name);
    ZN_CALL(o, init, 1, initMass);
    // Drops the initMass entry logged by init, so only the step itself is compared.
    G.calls.clear();
    step(o, 0.5f);
    EXPECT_EQ(G.calls, row.calls) << row.name;
    EXPECT_EQ(G.times, row.times) << row.name;
    zn::unRef(o);
  }
}

// Every step starts from a reset: S identity (off-diagonal blocks kept), z
// and y zero, iters and delta 0.
TEST(Ode, ResetBeforeEveryStep) {
  reset({0, 0, 0}, {0, 0, 0}, {1});
  znOde *o = make("znEulerOde");
  ZN_CALL(o, init, 1, initMass);
  int seen = 0;
  G.extra = [&](znSparseMatrix3 *, znSparseMatrix3 *, float *z, float *y, znSparseMatrix3 *S) {
    if (seen++ == 0) {
      EXPECT_EQ(z[0], 0.0f);
      EXPECT_EQ(y[2], 0.0f);
    }
    // This must hold on the second step too, although the first call left the block at zero, so S
    // has to be rebuilt between steps.
    EXPECT_TRUE(sp::floatsEqImpl(ZN_CALL(S, getRowCol, 0, 0), {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    znMatrix3 zero = {};
    ZN_CALL(S, setRowCol, zero, 0, 0);
    z[0] = 5;
    y[2] = 7;
  };
  o->iters = 9;
  o->delta = 3;
  step(o, 0.1f);
  step(o, 0.1f);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(o->iters, 0);
  EXPECT_EQ(o->delta, 0.0f);
  // znOde's own solve is the reset alone: it calls no callback.
  o->iters = 9;
  // ZN_SUPER runs the base version on an Euler object, with null in place of all four callbacks.
  EXPECT_EQ(ZN_SUPER(znOde, solve, o, 0.1f, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(o->iters, 0);
  zn::unRef(o);
}

// A zero filter block leaves the point's velocity as it was.
TEST(Ode, ZeroFilterBlockHoldsTheVelocity) {
  for (const char *name : EXPLICIT) {
    // Point 0 is the filtered one and starts in motion. Point 1 is left free to show that the
    // force does act.
    reset({0, 0, 0, 1, 0, 0}, {0.5f, -1, 2, 0, 0, 0}, {1, 1});
    G.force = [](System &s) {
      for (float &f : s.F) f = 3;
    };
    // S returns to identity before every step, so the block has to be zeroed in each force
    // evaluation and not just once.
    G.extra = [](znSparseMatrix3 *, znSparseMatrix3 *, float *, float *, znSparseMatrix3 *S) {
      znMatrix3 zero = {};
      ZN_CALL(S, setRowCol, zero, 0, 0);
    };
    znOde *o = make(name);
    ZN_CALL(o, init, 2, initMass);
    for (int i = 0; i < 3; ++i) step(o, 0.1f);
    // Exact equality is intended: the filter makes the velocity change exactly zero, so nothing is
    // rounded.
    EXPECT_EQ(G.v[0], 0.5f) << name;
    EXPECT_EQ(G.v[1], -1.0f) << name;
    EXPECT_EQ(G.v[2], 2.0f) << name;
    EXPECT_NE(G.v[3], 0.0f) << name;
    zn::unRef(o);
  }
}

// With no Jacobians the implicit step is the forward Euler step.
TEST(ImplicitOde, WithoutJacobiansIsForwardEuler) {
  // Both integrators start from the same state, with a force that depends on position, so a
  // difference in one step would carry into the next.
  auto setup = [] {
    reset({0, 1, 0, 2, 0, 1}, {1, 0, -1, 0.5f, 0.5f, 0}, {2, 0.5f});
    G.force = [](System &s) {
      for (size_t k = 0; k < s.F.size(); ++k) s.F[k] = 1.0f + (float)k - s.x[k];
    };
  };
  setup();
  znOde *e = make("znEulerOde");
  ZN_CALL(e, init, 2, initMass);
  for (int i = 0; i < 4; ++i) step(e, 0.05f);
  std::vector<float> xe = G.x, ve = G.v;
  zn::unRef(e);

  setup();
  znImplicitOde *o = znImplicitOde_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(o, init, 2, initMass), 1);
  for (int i = 0; i < 4; ++i) {
    int it = step(o, 0.05f);
    EXPECT_EQ(it, o->iters);
    // Without Jacobians the system matrix is just the diagonal mass matrix, which the
    // preconditioner inverts outright. One iteration then gives dv = h F / m.
    EXPECT_EQ(it, 1);
  }
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(G.x[k], xe[k], 1e-6);
    EXPECT_NEAR(G.v[k], ve[k], 1e-6);
  }
  zn::unRef(o);
}

// One anchored damped spring, F = -k x - c v: the step is the closed form
// (m + h c + h^2 k) dv = h (F - h k v - k y), v += dv, x += h v.
TEST(ImplicitOde, DampedSpringClosedForm) {
  // With these values the factor on dv is 0.75 + 0.05 * 1.5 + 0.0025 * 40 = 0.925.
  const double k = 40, c = 1.5, m = 0.75, h = 0.05;
  // y enters only the right-hand side, as a shift of the position in the spring term; it is not
  // added to x.
  const double y[3] = {0.01, -0.02, 0};
  reset({0.3f, -0.2f, 0.1f}, {1, 0.5f, -0.25f}, {(float)m});
  G.force = [&](System &s) {
    for (int i = 0; i < 3; ++i) s.F[i] = (float)(-k * s.x[i] - c * s.v[i]);
  };
  // The Jacobians are derivatives of the force, so both are negative for a restoring, damped
  // spring.
  G.extra = [&](znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *, float *yy, znSparseMatrix3 *) {
    znMatrix3 K = {(float)-k, 0, 0, 0, (float)-k, 0, 0, 0, (float)-k};
    znMatrix3 D = {(float)-c, 0, 0, 0, (float)-c, 0, 0, 0, (float)-c};
    ZN_CALL(dfdx, addElement, K, 0, 0);
    ZN_CALL(dfdv, addElement, D, 0, 0);
    for (int i = 0; i < 3; ++i) yy[i] = (float)y[i];
  };
  znImplicitOde *o = znImplicitOde_ctor(nullptr, 1);
  ZN_CALL(o, init, 1, initMass);
  for (int s = 0; s < 5; ++s) {
    // The state is copied first because the step overwrites G, and the closed form needs the
    // values from before it.
    double x[3], v[3];
    for (int i = 0; i < 3; ++i) {
      x[i] = G.x[i];
      v[i] = G.v[i];
    }
    EXPECT_EQ(step(o, (float)h), 1);
    for (int i = 0; i < 3; ++i) {
      double F = -k * x[i] - c * v[i];
      // First step, first coordinate: F = -12 - 1.5 = -13.5, so dv = 0.05 * (-13.5 - 2 - 0.4) /
      // 0.925, about -0.859. The new velocity is about 0.141 and the new position about 0.307.
      double dv = h * (F - h * k * v[i] - k * y[i]) / (m + h * c + h * h * k);
      double vn = v[i] + dv, xn = x[i] + h * vn;
      EXPECT_NEAR(G.v[i], vn, 2e-6 * (1 + std::fabs(vn))) << "step " << s;
      EXPECT_NEAR(G.x[i], xn, 2e-6 * (1 + std::fabs(xn))) << "step " << s;
    }
  }
  // After a step: dfdx = h^2 dF/dx, dfdv = -h dF/dv, force = A dv - b.
  float h2k = (float)h * (float)h * (float)-k, hc = -(float)h * (float)-c;
  // Entries 4 and 8 lie on the diagonal of a 3 by 3 block. The comparison is exact, so h2k and hc
  // must be computed in float and in this order.
  EXPECT_EQ(ZN_CALL(o->dfdx, getRowCol, 0, 0)[4], h2k);
  EXPECT_EQ(ZN_CALL(o->dfdv, getRowCol, 0, 0)[8], hc);
  std::vector<double> r = sp::toDouble(o->force), A = sp::dense(o->sysmat).a;
  std::vector<double> dv = sp::toDouble(o->dv), b = sp::toDouble(o->rhs);
  // A is a row-major 3 by 3 matrix, so 4 * i picks its diagonal. The force vector holds the
  // solver's residual by now, not the forces of the step.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], A[4 * i] * dv[i] - b[i], 1e-6);
  EXPECT_NEAR(A[0], m + h * c + h * h * k, 1e-5);
  zn::unRef(o);
}

// Two free points joined by an oblique damped spring: the step against
// the dense solve of (M - h D - h^2 K) dv = h (F + h K v).
TEST(ImplicitOde, DampedSpringPairAgainstDenseStep) {
  sp::SpringSystem sys;
  sys.x = {0, 0, 0, 0.3, 0.4, 0.2};
  sys.v = {0.1, 0, -0.2, -0.3, 0.2, 0.5};
  sys.m = {0.5, 0.8};
  sys.springs = {{0, 1, 60, 0.4, 0.7}};
  reset(std::vector<float>(sys.x.begin(), sys.x.end()), std::vector<float>(sys.v.begin(), sys.v.end()),
        {0.5f, 0.8f});
  // Copies the float state into the double system, so the reference is linearised at exactly the
  // state the solver starts from.
  auto toSys = [&] {
    for (int k = 0; k < 6; ++k) {
      sys.x[k] = G.x[k];
      sys.v[k] = G.v[k];
    }
  };
  G.force = [&](System &s) {
    toSys();
    std::vector<double> F;
    sys.forces(F);
    for (int k = 0; k < 6; ++k) s.F[k] = (float)F[k];
  };
  // Uses the state that the force callback has just copied into sys, and so depends on force
  // running first.
  G.extra = [&](znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *, float *, znSparseMatrix3 *) {
    sys.jacobians(dfdx, dfdv);
  };
  znImplicitOde *o = znImplicitOde_ctor(nullptr, 1);
  // Tighter than the default 0.0001, so that the iterative solve does not use up the margins of
  // the comparison with the dense one.
  o->tol = 1e-6f;
  ZN_CALL(o, init, 2, initMass);
  const double h = 0.02;
  for (int s = 0; s < 3; ++s) {
    toSys();
    std::vector<double> F, x0 = sys.x, v0 = sys.v;
    sys.forces(F);
    znSparseMatrix3 *K = znSparseMatrix3_ctor(nullptr, 1), *D = znSparseMatrix3_ctor(nullptr, 1);
    ZN_CALL(K, init, 2);
    ZN_CALL(D, init, 2);
    // The solver gets its Jacobians from this same function, so the comparison covers the assembly
    // and solution of the system, not the Jacobians themselves.
    sys.jacobians(K, D);
    sp::Dense Kd = sp::dense(K), Dd = sp::dense(D), A(6);
    std::vector<double> b(6);
    std::vector<double> kv = sp::mul(Kd, v0);
    for (int r = 0; r < 6; ++r) {
      for (int c2 = 0; c2 < 6; ++c2)
        A(r, c2) = (r == c2 ? sys.m[r / 3] : 0.0) - h * Dd(r, c2) - h * h * Kd(r, c2);
      b[r] = h * (F[r] + h * kv[r]);
    }
    std::vector<double> dv = sp::solve(A, b);
    step(o, (float)h);
    for (int k = 0; k < 6; ++k) {
      // The position advances with the new velocity, as in backward Euler.
      double vn = v0[k] + dv[k], xn = x0[k] + h * vn;
      EXPECT_NEAR(G.v[k], vn, 1e-5) << "step " << s << " coordinate " << k;
      EXPECT_NEAR(G.x[k], xn, 1e-6) << "step " << s << " coordinate " << k;
    }
    zn::unRef(K);
    zn::unRef(D);
  }
  zn::unRef(o);
}

// A point whose filter block is zero takes the prescribed velocity change.
TEST(ImplicitOde, PrescribedVelocityChange) {
  reset({0, 0, 0, 1, 0, 0}, {0.25f, 0, 0, 0, 0, 0}, {1, 1});
  G.force = [](System &s) { s.F[4] = -1; };
  G.extra = [](znSparseMatrix3 *, znSparseMatrix3 *, float *z, float *, znSparseMatrix3 *S) {
    znMatrix3 zero = {};
    ZN_CALL(S, setRowCol, zero, 0, 0);
    z[0] = 0.125f;
    z[1] = -0.5f;
    z[2] = 3;
  };
  znImplicitOde *o = znImplicitOde_ctor(nullptr, 1);
  ZN_CALL(o, init, 2, initMass);
  step(o, 0.1f);
  // The first three floats belong to point 0. They match exactly because the solver holds filtered
  // coordinates at the initial guess z.
  EXPECT_TRUE(sp::floatsEqImpl(static_cast<float *>(o->dv->data), {0.125f, -0.5f, 3}));
  // 0.25 + 0.125 = 0.375, which float represents exactly.
  EXPECT_EQ(G.v[0], 0.375f);
  EXPECT_EQ(G.v[1], -0.5f);
  // Point 1 is still solved normally: force -1 on mass 1 for 0.1 gives -0.1.
  EXPECT_FLOAT_EQ(G.v[4], -0.1f);
  zn::unRef(o);
}

// A stiff spring (k h^2 / m = 25): the explicit integrators blow up, the
// implicit one damps it.
TEST(Ode, StiffSpring) {
  auto setup = [] {
    reset({1, 0, 0}, {0, 0, 0}, {1});
    G.force = [](System &s) {
      for (int i = 0; i < 3; ++i) s.F[i] = -1e4f * s.x[i];
    };
    G.extra = [](znSparseMatrix3 *dfdx, znSparseMatrix3 *, float *, float *, znSparseMatrix3 *) {
      // The same callback serves the explicit integrators, where there may be no Jacobian to fill.
      if (!dfdx) return;
      znMatrix3 K = {-1e4f, 0, 0, 0, -1e4f, 0, 0, 0, -1e4f};
      ZN_CALL(dfdx, addElement, K, 0, 0);
    };
  };
  for (const char *name : EXPLICIT) {
    setup();
    znOde *o = make(name);
    ZN_CALL(o, init, 1, initMass);
    for (int i = 0; i < 40; ++i) step(o, 0.05f);
    // Written as a negated less-than so that NaN also counts as blown up; a greater-than check
    // would fail on it.
    EXPECT_FALSE(std::fabs(G.x[0]) < 1e3f) << name << " x = " << G.x[0];
    zn::unRef(o);
  }
  setup();
  znOde *o = make("znImplicitOde");
  ZN_CALL(o, init, 1, initMass);
  double energy0 = 0.5 * 1e4;
  // Backward Euler divides the energy of this oscillator by 1 + 25 = 26 per step. After eight
  // steps the amplitude is at most 26^-4, about 2e-6, far below the final bound.
  for (int i = 0; i < 8; ++i) {
    step(o, 0.05f);
    double energy = 0.5 * 1e4 * G.x[0] * G.x[0] + 0.5 * G.v[0] * G.v[0];
    EXPECT_LT(energy, energy0) << "step " << i;
    energy0 = energy;
  }
  EXPECT_LT(std::fabs(G.x[0]), 1e-3f);
  zn::unRef(o);
}

TEST(Ode, CloneStartsUnsized) {
  for (const char *name : {"znEulerOde", "znVerletOde", "znRK2Ode", "znRK4Ode", "znImplicitOde", "znOde"}) {
    reset({1, 0, 0}, {0, 0, 0}, {1});
    G.force = harmonic;
    znOde *o = make(name);
    o->tol = 0.5f;
    o->factor = 3;
    ZN_CALL(o, init, 1, initMass);
    // The settings tol and factor carry over, but the clone gets its own empty vectors and
    // matrices and needs an init before it can step.
    znOde *c = zn::duplicate(o);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->dim, -1);
    EXPECT_EQ(c->tol, 0.5f);
    EXPECT_EQ(c->factor, 3);
    EXPECT_NE(c->force, o->force);
    EXPECT_EQ(c->force->size, 0);
    EXPECT_EQ(c->mass->rowcolsize, 0);
    // The base class is left out because its solve only resets and would never move the point.
    if (std::string(name) != "znOde") {
      EXPECT_EQ(ZN_CALL(c, init, 1, initMass), 1);
      // At least 1 covers both meanings of the result: the explicit integrators' 1 and the
      // implicit one's iteration count.
      EXPECT_GE(step(c, 0.01f), 1);
      EXPECT_LT(G.x[0], 1.0f);
    }
    zn::unRef(c);
    zn::unRef(o);
  }
}
