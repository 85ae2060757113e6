/*
 * Advances a system by one explicit step: force to acceleration, acceleration to velocity,
 * velocity to position. init must come before solve, because it sizes the scratch vector and
 * inverts the masses that solve multiplies by. The caller's callbacks supply force and state and
 * receive the result.
 */
#include "znmath/zneulerode.h"

ZN_DEFINE_CLASS(znEulerOde)

using zn::floatsOf;

static int create(znBaseClass *b) {
  int ok = ZN_SUPER(znOde, create, b);
  if (ok) static_cast<znEulerOde *>(b)->accel = znSparseVector3_ctor(nullptr, 1);
  return ok;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znOde, clone, b, dst)) return nullptr;
  // The copy gets its own scratch vector, so the two solvers do not write into one another's.
  static_cast<znEulerOde *>(dst)->accel = znSparseVector3_ctor(nullptr, 1);
  return dst;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znOde, destroy, b);
  zn::releaseField(static_cast<znEulerOde *>(b)->accel);
}

static const char *getName(znOde *) { return "Forward Euler (Explicit)"; }

// The masses become their reciprocals (the inverse of each diagonal block).
static int init(znOde *b, int32_t n, znOdeInitMassFunc initMass) {
  if (!ZN_SUPER(znOde, init, b, n, initMass)) return 0;
  auto *o = static_cast<znEulerOde *>(b);
  ZN_CALL(o->accel, init, n);
  // Follows the base init, to which initMass is passed. A mass of 2 becomes 0.5, and solve can
  // multiply instead of divide.
  ZN_CALL(o->mass, reciprocal);
  return 1;
}

static int solve(znOde *b, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                 znOdeGetStateFunc getState, znOdeSetStateFunc setState) {
  if (!ZN_SUPER(znOde, solve, b, h, computeForce, getDeriv, getState, setState)) return 0;
  auto *o = static_cast<znEulerOde *>(b);
  // The null arguments are the force derivatives, which an explicit step does not use.
  computeForce(nullptr, nullptr, floatsOf(o->dvguess), floatsOf(o->poscorr), o->constraint, h);
  getDeriv(floatsOf(o->force));
  getState(floatsOf(o->pos), floatsOf(o->vel));
  ZN_CALL(o->mass, vecMul, o->force, o->accel);
  // Applies the constraints before the acceleration reaches velocity and position.
  ZN_CALL(o->accel, filter, o->constraint, o->accel);
  ZN_CALL(o->vel, addScaled, o->vel, o->accel, h);
  // Uses the velocity just updated. With h = 0.1, x = 0, v = 1, mass 2 and force 4, the
  // acceleration is 2, v becomes 1.2 and x becomes 0.12.
  ZN_CALL(o->pos, addScaled, o->pos, o->vel, h);
  setState(floatsOf(o->pos), floatsOf(o->vel));
  return 1;
}

static void install(znEulerOde_VT *vt, znEulerOde_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getName = getName;
  vt->init = init;
  vt->solve = solve;
}
