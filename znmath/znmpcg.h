// znMPCG: modified preconditioned conjugate gradient for A x = b over block
// vectors, with a Jacobi preconditioner from A's diagonal and a per-point
// constraint filter S applied to every residual and search direction.
#pragma once

#include "zncore/zntypedarrays.h"
#include "znmath/znspvec3.h"

struct znMPCG : znBaseClass {
  znSparseMatrix3 *precond;     // P: diag(A_ii[0], A_ii[4], A_ii[8]) per point
  znSparseMatrix3 *invprecond;  // P^-1; a zero block where A_ii has a zero diagonal
  znSparseVector3 *resid;
  znSparseVector3 *dir;
  znSparseVector3 *adir;
  znSparseVector3 *presid;
  znSparseVector3 *tmp1;
  znSparseVector3 *tmp2;
  int32_t dim;
  // Work storage sized by init: the diagonal blocks of S and P^-1 (18 floats
  // per point, four points side by side), gathered once per solve so that
  // the iterations read them contiguously instead of through the matrices'
  // rows.
  znFloatArray *blocks;
};

struct znMPCG_VT : znBaseClass_VT {
  int (*init)(znMPCG *o, int32_t n);
  // x = the solution from the guess z (x may be z, not b); res = A x - b
  // (res may be b, not x).
  void (*solve)(znMPCG *o, znSparseMatrix3 *A, znSparseVector3 *b, znSparseVector3 *x,
                znSparseVector3 *z, znSparseVector3 *res, znSparseMatrix3 *S, int32_t factor,
                int32_t *iterations, float *delta, float tol);
};
ZN_PLAIN_CT(znMPCG);
ZN_DECLARE_CLASS(znMPCG, znBaseClass)
