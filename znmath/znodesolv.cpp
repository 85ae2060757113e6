/*
 * Holds the work vectors and matrices for one ODE system and turns a force evaluation into scaled
 * state changes. init must run first, because it sizes that storage and has a callback fill the
 * mass matrix. solve then clears the per-step work, and calcDeriv fills it through the callbacks.
 */
#include "znmath/znodesolv.h"

ZN_DEFINE_CLASS(znOde)

using zn::floatsOf;

using Work = zn::Owned<znOde, &znOde::force, &znOde::pos, &znOde::vel, &znOde::mass,
                        &znOde::constraint, &znOde::dvguess, &znOde::poscorr>;

static int create(znBaseClass *b) {
  int ok = ZN_SUPER(znBaseClass, create, b);
  if (!ok) return ok;
  auto *o = static_cast<znOde *>(b);
  // Matches no real point count, so the first init sizes the storage.
  o->dim = -1;
  o->delta = 0.0f;
  o->tol = 0.0001f;
  o->iters = 0;
  o->factor = 10;
  Work::make(o);
  return ok;
}

// The clone keeps tol, factor, iters and delta and must be given init.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *d = static_cast<znOde *>(dst);
  Work::make(d);
  d->dim = -1;
  return dst;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  Work::release(static_cast<znOde *>(b));
}

static const char *getName(znOde *) { return "Unknow znOde"; }

static int init(znOde *o, int32_t n, znOdeInitMassFunc initMass) {
  if (n == 0) return 0;
  ZN_ASSERT(initMass, "znOde::init - initMass is null");
  // A repeated init with the same n keeps the storage but still refills the mass.
  if (n != o->dim) {
    Work::init(o, n);
    o->dim = n;
  }
  return initMass(o->mass);
}

// The reset every integrator's step starts with; calls no callback.
static int solve(znOde *o, float, znOdeComputeForceFunc, znOdeGetDerivFunc, znOdeGetStateFunc,
                 znOdeSetStateFunc) {
  // mass is left out of this reset, since later steps still need what init stored.
  ZN_CALL(o->force, zero);
  ZN_CALL(o->pos, zero);
  ZN_CALL(o->vel, zero);
  ZN_CALL(o->dvguess, zero);
  ZN_CALL(o->poscorr, zero);
  ZN_CALL(o->constraint, identity);
  o->iters = 0;
  o->delta = 0.0f;
  return 1;
}

static void calcDeriv(znOde *o, znSparseVector3 *dx, znSparseVector3 *dv, float h, float t,
                      znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                      znOdeGetStateFunc getState, znOdeSetStateFunc) {
  computeForce(nullptr, nullptr, floatsOf(o->dvguess), floatsOf(o->poscorr), o->constraint, t);
  getDeriv(floatsOf(o->force));
  getState(floatsOf(dx), floatsOf(dv));
  // dv still holds the velocity here, so dx must be taken before the next line overwrites it.
  ZN_CALL(dx, scale, dv, h);
  // mass must hold inverse masses: a diagonal 0.5 and force 6 give acceleration 3, then dv 0.3 at
  // h = 0.1.
  ZN_CALL(o->mass, vecMul, o->force, dv);
  ZN_CALL(dv, filter, o->constraint, dv);
  ZN_CALL(dv, scale, dv, h);
}

static int allowAdaptive(znOde *) { return 1; }

static void install(znOde_VT *vt, znOde_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getName = getName;
  vt->init = init;
  vt->solve = solve;
  vt->calcDeriv = calcDeriv;
  vt->allowAdaptive = allowAdaptive;
}
