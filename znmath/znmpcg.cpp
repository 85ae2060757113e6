#include "znmath/znmpcg.h"

#include <cmath>

#include "znmath/znmatrix3array.h"
#include "znmath/znv3ops.h"

ZN_DEFINE_CLASS(znMPCG)

using Work = zn::Owned<znMPCG, &znMPCG::resid, &znMPCG::dir, &znMPCG::adir, &znMPCG::presid,
                        &znMPCG::precond, &znMPCG::invprecond, &znMPCG::tmp1, &znMPCG::tmp2,
                        &znMPCG::blocks>;

// Work floats for n points: the diagonal blocks of S and of P^-1, each
// stored four points side by side.
static int32_t workFloats(int32_t n) { return 72 * ((n + 3) / 4); }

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
  ZN_CALL(o->blocks, setSize, workFloats(n));
  o->dim = n;
  return 1;
}

namespace {
using zn::f4;

// Blocks of four points side by side: element j of the block of point i at
// 36 (i / 4) + 4 j + i % 4, so that one load reads element j of four blocks.
inline int32_t blockIndex(int32_t i, int j) { return 36 * (i / 4) + 4 * j + i % 4; }

// out_i = B_i in_i, blocks read row-major: (B[0] x + B[1] y) + B[2] z, ...
// Four points per step, each lane computing what the scalar loop computes
// for its point; with fromZero each component is added to 0 first (as
// vecMul adds a row's product to its cleared output). in may be out.
template <bool fromZero>
void blockProducts(const float *blocks, int32_t n, const float *in, float *out) {
  int32_t i = 0;
  for (; i + 4 <= n; i += 4, in += 12, out += 12) {
    const float *B = blocks + 9 * i;
    f4 r0 = zn::load4(in), r1 = zn::load4(in + 4), r2 = zn::load4(in + 8);
    // (x0 y0 z0 x1) (y1 z1 x2 y2) (z2 x3 y3 z3) -> x, y, z of the four points.
    f4 x = __builtin_shufflevector(__builtin_shufflevector(r0, r1, 0, 3, 6, 6), r2, 0, 1, 2, 5);
    f4 y = __builtin_shufflevector(__builtin_shufflevector(r0, r1, 1, 4, 7, 7), r2, 0, 1, 2, 6);
    f4 z = __builtin_shufflevector(__builtin_shufflevector(r0, r1, 2, 5, 5, 5), r2, 0, 1, 4, 7);
    f4 o[3];
    for (int r = 0; r < 3; ++r) {
      o[r] = (zn::load4(B + 12 * r) * x + zn::load4(B + 12 * r + 4) * y) +
             zn::load4(B + 12 * r + 8) * z;
      if (fromZero) o[r] = 0.0f + o[r];
    }
    // Back to (x0 y0 z0 x1) (y1 z1 x2 y2) (z2 x3 y3 z3).
    f4 a = __builtin_shufflevector(o[0], o[1], 0, 4, 1, 5);  // x0 y0 x1 y1
    f4 b = __builtin_shufflevector(o[1], o[2], 1, 5, 2, 6);  // y1 z1 y2 z2
    f4 c = __builtin_shufflevector(o[0], o[1], 3, 7, 3, 7);  // x3 y3 x3 y3
    zn::store4(out, __builtin_shufflevector(a, o[2], 0, 1, 4, 2));
    zn::store4(out + 4, __builtin_shufflevector(b, o[0], 0, 1, 6, 2));
    zn::store4(out + 8, __builtin_shufflevector(o[2], c, 2, 4, 5, 3));
  }
  for (; i < n; ++i, in += 3, out += 3) {
    float x = in[0], y = in[1], z = in[2], d[3];
    for (int r = 0; r < 3; ++r) {
      const float *B = blocks + blockIndex(i, 3 * r);
      d[r] = (B[0] * x + B[4] * y) + B[8] * z;
      if (fromZero) d[r] = 0.0f + d[r];
    }
    out[0] = d[0];
    out[1] = d[1];
    out[2] = d[2];
  }
}

// The filter and the preconditioner product over the gathered blocks: the
// same operations, in the same order, as the vector's filter and the
// matrix's vecMul; from S and P^-1 themselves when a block is missing.
struct Ops {
  znSparseMatrix3 *S, *Pinv;
  const float *sblocks = nullptr;  // S_ii, or none: use S itself
  const float *pblocks = nullptr;  // (P^-1)_ii, or none: use P^-1 itself
  int32_t n;

  void filter(znSparseVector3 *in, znSparseVector3 *out) const {
    if (!sblocks) return ZN_CALL(in, filter, S, out);
    blockProducts<false>(sblocks, n, static_cast<const float *>(in->data),
                         static_cast<float *>(out->data));
  }

  void precondition(znSparseVector3 *in, znSparseVector3 *out) const {
    if (!pblocks) return ZN_CALL(Pinv, vecMul, in, out);
    blockProducts<true>(pblocks, n, static_cast<const float *>(in->data),
                        static_cast<float *>(out->data));
  }
};
}  // namespace

static void scatter(float *blocks, int32_t i, const float *B) {
  for (int j = 0; j < 9; ++j) blocks[blockIndex(i, j)] = B[j];
}

// Gathers the diagonal blocks of S and P^-1. S is used from its rows when a
// diagonal block is missing (the filter's own rule applies), P^-1 when a row
// holds more than its diagonal block; both also when the storage is short.
static Ops gather(znMPCG *o, znSparseMatrix3 *S) {
  Ops ops{S, o->invprecond, nullptr, nullptr, o->dim};
  znFloatArray *w = o->blocks;
  if (!w || w->size < workFloats(o->dim) || o->dim <= 0) return ops;
  float *sb = static_cast<float *>(w->data), *pb = sb + workFloats(o->dim) / 2;
  bool sOk = true, pOk = true;
  for (int32_t i = 0; i < o->dim; ++i) {
    const float *B = zn::sm3Find(zn::sm3Row(S, i), i);
    if (B) scatter(sb, i, B);
    else sOk = false;
    const znMatrix3Array *row = zn::sm3Row(o->invprecond, i);
    if (row && row->size == 1 && zn::sm3Elements(row)[0].col == i)
      scatter(pb, i, zn::sm3Elements(row)[0].block);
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
