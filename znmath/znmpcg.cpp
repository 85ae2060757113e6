#include "znmath/znmpcg.h"

#include <cmath>

#include "znmath/znmatrix3array.h"

ZN_DEFINE_CLASS(znMPCG)

using Work = zn::Owned<znMPCG, &znMPCG::resid, &znMPCG::dir, &znMPCG::adir, &znMPCG::presid,
                        &znMPCG::precond, &znMPCG::invprecond, &znMPCG::tmp1, &znMPCG::tmp2,
                        &znMPCG::blocks>;

static int init(znMPCG *o, int32_t n) {
  if (n == 0) return 0;
  ZN_CALL(o->resid, init, n);
  ZN_CALL(o->dir, init, n);
  ZN_CALL(o->adir, init, n);
  ZN_CALL(o->presid, init, n);
  ZN_CALL(o->precond, init, n);
  ZN_CALL(o->invprecond, init, n);
  ZN_CALL(o->tmp1, init, n);
  ZN_CALL(o->tmp2, init, n);
  ZN_CALL(o->blocks, setSize, 18 * n);
  o->dim = n;
  return 1;
}

// The filter and the preconditioner product over blocks gathered in
// contiguous storage: the same operations, in the same order, as the
// vector's filter and the matrix's vecMul (which adds each row's product to
// the zero of its cleared output).
namespace {
struct Ops {
  znSparseMatrix3 *S, *Pinv;
  const float *sblocks = nullptr;  // S_ii, row-major, or none: use S itself
  const float *pblocks = nullptr;  // (P^-1)_ii, or none: use P^-1 itself
  int32_t n;

  void filter(znSparseVector3 *in, znSparseVector3 *out) const {
    if (!sblocks) {
      ZN_CALL(in, filter, S, out);
      return;
    }
    const float *v = static_cast<const float *>(in->data);
    float *d = static_cast<float *>(out->data);
    for (int32_t i = 0; i < n; ++i) {
      const float *B = sblocks + 9 * i;
      float x = v[3 * i], y = v[3 * i + 1], z = v[3 * i + 2];
      d[3 * i] = (B[0] * x + B[1] * y) + B[2] * z;
      d[3 * i + 1] = (B[3] * x + B[4] * y) + B[5] * z;
      d[3 * i + 2] = (B[6] * x + B[7] * y) + B[8] * z;
    }
  }

  void precondition(znSparseVector3 *in, znSparseVector3 *out) const {
    if (!pblocks) {
      ZN_CALL(Pinv, vecMul, in, out);
      return;
    }
    const float *v = static_cast<const float *>(in->data);
    float *d = static_cast<float *>(out->data);
    for (int32_t i = 0; i < n; ++i) {
      const float *B = pblocks + 9 * i;
      float x = v[3 * i], y = v[3 * i + 1], z = v[3 * i + 2];
      d[3 * i] = 0.0f + ((B[0] * x + B[1] * y) + B[2] * z);
      d[3 * i + 1] = 0.0f + ((B[3] * x + B[4] * y) + B[5] * z);
      d[3 * i + 2] = 0.0f + ((B[6] * x + B[7] * y) + B[8] * z);
    }
  }
};
}  // namespace

// Gathers the diagonal blocks of S and P^-1. S is used from its rows when a
// diagonal block is missing (the filter's own rule applies), P^-1 when a row
// holds more than its diagonal block; both also when the storage is short.
static Ops gather(znMPCG *o, znSparseMatrix3 *S) {
  Ops ops{S, o->invprecond, nullptr, nullptr, o->dim};
  znFloatArray *w = o->blocks;
  if (!w || w->size < 18 * o->dim || o->dim <= 0) return ops;
  float *sb = static_cast<float *>(w->data), *pb = sb + 9 * o->dim;
  bool sOk = true, pOk = true;
  for (int32_t i = 0; i < o->dim; ++i) {
    const float *B = zn::sm3Find(zn::sm3Row(S, i), i);
    if (B) memcpy(sb + 9 * i, B, sizeof(znMatrix3));
    else sOk = false;
    const znMatrix3Array *row = zn::sm3Row(o->invprecond, i);
    if (row && row->size == 1 && zn::sm3Elements(row)[0].col == i)
      memcpy(pb + 9 * i, zn::sm3Elements(row)[0].block, sizeof(znMatrix3));
    else pOk = false;
  }
  if (sOk) ops.sblocks = sb;
  if (pOk) ops.pblocks = pb;
  return ops;
}

// The reference value delta0 is filter(b) . P^-1 filter(b), in the units of
// every later delta = r . P^-1 r, so that the stopping test does not depend
// on the scale of A and b.
static void solve(znMPCG *o, znSparseMatrix3 *A, znSparseVector3 *b, znSparseVector3 *x,
                  znSparseVector3 *z, znSparseVector3 *res, znSparseMatrix3 *S, int32_t factor,
                  int32_t *iterations, float *delta, float tol) {
  ZN_ASSERT(x != b, "znMPCG::solve - x is b");
  ZN_ASSERT(res != x, "znMPCG::solve - res is x");
  znSparseVector3 *r = o->resid, *c = o->dir, *q = o->adir, *s = o->presid;
  znSparseVector3 *t1 = o->tmp1, *t2 = o->tmp2;
  znSparseMatrix3 *P = o->precond, *Pinv = o->invprecond;

  float tol2 = tol * tol;
  int32_t maxIter = (int32_t)sqrtf((float)(3 * o->dim)) * factor;

  for (int32_t i = 0; i < o->dim; ++i) {
    const float *B = ZN_CALL(A, getRowCol, i, i);
    static const znMatrix3 none = {};
    if (!B) B = none;
    znMatrix3 D = {};
    if (B[0] != 0.0f && B[4] != 0.0f && B[8] != 0.0f) {
      D[0] = 1.0f / B[0];
      D[4] = 1.0f / B[4];
      D[8] = 1.0f / B[8];
    }
    ZN_CALL(Pinv, setRowCol, D, i, i);
    D[0] = B[0];
    D[4] = B[4];
    D[8] = B[8];
    ZN_CALL(P, setRowCol, D, i, i);
  }
  Ops ops = gather(o, S);
  ZN_ASSERT(b->size >= o->dim && x->size >= o->dim && res->size >= o->dim,
            "znMPCG::solve - vector shorter than the solver");

  ZN_CALL(x, copy, z);

  ops.filter(b, t1);
  ops.precondition(t1, t2);
  float delta0 = ZN_CALL(t1, dot, t2);

  ZN_CALL(A, vecMul, x, t1);
  ZN_CALL(t2, sub, b, t1);
  ops.filter(t2, r);

  ops.precondition(r, t1);
  ops.filter(t1, c);

  float d = ZN_CALL(r, dot, c);
  int32_t it = 0;
  while (d > tol2 * delta0 && it < maxIter) {
    ZN_CALL(A, vecMul, c, t1);
    ops.filter(t1, q);
    float alpha = d / ZN_CALL(c, dot, q);
    // A step that is not finite (c . q underflowed to 0, or A is not
    // positive on the filtered directions) would spoil x: stop before it.
    if (!std::isfinite(alpha)) break;
    ZN_CALL(x, addScaled, x, c, alpha);
    ZN_CALL(r, subScaled, r, q, alpha);
    ops.precondition(r, s);
    float dOld = d;
    d = ZN_CALL(r, dot, s);
    ZN_CALL(t1, addScaled, s, c, d / dOld);
    ops.filter(t1, c);
    ++it;
  }

  ZN_CALL(A, vecMul, x, t1);
  ZN_CALL(res, sub, t1, b);
  *iterations = it;
  *delta = d;
}

static void install(znMPCG_VT *vt, znMPCG_CT *) {
  Work::installLevel<znBaseClass>(vt);
  vt->init = init;
  vt->solve = solve;
}
