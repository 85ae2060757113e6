/*
 * Advances position and velocity by one step h, evaluating the forces twice. Half the velocity
 * change uses the acceleration at the old positions and half that at the new ones, so setState
 * must hand over the moved state before the second evaluation.
 */
#include "znmath/znverlode.h"

ZN_DEFINE_CLASS(znVerletOde)

using zn::floatsOf;

static const char *getName(znOde *) { return "Velocity Verlet (Explicit)"; }

// accel = S (M F), filtered in place.
static void acceleration(znEulerOde *o) {
  ZN_CALL(o->mass, vecMul, o->force, o->accel);
  ZN_CALL(o->accel, filter, o->constraint, o->accel);
}

static int solve(znOde *b, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                 znOdeGetStateFunc getState, znOdeSetStateFunc setState) {
  if (!ZN_SUPER(znOde, solve, b, h, computeForce, getDeriv, getState, setState)) return 0;
  auto *o = static_cast<znVerletOde *>(b);
  float *z = floatsOf(o->dvguess), *y = floatsOf(o->poscorr);
  computeForce(nullptr, nullptr, z, y, o->constraint, h);
  getDeriv(floatsOf(o->force));
  getState(floatsOf(o->pos), floatsOf(o->vel));
  acceleration(o);
  // Both position updates precede the velocity update because they need the starting velocity.
  // With h = 2, vel 1 and accel 3 they add 2 and 6.
  ZN_CALL(o->pos, addScaled, o->pos, o->vel, h);
  ZN_CALL(o->pos, addScaled, o->pos, o->accel, 0.5f * (h * h));
  ZN_CALL(o->vel, addScaled, o->vel, o->accel, 0.5f * h);
  setState(floatsOf(o->pos), floatsOf(o->vel));
  // The caller's state is the one just set.
  computeForce(nullptr, nullptr, z, y, o->constraint, h);
  getDeriv(floatsOf(o->force));
  acceleration(o);
  ZN_CALL(o->vel, addScaled, o->vel, o->accel, 0.5f * h);
  setState(floatsOf(o->pos), floatsOf(o->vel));
  return 1;
}

static void install(znVerletOde_VT *vt, znVerletOde_CT *) {
  vt->getName = getName;
  vt->solve = solve;
}
