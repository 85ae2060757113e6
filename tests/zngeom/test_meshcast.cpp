// The mesh cast against the loop as its steps are written, one triangle at a
// time through the arrays' getAt and the exported kernels: the same count,
// index, hit point and weights, bit for bit, on meshes full of ties, shared
// edges, corners at the origin and degenerate triangles, for every skipped
// index and with outputs that lie inside the mesh.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

namespace {

int literalCast(znRay *r, znTriangleArray *tris, znVector3Array *pts, int32_t *index,
                znVector3 *hitPoint, float *uvw) {
  int32_t skip = index ? *index : -1;
  float best = 1e8f;
  int count = 0;
  auto *ta = static_cast<znArray *>(tris);
  auto *pa = static_cast<znArray *>(pts);
  for (int32_t i = 0; i < ta->size; i++) {
    if (skip != -1 && skip == i) continue;
    auto *t = static_cast<znTriangle *>(ZN_CALL(ta, getAt, i));
    auto *a = static_cast<znVector3 *>(ZN_CALL(pa, getAt, t->i0));
    auto *b = static_cast<znVector3 *>(ZN_CALL(pa, getAt, t->i1));
    auto *c = static_cast<znVector3 *>(ZN_CALL(pa, getAt, t->i2));
    if (znV3_isZero(a, &r->origin) || znV3_isZero(b, &r->origin) || znV3_isZero(c, &r->origin))
      continue;
    float w[3], tHit;
    if (!znTrig_rayTriInt(&r->origin, &r->direction, a, b, c, w, &tHit)) continue;
    count++;
    if (tHit < best) {
      best = tHit;
      znTrig_pointFromUVW(a, b, c, w, hitPoint);
      if (uvw) memcpy(uvw, w, sizeof w);
      if (index) *index = i;
    }
  }
  return best < 1e8f ? count : 0;
}

// Two identical meshes (one for each cast), built from one recipe.
struct Mesh {
  znTriangleArray *tris = znTriangleArray_ctor(nullptr, 1);
  znVector3Array *pts = znVector3Array_ctor(nullptr, 1);
  Mesh() = default;
  Mesh(const Mesh &) = delete;
  ~Mesh() {
    zn::unRef(tris);
    zn::unRef(pts);
  }
  void point(znVector3 p) { ZN_CALL(static_cast<znArray *>(pts), pushBack, &p); }
  void tri(int32_t i, int32_t j, int32_t k) {
    zn::Local<znTriangle> t;
    t->i0 = i;
    t->i1 = j;
    t->i2 = k;
    ZN_CALL(static_cast<znArray *>(tris), pushBack, t.get());
  }
  znVector3 *p() const { return static_cast<znVector3 *>(pts->data); }
};

struct Outcome {
  int count;
  int32_t index;
  znVector3 hit;
  float uvw[3];
};

bool operator==(const Outcome &a, const Outcome &b) { return memcmp(&a, &b, sizeof a) == 0; }

std::ostream &operator<<(std::ostream &os, const Outcome &o) {
  return os << "count " << o.count << " index " << o.index << " hit (" << o.hit.x << ", "
            << o.hit.y << ", " << o.hit.z << ")";
}

template <class Cast>
Outcome cast(Cast f, znRay *r, Mesh &m, int32_t skip) {
  Outcome o;
  memset(&o, 0x7f, sizeof o);
  o.index = skip;
  o.count = f(r, m.tris, m.pts, &o.index, &o.hit, o.uvw);
  return o;
}

int zenthraCast(znRay *r, znTriangleArray *t, znVector3Array *p, int32_t *i, znVector3 *h,
                float *w) {
  return ZN_CALL(r, triShapeInt, t, p, i, h, w);
}

// Points on a coarse grid (exact edges and ties) or anywhere; triangles of
// any three points, some repeated or degenerate.
void fill(std::mt19937 &g, Mesh &m, int npts, int ntris, bool coarse) {
  std::uniform_real_distribution<float> u(-2, 2);
  std::uniform_int_distribution<int32_t> pick(0, npts - 1);
  for (int i = 0; i < npts; i++) {
    znVector3 p = {u(g), u(g), u(g)};
    if (coarse) p = {std::round(p.x * 2) / 2, std::round(p.y * 2) / 2, std::round(p.z) / 2};
    m.point(p);
  }
  for (int i = 0; i < ntris; i++) {
    int32_t a = pick(g), b = pick(g), c = pick(g);
    if (i % 9 == 0) c = npts - 1;  // the last point
    m.tri(a, b, c);
  }
}

}  // namespace

TEST(MeshCast, SameResultsAsTheLiteralLoop) {
  std::mt19937 g(31);
  std::uniform_real_distribution<float> u(-3, 3);
  int compared = 0, hits = 0, ties = 0;
  for (int mesh = 0; mesh < 60; mesh++) {
    int npts = 3 + mesh % 17, ntris = 1 + (mesh * 7) % 41;
    bool coarse = mesh % 2 == 0;
    Mesh a, b;
    std::mt19937 ga(mesh), gb(mesh);
    fill(ga, a, npts, ntris, coarse);
    fill(gb, b, npts, ntris, coarse);
    for (int n = 0; n < 60; n++) {
      znVector3 o = {u(g), u(g), u(g)}, d = {u(g), u(g), u(g)};
      if (coarse) o = {std::round(o.x * 2) / 2, std::round(o.y * 2) / 2, 3}, d = {0, 0, -1};
      if (n % 6 == 0) o = a.p()[n % npts];  // from a vertex
      if (n % 10 == 0) d = {a.p()[1].x - o.x, a.p()[1].y - o.y, a.p()[1].z - o.z};
      zn::Local<znRay> r;
      ZN_CALL(r.get(), init, &o, &d);
      int32_t skip = n % 4 == 0 ? -1 : n % ntris;
      Outcome got = cast(zenthraCast, r.get(), a, skip);
      Outcome want = cast(literalCast, r.get(), b, skip);
      ASSERT_EQ(got, want) << "mesh " << mesh << " ray " << n;
      compared++;
      if (want.count > 0) hits++;
      if (want.count > 1) ties++;
    }
  }
  EXPECT_GT(hits, 600);
  EXPECT_GT(ties, 200);
  EXPECT_EQ(compared, 3600);
}

// Each write through an output is read by the triangles tested after it:
// the hit point lands in the ray's origin or in a corner of every triangle,
// the weights in the points.
TEST(MeshCast, OutputsInsideTheRayOrTheMeshAreReadAgain) {
  for (int layout = 0; layout < 3; layout++) {
    SCOPED_TRACE(layout);
    Mesh a, b;
    zn::Local<znRay> ra, rb;
    for (Mesh *m : {&a, &b}) {
      // Squares from far to near (z = 0, 1, ..., 9): each hit is nearer
      // than the one before, unless the ray has moved.
      for (int k = 0; k < 10; k++) {
        float z = (float)k;
        m->point({-1, -1, z});
        m->point({1, -1, z});
        m->point({1, 1, z});
        m->tri(3 * k, 3 * k + 1, 3 * k + 2);
        m->tri(3 * k, 3 * k + 2, 30);
      }
      m->point({-1, 1, 4.5f});
      m->point({0, 0, 0});
    }
    znVector3 o = {0.25f, -0.5f, 20}, d = {0, 0, -1};
    Outcome out[2] = {};
    for (int s = 0; s < 2; s++) {
      Mesh &m = s == 0 ? a : b;
      znRay *r = s == 0 ? ra.get() : rb.get();
      ZN_CALL(r, init, &o, &d);
      znVector3 *hit = layout == 0 ? &r->origin : layout == 1 ? &m.p()[30] : &out[s].hit;
      float *uvw = layout == 2 ? &m.p()[30].x : out[s].uvw;
      out[s].index = -1;
      out[s].count = s == 0 ? zenthraCast(r, m.tris, m.pts, &out[s].index, hit, uvw)
                            : literalCast(r, m.tris, m.pts, &out[s].index, hit, uvw);
    }
    EXPECT_EQ(memcmp(a.p(), b.p(), 32 * sizeof(znVector3)), 0);
    EXPECT_EQ(memcmp(&ra->origin, &rb->origin, sizeof(znVector3)), 0);
    EXPECT_EQ(out[0].count, out[1].count);
    EXPECT_EQ(out[0].index, out[1].index);
  }
}

// An index outside the points stops the cast at that triangle, also when it
// comes after hits in the same group of four.
TEST(MeshCastDeath, AnIndexOutsideThePointsStops) {
  Mesh m;
  m.point({-1, -1, 0});
  m.point({1, -1, 0});
  m.point({0, 1, 0});
  for (int k = 0; k < 5; k++) m.tri(0, 1, 2);
  static_cast<znTriangle *>(m.tris->data)[2].i1 = 3;
  zn::Local<znRay> r;
  znVector3 o = {0, 0, 1}, d = {0, 0, -1};
  ZN_CALL(r.get(), init, &o, &d);
  int32_t index = -1;
  EXPECT_DEATH(ZN_CALL(r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr),
               "zn_assert: znArray::getAt - index out of range");
}
