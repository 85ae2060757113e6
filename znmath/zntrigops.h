// Inline forms of the ray-triangle test and the barycentric point, for
// loops over many triangles. Not exported; the same results as
// znTrig_rayTriInt and znTrig_pointFromUVW for callers built with
// -ffp-contract=off (a fused multiply-add rounds once instead of twice).
#pragma once

#include "zncore/zndefs.h"
#include "znmath/znmathconsts.h"
#include "znmath/znv3ops.h"

namespace zn::trig {

// Two-sided, unnormalised barycentrics: 1 on a hit at t >= 0, then *t and
// uvw written when given; nothing written on a miss. The tests are made in
// the order that rejects soonest (parallel, u, v, then t after the
// division); each reads the same values in any order, so no result changes.
ZN_INLINE int rayTriangle(const znVector3 &origin, const znVector3 &dir, const znVector3 &a,
                          const znVector3 &b, const znVector3 &c, float *uvw, float *t) {
  znVector3 e1 = v3::sub(b, a), e2 = v3::sub(c, a);
  znVector3 P = v3::cross(dir, e2);
  float det = v3::dot(P, e1);
  bool front = det > ZN_EPS_RAYTRI;
  if (!front && !(det < -ZN_EPS_RAYTRI)) return 0;
  znVector3 S = v3::sub(origin, a);
  float u = v3::dot(S, P);
  if (front ? (u < 0.0f || u > det) : (u > 0.0f || u < det)) return 0;
  znVector3 Q = v3::cross(S, e1);
  float v = v3::dot(dir, Q);
  if (front ? (v < 0.0f || u + v > det) : (v > 0.0f || u + v < det)) return 0;
  float inv = 1.0f / det;
  float tt = v3::dot(Q, e2) * inv;
  if (tt < 0.0f) return 0;
  if (t) *t = tt;
  if (uvw) {
    uvw[1] = u * inv;
    uvw[2] = v * inv;
    uvw[0] = 1.0f - (uvw[1] + uvw[2]);
  }
  return 1;
}

// Three vectors (x, y, z of four points side by side) from four points.
ZN_INLINE void gather4(const znVector3 *const p[4], f4 out[3]) {
  out[0] = f4{p[0]->x, p[1]->x, p[2]->x, p[3]->x};
  out[1] = f4{p[0]->y, p[1]->y, p[2]->y, p[3]->y};
  out[2] = f4{p[0]->z, p[1]->z, p[2]->z, p[3]->z};
}

// The same from four rows (x, y, z, anything) of four points.
ZN_INLINE void transpose4(const f4 r[4], f4 out[3]) {
  f4 xy01 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
  f4 xy23 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
  f4 z01 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
  f4 z23 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
  out[0] = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5);
  out[1] = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7);
  out[2] = __builtin_shufflevector(z01, z23, 0, 1, 4, 5);
}

// Four rayTriangle tests side by side, lane k for the triangle with corners
// (a[0][k], a[1][k], a[2][k]), b, c likewise: each lane makes the scalar
// test's operations in its order. Returns the hit lanes as bits (lane k:
// 1 << k); for them t and uvw[0..2] hold what rayTriangle writes.
struct Hits4 {
  int mask;
  f4 t, uvw[3];
};

ZN_INLINE int laneMask(i4 m) {
#if defined(__SSE__)
  return __builtin_ia32_movmskps((f4)m);
#else
  return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
}

ZN_INLINE Hits4 rayTriangles4(const znVector3 &origin, const znVector3 &dir, const f4 a[3],
                              const f4 b[3], const f4 c[3]) {
  const f4 e1x = b[0] - a[0], e1y = b[1] - a[1], e1z = b[2] - a[2];
  const f4 e2x = c[0] - a[0], e2y = c[1] - a[1], e2z = c[2] - a[2];
  const float dx = dir.x, dy = dir.y, dz = dir.z;
  // P = dir x e2, det = P . e1.
  const f4 px = dy * e2z - e2y * dz, py = dz * e2x - e2z * dx, pz = dx * e2y - e2x * dy;
  const f4 det = (px * e1x + py * e1y) + pz * e1z;
  const i4 front = det > ZN_EPS_RAYTRI, back = det < -ZN_EPS_RAYTRI;
  // S = origin - a, u = S . P.
  const f4 sx = origin.x - a[0], sy = origin.y - a[1], sz = origin.z - a[2];
  const f4 u = (sx * px + sy * py) + sz * pz;
  const i4 uOut = (front & ((u < 0.0f) | (u > det))) | (~front & ((u > 0.0f) | (u < det)));
  // Q = S x e1, v = dir . Q.
  const f4 qx = sy * e1z - e1y * sz, qy = sz * e1x - e1z * sx, qz = sx * e1y - e1x * sy;
  const f4 v = (dx * qx + dy * qy) + dz * qz;
  const f4 uv = u + v;
  const i4 vOut = (front & ((v < 0.0f) | (uv > det))) | (~front & ((v > 0.0f) | (uv < det)));
  const f4 inv = 1.0f / det;
  Hits4 h;
  h.t = ((qx * e2x + qy * e2y) + qz * e2z) * inv;
  h.mask = laneMask((front | back) & ~uOut & ~vOut & ~(h.t < 0.0f));
  h.uvw[1] = u * inv;
  h.uvw[2] = v * inv;
  h.uvw[0] = 1.0f - (h.uvw[1] + h.uvw[2]);
  return h;
}

// a * uvw[0] + b * uvw[1] + c * uvw[2].
ZN_INLINE znVector3 pointFromUVW(const znVector3 &a, const znVector3 &b, const znVector3 &c,
                                 const float *uvw) {
  return v3::add(v3::add(v3::scale(a, uvw[0]), v3::scale(b, uvw[1])), v3::scale(c, uvw[2]));
}

}  // namespace zn::trig
