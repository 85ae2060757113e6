#include "zngeom/znray.h"

#include <cmath>
#include <cstring>

#include "znmath/znmathconsts.h"
#include "znmath/zntrig.h"
#include "znmath/znv3ops.h"

ZN_DEFINE_CLASS(znRay)

using namespace zn;

// The nearest hit of a mesh cast must be closer than this.
static constexpr float FAR_HIT = 1e8f;
// Rays parallel to a plane.
static constexpr float EPS_PARALLEL = 1e-6f;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *r = static_cast<znRay *>(b);
  r->origin = r->direction = r->invdir = {0, 0, 0};
  r->sign[0] = r->sign[1] = r->sign[2] = 0;
  return 1;
}

static void init(znRay *r, const znVector3 *origin, const znVector3 *direction) {
  r->origin = *origin;
  r->direction = *direction;
  r->invdir = {1.0f / r->direction.x, 1.0f / r->direction.y, 1.0f / r->direction.z};
  r->sign[0] = r->invdir.x < 0.0f;
  r->sign[1] = r->invdir.y < 0.0f;
  r->sign[2] = r->invdir.z < 0.0f;
}

static int triInt(znRay *r, const znVector3 *a, const znVector3 *b, const znVector3 *c, float *uvw,
                  float *t) {
  return znTrig_rayTriInt(&r->origin, &r->direction, a, b, c, uvw, t);
}

static int planeInt(znRay *r, const float *plane, znVector3 *point, float *t) {
  const znVector3 p0 = {plane[0], plane[1], plane[2]}, n = {plane[3], plane[4], plane[5]};
  float denom = v3::dot(n, r->direction);
  if (fabsf(denom) < EPS_PARALLEL) return 0;
  float tt = v3::dot(v3::sub(p0, r->origin), n) / denom;
  if (tt < 0.0f) return 0;
  if (point) *point = v3::add(r->origin, v3::scale(r->direction, tt));
  if (t) *t = tt;
  return 1;
}

// The slab planes are picked by the signs: entry at bounds[sign], exit at
// bounds[1 - sign]. NaN comparisons (an origin on a slab plane of a zero
// direction component) are false.
static int aabboxInt(znRay *r, const znAABB *box, float t0, float t1, float *tmin, float *tmax) {
  const znVector3 *bounds[2] = {&box->min, &box->max};
  float lo = (bounds[r->sign[0]]->x - r->origin.x) * r->invdir.x;
  float hi = (bounds[1 - r->sign[0]]->x - r->origin.x) * r->invdir.x;
  float ylo = (bounds[r->sign[1]]->y - r->origin.y) * r->invdir.y;
  float yhi = (bounds[1 - r->sign[1]]->y - r->origin.y) * r->invdir.y;
  if (lo > yhi || ylo > hi) return 0;
  if (ylo > lo) lo = ylo;
  if (yhi < hi) hi = yhi;
  float zlo = (bounds[r->sign[2]]->z - r->origin.z) * r->invdir.z;
  float zhi = (bounds[1 - r->sign[2]]->z - r->origin.z) * r->invdir.z;
  if (lo > zhi || zlo > hi) return 0;
  if (zlo > lo) lo = zlo;
  if (zhi < hi) hi = zhi;
  if (tmin) *tmin = lo;
  if (tmax) *tmax = hi;
  return lo < t1 && hi > t0;
}

// znV3_isZero(p, q): |q - p| < 1e-12. The square root is taken only when the
// squared distance is small enough for the answer to depend on it.
static inline bool coincide(const znVector3 &p, const znVector3 &q) {
  float s = v3::sqrLength(v3::sub(q, p));
  return s < 1e-22f && sqrtf(s) < ZN_EPS_COINCIDE;
}

// Point i of the mesh; an index outside the array stops the program as
// getAt does.
static inline const znVector3 *pointAt(znArray *pts, int32_t i) {
  if (__builtin_expect((uint32_t)i >= (uint32_t)pts->size, 0))
    return static_cast<const znVector3 *>(ZN_CALL(pts, getAt, i));
  return v3At(pts, i);
}

static int triShapeInt(znRay *r, znTriangleArray *triangles, znVector3Array *points, int32_t *index,
                       znVector3 *hitPoint, float *uvw) {
  int32_t skip = index ? *index : -1;
  float best = FAR_HIT;
  int count = 0;
  auto *pts = static_cast<znArray *>(points);
  // Triangles are built in place, one slot of elemsize bytes each.
  const char *slots = static_cast<const char *>(triangles->data);
  for (int32_t i = 0; i < triangles->size; i++) {
    if (skip != -1 && skip == i) continue;
    auto *t = reinterpret_cast<const znTriangle *>(slots + (size_t)i * triangles->elemsize);
    const znVector3 *a = pointAt(pts, t->i0), *b = pointAt(pts, t->i1), *c = pointAt(pts, t->i2);
    float w[3], tHit;
    // Only the hit's locals are written: testing the corners afterwards
    // skips the same triangles.
    if (!znTrig_rayTriInt(&r->origin, &r->direction, a, b, c, w, &tHit)) continue;
    if (coincide(*a, r->origin) || coincide(*b, r->origin) || coincide(*c, r->origin)) continue;
    count++;
    if (tHit < best) {
      best = tHit;
      znTrig_pointFromUVW(a, b, c, w, hitPoint);
      if (uvw) memcpy(uvw, w, sizeof w);
      if (index) *index = i;
    }
  }
  return best < FAR_HIT ? count : 0;
}

static void install(znRay_VT *vt, znRay_CT *) {
  vt->create = create;
  vt->triShapeInt = triShapeInt;
  vt->triInt = triInt;
  vt->planeInt = planeInt;
  vt->aabboxInt = aabboxInt;
  vt->init = init;
}
