/*
 * Takes an implicit step by building a linear system from the forces and their derivatives and
 * solving it for the velocity change. The callbacks fill the vectors and the two derivative
 * matrices, the iterative solver finds the change, and the updated state goes back through
 * setState. The matrices are scaled in place during a step, so each solve starts by clearing them.
 */
#include "znmath/znimpode.h"

ZN_DEFINE_CLASS(znImplicitOde)

using zn::floatsOf;

using Work = zn::Owned<znImplicitOde,
                        &znImplicitOde::rhs, &znImplicitOde::dv, &znImplicitOde::tmpvec, &znImplicitOde::dfdx, &znImplicitOde::dfdv, &znImplicitOde::sysmat, &znImplicitOde::tmpmat, &znImplicitOde::solver>;

static const char *getName(znOde *) { return "Backward Euler (Implicit)"; }
static int allowAdaptive(znOde *) { return 0; }

static int init(znOde *b, int32_t n, znOdeInitMassFunc initMass) {
  // The masses stay uninverted here, unlike in forward Euler, because they enter the system matrix
  // directly.
  if (!ZN_SUPER(znOde, init, b, n, initMass)) return 0;
  auto *o = static_cast<znImplicitOde *>(b);
  ZN_CALL(o->rhs, init, n);
  ZN_CALL(o->dv, init, n);
  ZN_CALL(o->tmpvec, init, n);
  ZN_CALL(o->dfdx, init, n);
  ZN_CALL(o->dfdv, init, n);
  ZN_CALL(o->sysmat, init, n);
  ZN_CALL(o->tmpmat, init, n);
  ZN_CALL(o->tmpmat, identity);
  ZN_CALL(o->solver, init, n);
  return 1;
}

// Returns the solver's iteration count.
static int solve(znOde *b, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                 znOdeGetStateFunc getState, znOdeSetStateFunc setState) {
  if (!ZN_SUPER(znOde, solve, b, h, computeForce, getDeriv, getState, setState)) return 0;
  auto *o = static_cast<znImplicitOde *>(b);
  znSparseVector3 *x = o->pos, *v = o->vel, *F = o->force, *t = o->tmpvec, *rhs = o->rhs;
  // The last step left these matrices scaled by powers of h, so they are cleared before
  // computeForce receives them.
  ZN_CALL(o->dfdx, zero);
  ZN_CALL(o->dfdv, zero);
  ZN_CALL(o->sysmat, zero);
  ZN_CALL(o->tmpmat, zero);
  computeForce(o->dfdx, o->dfdv, floatsOf(o->dvguess), floatsOf(o->poscorr), o->constraint, h);
  getState(floatsOf(x), floatsOf(v));
  getDeriv(floatsOf(F));
  // b = h (F + h dF/dx v + dF/dx y)
  ZN_CALL(o->dfdx, vecMul, v, t);
  // The right side needs the unscaled dF/dx, so it must be finished before the matrix is
  // multiplied by h * h below.
  ZN_CALL(rhs, addScaled, F, t, h);
  ZN_CALL(o->dfdx, vecMul, o->poscorr, t);
  ZN_CALL(rhs, add, rhs, t);
  ZN_CALL(rhs, scale, rhs, h);
  // A = M + (-h dF/dv - h^2 dF/dx)
  ZN_CALL(o->dfdv, scale, -h);
  ZN_CALL(o->dfdx, scale, h * h);
  ZN_CALL(o->tmpmat, sub, o->dfdv, o->dfdx);
  // In one dimension with h = 0.1, M = 2, F = 0, v = 1, y = 0, dF/dx = -100 and dF/dv = 0, b is -1
  // and A is 2 + 1 = 3. So dv is about -0.333, v becomes 0.667 and x moves by 0.0667.
  ZN_CALL(o->sysmat, add, o->mass, o->tmpmat);
  // Afterwards force holds the residual A dv - b.
  ZN_CALL(o->solver, solve, o->sysmat, rhs, o->dv, o->dvguess, F, o->constraint, o->factor,
          &o->iters, &o->delta, o->tol);
  ZN_CALL(v, add, v, o->dv);
  // The position moves with the new velocity only: x + h v. The correction
  // y enters through b alone.
  ZN_CALL(x, addScaled, x, v, h);
  setState(floatsOf(x), floatsOf(v));
  return o->iters;
}

static void install(znImplicitOde_VT *vt, znImplicitOde_CT *) {
  // Runs first, so that the assignments below replace whatever it put in those slots.
  Work::installLevel<znOde>(vt);
  vt->getName = getName;
  vt->allowAdaptive = allowAdaptive;
  vt->init = init;
  vt->solve = solve;
}
