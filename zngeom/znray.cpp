#include "zngeom/znray.h"

#include <cmath>
#include <cstring>

#include "znmath/znmathconsts.h"
#include "zngeom/znrayops.h"
#include "znmath/zntrig.h"
#include "znmath/zntrigops.h"
#include "znmath/znv3ops.h"

ZN_DEFINE_CLASS(znRay)

using namespace zn;

// The nearest hit of a mesh cast must be closer than this.
static constexpr float FAR_HIT = 1e8f;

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
  return zn::ray::plane(*r, plane, point, t);
}

static int aabboxInt(znRay *r, const znAABB *box, float t0, float t1, float *tmin, float *tmax) {
  return zn::ray::box(*r, *box, t0, t1, tmin, tmax);
}

// znV3_isZero(p, q): |q - p| < 1e-12. The square root is taken only when the
// squared distance is small enough for the answer to depend on it.
static inline bool coincide(const znVector3 &p, const znVector3 &q) {
  float s = v3::sqrLength(v3::sub(q, p));
  return s < 1e-22f && sqrtf(s) < ZN_EPS_COINCIDE;
}

namespace {
// What a mesh cast reads, held in locals: read again after every write
// through the caller's outputs, which might lie in the ray or the arrays.
struct CastView {
  znVector3 origin, dir;
  const char *slots;  // triangles built in place, one slot of elemsize bytes each
  size_t stride;
  int32_t ntris;
  znArray *pts;
  const znVector3 *p;
  int32_t npts;

  CastView(const znRay *r, const znTriangleArray *t, znArray *points)
      : origin(r->origin),
        dir(r->direction),
        slots(static_cast<const char *>(t->data)),
        stride((size_t)t->elemsize),
        ntris(t->size),
        pts(points),
        p(static_cast<const znVector3 *>(points->data)),
        npts(points->size) {}

  // Point i of the mesh; an index outside the array stops the program as
  // getAt does.
  const znVector3 *point(int32_t i) const {
    if (__builtin_expect((uint32_t)i >= (uint32_t)npts, 0)) return zn::arrayAt<znVector3>(pts, i);
    return p + i;
  }
};
}  // namespace

// Triangles are tested four at a time (the same operations per triangle as
// one at a time), then each hit is taken in triangle order.
static int triShapeInt(znRay *r, znTriangleArray *triangles, znVector3Array *points, int32_t *index,
                       znVector3 *hitPoint, float *uvw) {
  int32_t skip = index ? *index : -1;
  float best = FAR_HIT;
  int count = 0;
  CastView v(r, triangles, points);
  bool wrote = false;
  auto take = [&](int32_t i, const znVector3 *a, const znVector3 *b, const znVector3 *c,
                  float tHit, const float *w) {
    if (coincide(*a, v.origin) || coincide(*b, v.origin) || coincide(*c, v.origin)) return;
    count++;
    if (tHit < best) {
      best = tHit;
      if (hitPoint) *hitPoint = trig::pointFromUVW(*a, *b, *c, w);
      if (uvw) memcpy(uvw, w, 3 * sizeof(float));
      if (index) *index = i;
      v = CastView(r, triangles, points);
      wrote = true;
    }
  };
  auto one = [&](int32_t i) {
    if (skip != -1 && skip == i) return;
    auto *t = reinterpret_cast<const znTriangle *>(v.slots + (size_t)i * v.stride);
    const znVector3 *a = v.point(t->i0), *b = v.point(t->i1), *c = v.point(t->i2);
    float w[3], tHit;
    if (trig::rayTriangle(v.origin, v.dir, *a, *b, *c, w, &tHit)) take(i, a, b, c, tHit, w);
  };
  auto oneByOne = [&](int32_t from) {
    for (int32_t k = from; k < from + 4 && k < v.ntris; ++k) one(k);
  };
  int32_t i = 0;
  for (; i + 4 <= v.ntris; i += 4) {
    __builtin_prefetch(v.slots + (size_t)(i + 32) * v.stride);
    __builtin_prefetch(v.slots + (size_t)(i + 34) * v.stride);
    // The group of the skipped triangle goes one at a time, and so does a
    // group with an index outside the points (which stops at it).
    if ((uint32_t)skip - (uint32_t)i < 4u) {
      oneByOne(i);
      continue;
    }
    const znVector3 *pts = v.p;
    const uint32_t npts = (uint32_t)v.npts;
    int32_t id[3][4];
    uint32_t top = 0;
    for (int k = 0; k < 4; ++k) {
      auto *t = reinterpret_cast<const znTriangle *>(v.slots + (size_t)(i + k) * v.stride);
      id[0][k] = t->i0;
      id[1][k] = t->i1;
      id[2][k] = t->i2;
      for (int j = 0; j < 3; ++j) top = (uint32_t)id[j][k] > top ? (uint32_t)id[j][k] : top;
    }
    if (__builtin_expect(top >= npts, 0)) {
      oneByOne(i);
      continue;
    }
    f4 corner[3][3];
    for (int j = 0; j < 3; ++j) {
      // Sixteen-byte rows where the float after a point is still a point's.
      if (top + 1 < npts) {
        f4 rows[4];
        for (int k = 0; k < 4; ++k) rows[k] = load4(&pts[id[j][k]].x);
        trig::transpose4(rows, corner[j]);
      } else {
        const znVector3 *q[4] = {pts + id[j][0], pts + id[j][1], pts + id[j][2], pts + id[j][3]};
        trig::gather4(q, corner[j]);
      }
    }
    trig::Hits4 h = trig::rayTriangles4(v.origin, v.dir, corner[0], corner[1], corner[2]);
    if (!h.mask) continue;
    // After a write through the outputs the later lanes are tested again
    // from what they then read.
    wrote = false;
    for (int k = 0; k < 4; ++k) {
      if (wrote) {
        if (i + k < v.ntris) one(i + k);
      } else if (h.mask & (1 << k)) {
        const float w[3] = {h.uvw[0][k], h.uvw[1][k], h.uvw[2][k]};
        take(i + k, pts + id[0][k], pts + id[1][k], pts + id[2][k], h.t[k], w);
      }
    }
  }
  for (; i < v.ntris; i++) one(i);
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
