/*
 * Evaluates the derivative at the start of the step, twice at trial states half a change away and
 * once a full change away, then adds a weighted mean of the four changes to the start. Each trial
 * is built from the unchanged pos and vel, not from the previous trial, and goes to the caller
 * before the next evaluation. The k1 and k2 pairs and the trial vectors belong to znRK2Ode, so its
 * init runs before this level's.
 */
#include "znmath/znrk4ode.h"

ZN_DEFINE_CLASS(znRK4Ode)

using zn::floatsOf;

using Work = zn::Owned<znRK4Ode, &znRK4Ode::k3x, &znRK4Ode::k4x, &znRK4Ode::k3v, &znRK4Ode::k4v>;

static const char *getName(znOde *) { return "RK4 Euler (Explicit)"; }

static int init(znOde *b, int32_t n, znOdeInitMassFunc initMass) {
  if (!ZN_SUPER(znRK2Ode, init, b, n, initMass)) return 0;
  Work::init(static_cast<znRK4Ode *>(b), b->dim);
  return 1;
}

// trial = base + s * k: scaled into the trial vector, then added.
static void trial(znSparseVector3 *t, znSparseVector3 *base, znSparseVector3 *k, float s) {
  ZN_CALL(t, scale, k, s);
  ZN_CALL(t, add, base, t);
}

// acc = ((k1 w1 + k2 w2) + k3 w2) + k4 w1, each k scaled in place.
static void weighted(znSparseVector3 *acc, znSparseVector3 *k1, znSparseVector3 *k2,
                     znSparseVector3 *k3, znSparseVector3 *k4) {
  // One sixth and one third: the four weights sum to one, so four equal changes of 6 give 1 + 2 +
  // 2 + 1 = 6.
  const float w1 = 0.1666666716337204f, w2 = 0.3333333432674408f;
  ZN_CALL(k1, scale, k1, w1);
  ZN_CALL(k2, scale, k2, w2);
  ZN_CALL(k3, scale, k3, w2);
  ZN_CALL(k4, scale, k4, w1);
  ZN_CALL(acc, add, k1, k2);
  ZN_CALL(acc, add, acc, k3);
  ZN_CALL(acc, add, acc, k4);
}

static int solve(znOde *b, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                 znOdeGetStateFunc getState, znOdeSetStateFunc setState) {
  float hh = 0.5f * h;
  if (!ZN_SUPER(znOde, solve, b, h, computeForce, getDeriv, getState, setState)) return 0;
  auto *o = static_cast<znRK4Ode *>(b);
  znSparseVector3 *x = o->pos, *v = o->vel, *tx = o->tmpx, *tv = o->tmpv;
  auto stage = [&](znSparseVector3 *kx, znSparseVector3 *kv, float t) {
    ZN_CALL(b, calcDeriv, kx, kv, h, t, computeForce, getDeriv, getState, setState);
  };
  getState(floatsOf(x), floatsOf(v));
  stage(o->k1x, o->k1v, h);
  trial(tx, x, o->k1x, 0.5f);
  trial(tv, v, o->k1v, 0.5f);
  setState(floatsOf(tx), floatsOf(tv));
  stage(o->k2x, o->k2v, hh);
  trial(tx, x, o->k2x, 0.5f);
  trial(tv, v, o->k2v, 0.5f);
  setState(floatsOf(tx), floatsOf(tv));
  stage(o->k3x, o->k3v, hh);
  ZN_CALL(tx, add, x, o->k3x);
  ZN_CALL(tv, add, v, o->k3v);
  setState(floatsOf(tx), floatsOf(tv));
  stage(o->k4x, o->k4v, h);
  // The last trial has been evaluated by now, so tx is free to hold the sum.
  weighted(tx, o->k1v, o->k2v, o->k3v, o->k4v);
  ZN_CALL(v, add, v, tx);
  weighted(tx, o->k1x, o->k2x, o->k3x, o->k4x);
  ZN_CALL(x, add, x, tx);
  setState(floatsOf(x), floatsOf(v));
  return 1;
}

static void install(znRK4Ode_VT *vt, znRK4Ode_CT *) {
  Work::installLevel<znRK2Ode>(vt);
  vt->getName = getName;
  vt->init = init;
  vt->solve = solve;
}
