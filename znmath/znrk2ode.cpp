/*
 * Takes one step by evaluating the derivative at the start, putting the caller in a trial state
 * half that change away and evaluating again there. Only the second change is then added to the
 * starting state, which pos and vel hold untouched until the end. The caller's state must be set
 * before each evaluation, since the forces are computed for it.
 */
#include "znmath/znrk2ode.h"

ZN_DEFINE_CLASS(znRK2Ode)

using zn::floatsOf;

using Work = zn::Owned<znRK2Ode, &znRK2Ode::k1x, &znRK2Ode::k2x, &znRK2Ode::k1v, &znRK2Ode::k2v, &znRK2Ode::tmpx, &znRK2Ode::tmpv>;

static const char *getName(znOde *) { return "RK2 Euler (Explicit)"; }

static int init(znOde *b, int32_t n, znOdeInitMassFunc initMass) {
  if (!ZN_SUPER(znEulerOde, init, b, n, initMass)) return 0;
  Work::init(static_cast<znRK2Ode *>(b), b->dim);
  return 1;
}

static int solve(znOde *b, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                 znOdeGetStateFunc getState, znOdeSetStateFunc setState) {
  if (!ZN_SUPER(znOde, solve, b, h, computeForce, getDeriv, getState, setState)) return 0;
  auto *o = static_cast<znRK2Ode *>(b);
  znSparseVector3 *x = o->pos, *v = o->vel;
  getState(floatsOf(x), floatsOf(v));
  ZN_CALL(b, calcDeriv, o->k1x, o->k1v, h, h, computeForce, getDeriv, getState, setState);
  // k1x already carries the factor h, so 0.5 is half a step whatever h is.
  ZN_CALL(o->tmpx, scale, o->k1x, 0.5f);
  ZN_CALL(o->tmpx, add, x, o->tmpx);
  ZN_CALL(o->tmpv, scale, o->k1v, 0.5f);
  ZN_CALL(o->tmpv, add, v, o->tmpv);
  setState(floatsOf(o->tmpx), floatsOf(o->tmpv));
  ZN_CALL(b, calcDeriv, o->k2x, o->k2v, h, 0.5f * h, computeForce, getDeriv, getState, setState);
  ZN_CALL(v, add, v, o->k2v);
  ZN_CALL(x, add, x, o->k2x);
  setState(floatsOf(x), floatsOf(v));
  return 1;
}

static void install(znRK2Ode_VT *vt, znRK2Ode_CT *) {
  Work::installLevel<znEulerOde>(vt);
  vt->getName = getName;
  vt->init = init;
  vt->solve = solve;
}
