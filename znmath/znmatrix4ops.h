// Inline forms of the 4x4 products and point transforms, for loops that
// would otherwise make one exported call per matrix or point. Not exported;
// the same operations in the same order as znM4_concat, znM4_vec3Mul and
// znM4_lVec3Mul, so callers built with -ffp-contract=off get the same bits
// (a fused multiply-add rounds once instead of twice).
#pragma once

#include "zncore/zndefs.h"
#include "znmath/znmatrix4.h"
#include "znmath/znv3ops.h"

namespace zn::m4 {

// out = a * b (b applied first): out(r, c) starts at 0 and accumulates
// a(r, k) * b(k, c) for k = 0 .. 3, one column of out per step. out must be
// neither a nor b.
ZN_INLINE void concat(float *out, const float *a, const float *b) {
  const f4 a0 = load4(a), a1 = load4(a + 4), a2 = load4(a + 8), a3 = load4(a + 12);
  for (int c = 0; c < 4; ++c) {
    const float *k = b + 4 * c;
    f4 s = f4{} + a0 * k[0];
    s = s + a1 * k[1];
    s = s + a2 * k[2];
    s = s + a3 * k[3];
    store4(out + 4 * c, s);
  }
}

ZN_INLINE znMatrix4 concat(const znMatrix4 &a, const znMatrix4 &b) {
  znMatrix4 out;
  concat(out.m, a.m, b.m);
  return out;
}

// M * (v, 1) without a divide by w: m[12] + ((x m[0] + y m[4]) + z m[8]), ...
ZN_INLINE znVector3 point(const znMatrix4 &m, const znVector3 &v) {
  const float *e = m.m;
  return {e[12] + ((v.x * e[0] + v.y * e[4]) + v.z * e[8]),
          e[13] + ((v.x * e[1] + v.y * e[5]) + v.z * e[9]),
          e[14] + ((v.x * e[2] + v.y * e[6]) + v.z * e[10])};
}

// The upper-left 3x3 part times v (a direction).
ZN_INLINE znVector3 direction(const znMatrix4 &m, const znVector3 &v) {
  const float *e = m.m;
  return {(v.x * e[0] + v.y * e[4]) + v.z * e[8], (v.x * e[1] + v.y * e[5]) + v.z * e[9],
          (v.x * e[2] + v.y * e[6]) + v.z * e[10]};
}

}  // namespace zn::m4
