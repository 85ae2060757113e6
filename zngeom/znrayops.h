// Inline forms of znRay's plane and box tests, for loops over many planes or
// boxes. Not exported; the same results as the planeInt and aabboxInt
// methods for callers built with -ffp-contract=off (a fused multiply-add
// rounds once instead of twice).
#pragma once

#include <cmath>

#include "zncore/zndefs.h"
#include "zngeom/znaabb.h"
#include "zngeom/znray.h"
#include "znmath/znmathconsts.h"
#include "znmath/znv3ops.h"

namespace zn::ray {

// plane: a point on the plane, then its normal. 1 on a hit at t >= 0 (not
// parallel within 1e-6), with point and t written when given.
ZN_INLINE int plane(const znRay &r, const float *plane, znVector3 *point, float *t) {
  const znVector3 p0 = {plane[0], plane[1], plane[2]}, n = {plane[3], plane[4], plane[5]};
  float denom = v3::dot(n, r.direction);
  if (fabsf(denom) < ZN_EPS_RAYPLANE) return 0;
  float tt = v3::dot(v3::sub(p0, r.origin), n) / denom;
  if (tt < 0.0f) return 0;
  if (point) *point = v3::add(r.origin, v3::scale(r.direction, tt));
  if (t) *t = tt;
  return 1;
}

// Slab test: entry at bounds[sign], exit at bounds[1 - sign]; tmin and tmax
// written (when given) once all three slabs overlap; 1 when the interval
// meets (t0, t1). NaN comparisons (an origin on a slab plane of a zero
// direction component) are false.
ZN_INLINE int box(const znRay &r, const znAABB &b, float t0, float t1, float *tmin, float *tmax) {
  const znVector3 *bounds[2] = {&b.min, &b.max};
  float lo = (bounds[r.sign[0]]->x - r.origin.x) * r.invdir.x;
  float hi = (bounds[1 - r.sign[0]]->x - r.origin.x) * r.invdir.x;
  float ylo = (bounds[r.sign[1]]->y - r.origin.y) * r.invdir.y;
  float yhi = (bounds[1 - r.sign[1]]->y - r.origin.y) * r.invdir.y;
  if (lo > yhi || ylo > hi) return 0;
  if (ylo > lo) lo = ylo;
  if (yhi < hi) hi = yhi;
  float zlo = (bounds[r.sign[2]]->z - r.origin.z) * r.invdir.z;
  float zhi = (bounds[1 - r.sign[2]]->z - r.origin.z) * r.invdir.z;
  if (lo > zhi || zlo > hi) return 0;
  if (zlo > lo) lo = zlo;
  if (zhi < hi) hi = zhi;
  if (tmin) *tmin = lo;
  if (tmax) *tmax = hi;
  return lo < t1 && hi > t0;
}

}  // namespace zn::ray
