// The znTrig_ kernels. Tolerances compared in double precision are marked by
// their double constants.
#include "znmath/zntrig.h"

#include <cmath>
#include <cstdlib>

#include "zncore/znmemory.h"
#include "znmath/znmathconsts.h"
#include "znmath/zntrigops.h"
#include "znmath/znv3ops.h"

using namespace zn;

void znTrig_calcTriangleCenter(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                               znVector3 *out) {
  znVector3 s = v3::add(v3::add(*a, *b), *c);
  *out = {s.x / 3.0f, s.y / 3.0f, s.z / 3.0f};
}

void znTrig_pointFromUVW(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                         const float *uvw, znVector3 *out) {
  if (out) *out = trig::pointFromUVW(*a, *b, *c, uvw);
}

int znTrig_rayTriInt(const znVector3 *origin, const znVector3 *dir, const znVector3 *a,
                     const znVector3 *b, const znVector3 *c, float *uvw, float *t) {
  return trig::rayTriangle(*origin, *dir, *a, *b, *c, uvw, t);
}

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside. Only x and
// y are used. For the square (0, 0), (2, 0), (2, 2), (0, 2) and p = (1, 1), only the edge at x = 2
// flips the flag, so the result is 1.
int znTrig_pointInPolygon2D(const znVector3 *p, const znVector3 *poly, int32_t n) {
  int inside = 0;
  for (int32_t i = 0, j = n - 1; i < n; j = i++) {
    const znVector3 &pi = poly[i], &pj = poly[j];
    // Each edge includes its lower end and excludes its upper one, so a vertex shared by two
    // rising edges is counted once. Horizontal edges fail both tests, which keeps the division
    // below away from zero.
    if ((pi.y <= p->y && p->y < pj.y) || (pj.y <= p->y && p->y < pi.y)) {
      float x = pi.x + (pj.x - pi.x) * (p->y - pi.y) / (pj.y - pi.y);
      if (x > p->x) inside = !inside;
    }
  }
  return inside;
}

int znTrig_lineLineIntersect2D(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                               const znVector3 *d, float *out) {
  float den = (b->x - a->x) * (d->y - c->y) - (d->x - c->x) * (b->y - a->y);
  // Parallel segments end here, including collinear ones that overlap, and so do segments of zero
  // length.
  if (den == 0.0f) return 0;
  // r is the fraction along ab and s the fraction along cd. For a = (0, 0), b = (2, 0), c = (1,
  // -1), d = (1, 1), den is 4 and both are 0.5, giving the point (1, 0).
  float r = ((a->y - c->y) * (d->x - c->x) - (d->y - c->y) * (a->x - c->x)) / den;
  float s = ((a->y - c->y) * (b->x - a->x) - (b->y - a->y) * (a->x - c->x)) / den;
  if (r < 0.0f || r > 1.0f || s < 0.0f || s > 1.0f) return 0;
  if (out) {
    out[0] = a->x + (b->x - a->x) * r;
    out[1] = a->y + (b->y - a->y) * r;
  }
  return 1;
}

float znTrig_pointSegDist(const znVector3 *a, const znVector3 *b, const znVector3 *p,
                          znVector3 *offset, float *t) {
  znVector3 ab = v3::sub(*b, *a);
  float d = v3::dot(v3::sub(*p, *a), ab);
  znVector3 closest;
  float tt;
  float len2 = v3::sqrLength(ab);
  // d is the projection onto ab times its length, so comparing it with 0 and len2 finds the
  // nearest end without dividing. When a equals b, d is 0 and this branch avoids the division by
  // len2. For a 4 long segment along x and p = (1, 3, 0), d is 4, len2 is 16 and tt is 0.25.
  if (d <= 0.0f) {
    closest = *a;
    tt = 0.0f;
  } else if (d >= len2) {
    closest = *b;
    tt = 1.0f;
  } else {
    tt = d / len2;
    closest = v3::add(*a, v3::scale(ab, tt));
  }
  znVector3 off = v3::sub(*p, closest);
  if (offset) *offset = off;
  if (t) *t = tt;
  return v3::length(off);
}

float znTrig_pointPolyDist(const znVector3 *poly, int32_t n, const znVector3 *p, int32_t *edge,
                           znVector3 *offset, float *t) {
  float best = ZN_FAR_DIST;
  int32_t index = -1;
  znVector3 bestOff = {0, 0, 0};
  float bestT = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    znVector3 off;
    float tt;
    // The modulo joins the last vertex back to the first, closing the polygon.
    float d = znTrig_pointSegDist(&poly[i], &poly[(i + 1) % n], p, &off, &tt);
    // The strict comparison keeps the first of several equally near edges.
    if (d < best) {
      best = d;
      index = i;
      bestOff = off;
      bestT = tt;
    }
  }
  if (edge) *edge = index;
  // With no points index stays -1: edge reports that, offset and t are left unwritten, and the
  // result is ZN_FAR_DIST.
  if (index >= 0) {
    if (offset) *offset = bestOff;
    if (t) *t = bestT;
  }
  return best;
}

int distsort_func(const void *a, const void *b) {
  float da = static_cast<const znTrigDistRecord *>(a)->distance;
  float db = static_cast<const znTrigDistRecord *>(b)->distance;
  if (db > da) return -1;
  if (std::isnan(da) || std::isnan(db) || da > db) return 1;
  return 0;
}

void znTrig_sortPointsIndexByDist(int32_t *indices, int32_t n, const znVector3 *ref, void *ctx,
                                  const znVector3 *(*getPoint)(void *ctx, int32_t index)) {
  if (n <= 0) return;
  auto *rec = static_cast<znTrigDistRecord *>(znm_alloc(n * (int32_t)sizeof(znTrigDistRecord)));
  // If the allocation fails, the indices keep their order and the caller is not told.
  if (!rec) return;
  for (int32_t i = 0; i < n; ++i) {
    rec[i].index = indices[i];
    // Distances are stored beside the indices because qsort passes no context to its comparison,
    // which therefore could not call getPoint.
    rec[i].distance = v3::length(v3::sub(*getPoint(ctx, indices[i]), *ref));
  }
  qsort(rec, (size_t)n, sizeof(znTrigDistRecord), distsort_func);
  for (int32_t i = 0; i < n; ++i) indices[i] = rec[i].index;
  znm_free(rec);
}

int znTrig_isDegeneratedTriangle(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                                 float threshold) {
  znVector3 ab = v3::unit(v3::sub(*b, *a)), ac = v3::unit(v3::sub(*c, *a));
  znVector3 cb = v3::unit(v3::sub(*c, *b));
  float m = v3::dot(ab, ac);
  float k = v3::dot(ac, cb);
  if (k < m) m = k;
  k = v3::dot(cb, ab);
  if (k < m) m = k;
  return threshold > m * m ? 1 : 0;
}

// x[0] is the point and x[1] to x[3] the triangle. The point is projected onto the plane and must
// fall inside the triangle, within a small tolerance, and closer to the plane than h on either
// side. For the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0), the point (0.25, 0.25, 0.1) and h = 0.2,
// dist is 0.1 and uvw becomes (0.5, 0.25, 0.25).
int znTrig_pointNearTriangle(const znVector3 *x, float h, float *uvw) {
  znVector3 e1 = v3::sub(x[2], x[1]), e2 = v3::sub(x[3], x[1]);
  znVector3 N = v3::cross(e1, e2);
  float len = v3::length(N);
  if ((double)len < ZN_EPS_PROX) return 0;
  znVector3 n = {N.x / len, N.y / len, N.z / len};
  znVector3 w = v3::sub(x[0], x[1]);
  float den = v3::dot(n, N);
  if (std::fabs((double)den) < ZN_EPS_PROX) return 0;
  float b1 = v3::dot(n, v3::cross(w, e2)) / den;
  if ((double)b1 < -ZN_EPS_PROX) return 0;
  float b2 = v3::dot(n, v3::cross(e1, w)) / den;
  float dist = v3::dot(n, w);
  if ((double)b2 < -ZN_EPS_PROX || (double)(b1 + b2) >= ZN_ONE_PROX || dist * dist >= h * h)
    return 0;
  if (uvw) {
    uvw[0] = 1.0f - (b1 + b2);
    uvw[1] = b1;
    uvw[2] = b2;
  }
  return 1;
}

// The edges run from x[0] to x[1] and from x[2] to x[3]. The nearest points of the two infinite
// lines are found first and must then lie on both segments; they are not clamped, so a pair
// nearest at an end beyond the tolerance gives 0.
int znTrig_edgeNearEdge(const znVector3 *x, float h, float *ab) {
  znVector3 e1 = v3::sub(x[1], x[0]), e2 = v3::sub(x[3], x[2]);
  znVector3 N = v3::cross(e1, e2);
  float len = v3::length(N);
  if ((double)len < ZN_EPS_PROX) return 0;
  znVector3 n = {N.x / len, N.y / len, N.z / len};
  float l1 = v3::sqrLength(e1), l2 = v3::sqrLength(e2), hh = h * h;
  // An edge shorter than h is rejected outright, whatever the distance.
  if (hh > l1 || hh > l2) return 0;
  znVector3 w = v3::sub(x[0], x[2]);
  float e12 = v3::dot(e1, e2), e1w = v3::dot(e1, w), e2w = v3::dot(e2, w);
  // D is the determinant of the two equations for a and b, and equals the squared length of N, so
  // it vanishes for parallel edges.
  float D = l1 * l2 - e12 * e12;
  if (std::fabs((double)D) < ZN_EPS_PROX) return 0;
  float a = (e2w * e12 - e1w * l2) / D;
  float b = (e2w * l1 - e1w * e12) / D;
  if ((double)a < -ZN_EPS_PROX || (double)a > ZN_ONE_PROX || (double)b < -ZN_EPS_PROX ||
      (double)b > ZN_ONE_PROX)
    return 0;
  float dist =
      v3::dot(n, v3::sub(v3::add(x[2], v3::scale(e2, b)), v3::add(x[0], v3::scale(e1, a))));
  if (dist * dist >= hh) return 0;
  if (ab) {
    ab[0] = a;
    ab[1] = b;
  }
  return 1;
}

// The triangle normal is interpolated linearly over the step, which makes
// coplanarity a quadratic in the step fraction.
int PointInPlaneSweep(const znVector3 *x0, const znVector3 *x1, float *t) {
  znVector3 N0 = v3::cross(v3::sub(x0[2], x0[1]), v3::sub(x0[3], x0[1]));
  znVector3 N1 = v3::cross(v3::sub(x1[2], x1[1]), v3::sub(x1[3], x1[1]));
  znVector3 dN = v3::sub(N1, N0);
  znVector3 w0 = v3::sub(x0[0], x0[1]), w1 = v3::sub(x1[0], x1[1]);
  znVector3 dw = v3::sub(w1, w0);
  // The offset w0 + s dw dotted with the normal N0 + s dN gives k0 + k1 s + k2 s * s, which is
  // zero when the point lies in the plane.
  float k2 = v3::dot(dw, dN);
  float k1 = v3::dot(N0, dw) + v3::dot(w0, dN);
  float k0 = v3::dot(w0, N0);
  float s;
  if (std::fabs((double)k2) >= ZN_EPS_SWEEP) {
    float disc = (-4.0f * k2) * k0 + k1 * k1;
    if ((double)disc < ZN_EPS_SWEEP) return 0;
    float sq = sqrtf(disc);
    float r1 = (-k1 - sq) / (2.0f * k2), r2 = (sq - k1) / (2.0f * k2);
    float lo = r1 < r2 ? r1 : r2, hi = r1 < r2 ? r2 : r1;
    if ((double)lo > ZN_END_SWEEP || (double)hi < ZN_EPS_SWEEP) return 0;
    // The earlier root wins if it lies inside the step; the later one is used only when the
    // earlier falls at or before the start.
    if ((double)lo > ZN_EPS_SWEEP)
      s = lo;
    else if ((double)hi < ZN_END_SWEEP)
      s = hi;
    else
      return 0;
  } else {
    // Here the equation is linear. A point sinking from height 1 to -3 over a fixed triangle with
    // unit normal has k0 = 1 and k1 = -4, so s is 0.25. The negated comparison also rejects NaN.
    if (!(std::fabs((double)k1) > ZN_EPS_SWEEP)) return 0;
    s = -k0 / k1;
    if (!((double)s >= ZN_EPS_SWEEP && (double)s <= ZN_END_SWEEP)) return 0;
  }
  if (t) *t = s;
  return 1;
}

int CheckPath(const znVector3 *x0, const znVector3 *x1, znVector3 *out, float *t) {
  float s = 1.0f;
  int r = PointInPlaneSweep(x0, x1, &s);
  if (r && out) {
    // t receives this scaled fraction, matching the positions in out, not the crossing itself.
    s = ZN_BEFORE_HIT * s;
    const float *a = &x0[0].x, *b = &x1[0].x;
    float *o = &out[0].x;
    for (int i = 0; i < 12; ++i) o[i] = s * b[i] + (1.0f - s) * a[i];
    if (t) *t = s;
    return r;
  }
  // Without a crossing, out gets the start positions although t reads 1. With a crossing but no
  // out, t is the unscaled fraction.
  if (out)
    for (int i = 0; i < 4; ++i) out[i] = x0[i];
  if (t) *t = s;
  return r;
}

// Without an out the moved configuration is kept in a local.
int znTrig_pointTriangleCollide(const znVector3 *x0, const znVector3 *x1, float h, znVector3 *out,
                                float *uvw, float *t) {
  znVector3 local[4];
  if (!out) out = local;
  // CheckPath fills out and t even when the result is 0, so they do not signal a collision; the
  // return value does.
  if (!CheckPath(x0, x1, out, t)) return 0;
  return znTrig_pointNearTriangle(out, h, uvw) ? 1 : 0;
}
