// znOde: the base of the integrators. It owns the block vectors and
// matrices of a system of dim points, resets them at the start of every
// step and evaluates one derivative; the system itself stays with the
// caller, reached through five plain callbacks. Every float array handed to
// a callback is a vector's storage: 3 * dim floats, point i at 3i to 3i + 2.
#pragma once

#include "znmath/znspvec3.h"

// Store the mass blocks into M (sized to dim block rows); nonzero on success.
typedef int (*znOdeInitMassFunc)(znSparseMatrix3 *M);
// Forces for the caller's current state; may fill z (a prescribed velocity
// change), y (a position correction) and S's diagonal blocks, and dfdx and
// dfdv when given. t is the stage's step length.
typedef void (*znOdeComputeForceFunc)(znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *z,
                                      float *y, znSparseMatrix3 *S, float t);
// Write the forces of the last computeForce into F.
typedef void (*znOdeGetDerivFunc)(float *F);
// Write the current positions and velocities.
typedef void (*znOdeGetStateFunc)(float *x, float *v);
// Take x and v as the new state.
typedef void (*znOdeSetStateFunc)(const float *x, const float *v);

struct znOde : znBaseClass {
  znSparseMatrix3 *mass;  // M; the explicit integrators hold its reciprocal
  znSparseVector3 *force;
  znSparseVector3 *pos;
  znSparseVector3 *vel;
  znSparseVector3 *dvguess;     // z
  znSparseVector3 *poscorr;     // y
  znSparseMatrix3 *constraint;  // S, identity at the start of every step
  float delta;
  float tol;
  int32_t iters;
  int32_t factor;
  int32_t dim;  // -1 until the first init
};

struct znOde_VT : znBaseClass_VT {
  const char *(*getName)(znOde *o);
  int (*init)(znOde *o, int32_t n, znOdeInitMassFunc initMass);
  // One step of length h; znOde's own is the reset every step starts with.
  int (*solve)(znOde *o, float h, znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
               znOdeGetStateFunc getState, znOdeSetStateFunc setState);
  // dx = h v, dv = h S (M F) for the caller's current state.
  void (*calcDeriv)(znOde *o, znSparseVector3 *dx, znSparseVector3 *dv, float h, float t,
                    znOdeComputeForceFunc computeForce, znOdeGetDerivFunc getDeriv,
                    znOdeGetStateFunc getState, znOdeSetStateFunc setState);
  int (*allowAdaptive)(znOde *o);
};
ZN_PLAIN_CT(znOde);
ZN_DECLARE_CLASS(znOde, znBaseClass)

namespace zn {
inline float *floatsOf(znSparseVector3 *v) { return static_cast<float *>(v->data); }
}  // namespace zn
