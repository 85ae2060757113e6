// znRay: the table cases of each cast, and the triangle, box and mesh casts
// against double-precision reference solves on random inputs kept away from
// edges and parallel cases, and against the literal loop of the mesh cast.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

namespace {

const float INF = std::numeric_limits<float>::infinity();

bool eq(const znVector3 &a, const znVector3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A ray built in place, as callers do.
struct Ray {
  zn::Local<znRay> r;
  Ray(znVector3 o, znVector3 d) { ZN_CALL(r.get(), init, &o, &d); }
  znRay *operator->() const { return r.get(); }
};

struct Mesh {
  znTriangleArray *tris = znTriangleArray_ctor(nullptr, 1);
  znVector3Array *pts = znVector3Array_ctor(nullptr, 1);
  Mesh() = default;
  Mesh(const Mesh &) = delete;
  ~Mesh() {
    zn::unRef(tris);
    zn::unRef(pts);
  }
  int32_t point(znVector3 p) {
    ZN_CALL(static_cast<znArray *>(pts), pushBack, &p);
    return pts->size - 1;
  }
  void tri(int32_t i, int32_t j, int32_t k) {
    zn::Local<znTriangle> t;
    t->i0 = i;
    t->i1 = j;
    t->i2 = k;
    ZN_CALL(static_cast<znArray *>(tris), pushBack, t.get());
  }
  void tri(znVector3 a, znVector3 b, znVector3 c) {
    int32_t i = point(a), j = point(b), k = point(c);
    tri(i, j, k);
  }
  znVector3 *points() const { return static_cast<znVector3 *>(pts->data); }
  const znVector3 &p(int32_t i) const { return points()[i]; }
  const znTriangle &t(int32_t i) const { return static_cast<const znTriangle *>(tris->data)[i]; }
};

// A square of two triangles in the plane z, spanning [x0, x1] x [y0, y1].
void square(Mesh &m, float x0, float y0, float x1, float y1, float z) {
  m.tri({x0, y0, z}, {x1, y0, z}, {x1, y1, z});
  m.tri({x0, y0, z}, {x1, y1, z}, {x0, y1, z});
}

// Double-precision reference: o + t d = a + u (b - a) + v (c - a) by
// Cramer's rule. margin: the smallest distance of the weights from the
// triangle's border (negative outside); parallel: |det| relative to the sizes.
struct RefHit {
  double t, u, v, margin, parallel;
  bool hit;
};

RefHit refTri(const znVector3 &o, const znVector3 &d, const znVector3 &a, const znVector3 &b,
              const znVector3 &c) {
  double e1[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
  double e2[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
  double nd[3] = {-(double)d.x, -(double)d.y, -(double)d.z};
  double s[3] = {(double)o.x - a.x, (double)o.y - a.y, (double)o.z - a.z};
  auto det3 = [](const double *x, const double *y, const double *z) {
    return x[0] * (y[1] * z[2] - y[2] * z[1]) - y[0] * (x[1] * z[2] - x[2] * z[1]) +
           z[0] * (x[1] * y[2] - x[2] * y[1]);
  };
  auto len = [](const double *x) { return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]); };
  RefHit r{};
  double D = det3(nd, e1, e2);
  r.parallel = std::fabs(D) / (len(nd) * len(e1) * len(e2));
  if (D == 0) return r;
  r.t = det3(s, e1, e2) / D;
  r.u = det3(nd, s, e2) / D;
  r.v = det3(nd, e1, s) / D;
  r.margin = std::fmin(std::fmin(r.u, r.v), 1 - r.u - r.v);
  r.hit = r.t >= 0 && r.margin >= 0;
  return r;
}

}  // namespace

TEST(Ray, LayoutAndCreate) {
  EXPECT_EQ(offsetof(znRay, origin), 16u);
  EXPECT_EQ(offsetof(znRay, direction), 28u);
  EXPECT_EQ(offsetof(znRay, invdir), 40u);
  EXPECT_EQ(offsetof(znRay, sign), 52u);
  EXPECT_EQ(offsetof(znRay_VT, triShapeInt), sizeof(znBaseClass_VT));
  EXPECT_EQ(offsetof(znRay_VT, init), sizeof(znBaseClass_VT) + 4 * sizeof(void *));
  znRay *r = znRay_ctor(nullptr, 1);
  const float *f = &r->origin.x;
  for (int i = 0; i < 9; i++) EXPECT_EQ(f[i], 0.0f);
  for (int32_t s : r->sign) EXPECT_EQ(s, 0);
  zn::unRef(r);
  znBaseClass *n = znNewFromName("znRay");
  ASSERT_NE(n, nullptr);
  zn::unRef(n);
}

TEST(Ray, InitInvertsTheDirectionAndTakesItsSigns) {
  struct {
    znVector3 dir, inv;
    int32_t sx, sy, sz;
  } cases[] = {
      {{0, 0, -1}, {INF, INF, -1}, 0, 0, 1},
      {{-0.0f, 1, 1}, {-INF, 1, 1}, 1, 0, 0},
      {{2, -4, 0.5f}, {0.5f, -0.25f, 2}, 0, 1, 0},
      {{-1, -1, -1}, {-1, -1, -1}, 1, 1, 1},
  };
  for (auto &c : cases) {
    Ray r({1, 2, 3}, c.dir);
    EXPECT_TRUE(eq(r->origin, {1, 2, 3}));
    EXPECT_EQ(memcmp(&r->direction, &c.dir, sizeof c.dir), 0);
    EXPECT_TRUE(eq(r->invdir, c.inv)) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
    EXPECT_EQ(r->sign[0], c.sx);
    EXPECT_EQ(r->sign[1], c.sy);
    EXPECT_EQ(r->sign[2], c.sz);
  }
}

TEST(Ray, BoxSlabTable) {
  const znAABB unit = {{-1, -1, -1}, {1, 1, 1}};
  const float KEEP = -77;
  struct {
    const char *what;
    znVector3 o, d;
    float t0, t1;
    int want;
    float tmin, tmax;  // KEEP: not written
  } cases[] = {
      {"front", {0, 0, 5}, {0, 0, -1}, 0, 1e8f, 1, 4, 6},
      {"interval ends before", {0, 0, 5}, {0, 0, -1}, 0, 3, 0, 4, 6},
      {"interval starts after", {0, 0, 5}, {0, 0, -1}, 7, 1e8f, 0, 4, 6},
      {"inside", {0, 0.5f, 0}, {0, 0, 1}, 0, 1e8f, 1, -1, 1},
      {"behind", {0, 0, 5}, {0, 0, 1}, 0, 1e8f, 0, -6, -4},
      {"beside in x", {3, 0, 5}, {0, 0, -1}, 0, 1e8f, 0, KEEP, KEEP},
      {"beside in z", {5, 0, 3}, {-1, 0.1f, 0}, 0, 1e8f, 0, KEEP, KEEP},
      {"misses past a corner", {-3, 0, 0}, {1, 2, 0}, 0, 1e8f, 0, KEEP, KEEP},
      {"diagonal", {-2, -2, -2}, {1, 1, 1}, 0, 1e8f, 1, 1, 3},
      {"negative direction", {4, 0, 0}, {-2, 0, 0}, 0, 1e8f, 1, 1.5f, 2.5f},
  };
  for (auto &c : cases) {
    Ray r(c.o, c.d);
    float tmin = KEEP, tmax = KEEP;
    EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, c.t0, c.t1, &tmin, &tmax), c.want) << c.what;
    EXPECT_EQ(tmin, c.tmin) << c.what;
    EXPECT_EQ(tmax, c.tmax) << c.what;
    // Null outputs are allowed.
    EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, c.t0, c.t1, nullptr, nullptr), c.want);
  }
  // Only tmin requested, as the scene's picking does.
  Ray r({0, 0, 5}, {0, 0, -1});
  float tmin = 0;
  EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, 0, 1e8f, &tmin, nullptr), 1);
  EXPECT_EQ(tmin, 4.0f);
}

// The slab data is refreshed by init only: a direction written directly
// leaves the old inverse and signs.
TEST(Ray, BoxTestUsesTheDataOfTheLastInit) {
  const znAABB unit = {{-1, -1, -1}, {1, 1, 1}};
  Ray r({0, 0, 5}, {0, 0, 1});
  EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, 0, 1e8f, nullptr, nullptr), 0);
  r->direction = {0, 0, -1};
  EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, 0, 1e8f, nullptr, nullptr), 0);
  znVector3 o = r->origin, d = r->direction;
  ZN_CALL(r.r.get(), init, &o, &d);
  EXPECT_EQ(ZN_CALL(r.r.get(), aabboxInt, &unit, 0, 1e8f, nullptr, nullptr), 1);
}

TEST(Ray, PlaneTable) {
  struct {
    const char *what;
    znVector3 o, d;
    float plane[6];
    int want;
    float t;
    znVector3 point;
  } cases[] = {
      {"front", {0, 0, 5}, {0, 0, -1}, {0, 0, 1, 0, 0, 1}, 1, 4, {0, 0, 1}},
      {"normal facing away", {0, 0, 5}, {0, 0, -1}, {7, 7, 1, 0, 0, -1}, 1, 4, {0, 0, 1}},
      {"slanted", {1, 2, 3}, {0.5f, 0, -1}, {0, 0, -1, 0, 0, 2}, 1, 4, {3, 2, -1}},
      {"behind", {0, 0, 5}, {0, 0, 1}, {0, 0, 1, 0, 0, 1}, 0, -1, {-1, -1, -1}},
      {"parallel", {0, 0, 5}, {1, 0, 0}, {0, 0, 1, 0, 0, 1}, 0, -1, {-1, -1, -1}},
      {"nearly parallel", {0, 0, 5}, {1, 0, 9e-7f}, {0, 0, 1, 0, 0, 1}, 0, -1, {-1, -1, -1}},
      {"through the origin", {2, 3, 4}, {1, 1, 0}, {0, 3, 0, 0, 1, 0}, 1, 0, {2, 3, 4}},
  };
  for (auto &c : cases) {
    Ray r(c.o, c.d);
    float t = -1;
    znVector3 p = {-1, -1, -1};
    EXPECT_EQ(ZN_CALL(r.r.get(), planeInt, c.plane, &p, &t), c.want) << c.what;
    EXPECT_EQ(t, c.t) << c.what;
    EXPECT_TRUE(eq(p, c.point)) << c.what;
    EXPECT_EQ(ZN_CALL(r.r.get(), planeInt, c.plane, nullptr, nullptr), c.want) << c.what;
  }
}

TEST(Ray, TriangleCastIsTheKernel) {
  znVector3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0};
  Ray down({0.25f, 0.25f, 1}, {0, 0, -1});
  float uvw[3], t;
  EXPECT_EQ(ZN_CALL(down.r.get(), triInt, &a, &b, &c, uvw, &t), 1);
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(uvw[0], 0.5f);
  EXPECT_EQ(uvw[1], 0.25f);
  EXPECT_EQ(uvw[2], 0.25f);
  EXPECT_EQ(ZN_CALL(down.r.get(), triInt, &a, &c, &b, nullptr, nullptr), 1);  // two-sided
  Ray up({0.25f, 0.25f, 1}, {0, 0, 1});
  t = -5;
  EXPECT_EQ(ZN_CALL(up.r.get(), triInt, &a, &b, &c, uvw, &t), 0);
  EXPECT_EQ(t, -5.0f);
}

TEST(Ray, MeshCastFindsTheNearestAndCountsEveryHit) {
  Mesh m;
  square(m, -1, -1, 1, 1, 0);   // triangles 0, 1 at t = 5
  square(m, -1, -1, 1, 1, -2);  // 2, 3 at t = 7
  square(m, -1, -1, 1, 1, 3);   // 4, 5 at t = 2
  Ray r({0.5f, -0.25f, 5}, {0, 0, -1});
  int32_t index = -1;
  znVector3 hit = {9, 9, 9};
  float uvw[3] = {9, 9, 9};
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, &hit, uvw), 3);
  EXPECT_EQ(index, 4);
  EXPECT_TRUE(eq(hit, {0.5f, -0.25f, 3}));
  float want[3];
  ZN_CALL(r.r.get(), triInt, &m.p(12), &m.p(13), &m.p(14), want, nullptr);
  EXPECT_EQ(memcmp(uvw, want, sizeof want), 0);

  // index names a triangle to skip, and then receives the nearest.
  index = 4;
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr), 2);
  EXPECT_EQ(index, 0);
  // Every output is optional.
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, nullptr, nullptr, nullptr), 3);

  // No hit: 0 and the outputs untouched.
  Ray miss({5, 5, 5}, {0, 0, -1});
  index = 2;
  hit = {9, 9, 9};
  uvw[0] = 9;
  EXPECT_EQ(ZN_CALL(miss.r.get(), triShapeInt, m.tris, m.pts, &index, &hit, uvw), 0);
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(eq(hit, {9, 9, 9}));
  EXPECT_EQ(uvw[0], 9.0f);
}

TEST(Ray, MeshCastTiesGoToTheLowerIndex) {
  Mesh m;
  m.tri({-1, -1, 0}, {1, -1, 0}, {0, 1, 0});
  m.tri({-2, -2, 0}, {2, -2, 0}, {0, 2, 0});  // same plane
  Ray r({0, 0, 4}, {0, 0, -1});
  int32_t index = -1;
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr), 2);
  EXPECT_EQ(index, 0);
  // Through the shared border of the two triangles of a square: both count,
  // the first wins.
  Mesh s;
  square(s, 0, 0, 2, 2, 0);
  Ray diag({1, 1, 1}, {0, 0, -1});
  index = -1;
  EXPECT_EQ(ZN_CALL(diag.r.get(), triShapeInt, s.tris, s.pts, &index, nullptr, nullptr), 2);
  EXPECT_EQ(index, 0);
}

// A hit at 1e8 or beyond is counted but is never the nearest.
TEST(Ray, MeshCastCountsFarHits) {
  Mesh m;
  m.tri({-1, -1, -2e8f}, {1, -1, -2e8f}, {0, 1, -2e8f});
  Ray r({0, 0, 0}, {0, 0, -1});
  int32_t index = -1;
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr), 0);
  EXPECT_EQ(index, -1);
  m.tri({-1, -1, -3}, {1, -1, -3}, {0, 1, -3});
  m.tri({-1, -1, -1e8f}, {1, -1, -1e8f}, {0, 1, -1e8f});  // exactly 1e8: not nearer
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr), 3);
  EXPECT_EQ(index, 1);
}

// A ray cast from a vertex ignores the triangles that touch it: without the
// skip each of them would be hit at t = 0.
TEST(Ray, MeshCastSkipsTrianglesAtTheOrigin) {
  Mesh m;
  m.tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0});        // a corner at the origin
  m.tri({-1, -1, -1}, {1, -1, -1}, {0, 1, -1});  // hit at t = 1
  m.tri({-1e-13f, 0, 0}, {1, 0, 0}, {0, 1, 0});  // a corner closer than 1e-12
  Ray r({0, 0, 0}, {0, 0, -1});
  int32_t index = -1;
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, nullptr, nullptr), 1);
  EXPECT_EQ(index, 1);
  // 2e-12 away is not coincident: that triangle is hit at the origin.
  m.tri({-2e-12f, 0, 0}, {1, 0, 0}, {0, 1, 0});
  znVector3 hit = {9, 9, 9};
  index = -1;
  EXPECT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, &hit, nullptr), 2);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(eq(hit, {0, 0, 0})) << hit.x << " " << hit.y << " " << hit.z;
}

TEST(RayDeath, MeshCastStopsOnAnUnsetTriangle) {
  Mesh m;
  m.point({0, 0, 0});
  ZN_CALL(static_cast<znArray *>(m.tris), setSize, 1);  // indices -1
  Ray r({0, 0, 1}, {0, 0, -1});
  EXPECT_DEATH(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, nullptr, nullptr, nullptr),
               "zn_assert: znArray::getAt - index out of range");
}

namespace {

struct Rng {
  std::mt19937 g;
  explicit Rng(unsigned seed) : g(seed) {}
  float operator()(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(g); }
  znVector3 v(float lo, float hi) { return {(*this)(lo, hi), (*this)(lo, hi), (*this)(lo, hi)}; }
};

znVector3 add(znVector3 a, znVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
znVector3 sub(znVector3 a, znVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
znVector3 mul(znVector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

double relErr(double got, double want) {
  return std::fabs(got - want) / std::fmax(1.0, std::fabs(want));
}

}  // namespace

TEST(RayReference, TriangleCastAgreesWithADoubleSolve) {
  Rng u(11);
  int hits = 0, misses = 0;
  double worstT = 0, worstW = 0;
  for (int n = 0; n < 20000; n++) {
    znVector3 a = u.v(-1, 1), b = u.v(-1, 1), c = u.v(-1, 1), o = u.v(-3, 3);
    // Aim at a point of the triangle's plane in or around the triangle,
    // sometimes from behind.
    float w1 = u(-0.25f, 1), w2 = u(-0.25f, 1);
    znVector3 target = add(add(mul(a, 1 - w1 - w2), mul(b, w1)), mul(c, w2));
    float s = u(0.5f, 2) * (u(0, 1) < 0.2f ? -1 : 1);
    znVector3 d = mul(sub(target, o), s);
    RefHit ref = refTri(o, d, a, b, c);
    if (ref.parallel < 1e-2 || std::fabs(ref.margin) < 1e-3 || std::fabs(ref.t) < 1e-3) continue;
    Ray r(o, d);
    float uvw[3] = {-9, -9, -9}, t = -9;
    int got = ZN_CALL(r.r.get(), triInt, &a, &b, &c, uvw, &t);
    ASSERT_EQ(got, ref.hit ? 1 : 0) << "case " << n << " t " << ref.t << " margin " << ref.margin;
    if (!got) {
      misses++;
      EXPECT_EQ(t, -9.0f);
      continue;
    }
    hits++;
    worstT = std::fmax(worstT, relErr(t, ref.t));
    worstW = std::fmax(worstW, std::fmax(std::fabs(uvw[1] - ref.u), std::fabs(uvw[2] - ref.v)));
    worstW = std::fmax(worstW, std::fabs(uvw[0] - (1 - ref.u - ref.v)));
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(misses, 3000);
  EXPECT_LT(worstT, 1e-4);
  EXPECT_LT(worstW, 1e-4);
}

TEST(RayReference, BoxCastAgreesWithADoubleSlabTest) {
  Rng u(12);
  int hits = 0, misses = 0, written = 0;
  double worst = 0;
  const float KEEP = -77;
  for (int n = 0; n < 20000; n++) {
    znVector3 lo = u.v(-2, 2), size = u.v(0.1f, 3);
    znAABB box = {lo, add(lo, size)};
    znVector3 o = u.v(-6, 6);
    znVector3 centre = add(lo, mul(size, 0.5f));
    znVector3 target =
        add(centre, {size.x * u(-0.8f, 0.8f), size.y * u(-0.8f, 0.8f), size.z * u(-0.8f, 0.8f)});
    znVector3 d = mul(sub(target, o), u(0, 1) < 0.2f ? -1.f : 1.f);
    const float dc[3] = {d.x, d.y, d.z};
    if (std::fabs(dc[0]) < 0.05f || std::fabs(dc[1]) < 0.05f || std::fabs(dc[2]) < 0.05f) continue;
    const float oc[3] = {o.x, o.y, o.z}, mn[3] = {box.min.x, box.min.y, box.min.z},
                mx[3] = {box.max.x, box.max.y, box.max.z};
    double tnear = -1e300, tfar = 1e300;
    for (int i = 0; i < 3; i++) {
      double ta = ((double)mn[i] - oc[i]) / dc[i], tb = ((double)mx[i] - oc[i]) / dc[i];
      tnear = std::fmax(tnear, std::fmin(ta, tb));
      tfar = std::fmin(tfar, std::fmax(ta, tb));
    }
    // Away from edges and corners (entry close to exit) and from an exit at
    // the origin.
    if (std::fabs(tfar - tnear) < 1e-3 || std::fabs(tfar) < 1e-3) continue;
    bool overlap = tnear <= tfar, hit = overlap && tfar > 0 && tnear < 1e8;
    Ray r(o, d);
    float tmin = KEEP, tmax = KEEP;
    ASSERT_EQ(ZN_CALL(r.r.get(), aabboxInt, &box, 0, 1e8f, &tmin, &tmax), hit ? 1 : 0)
        << "case " << n << " near " << tnear << " far " << tfar;
    hit ? hits++ : misses++;
    if (!overlap) {
      EXPECT_EQ(tmin, KEEP);
      EXPECT_EQ(tmax, KEEP);
      continue;
    }
    written++;
    worst = std::fmax(worst, std::fmax(relErr(tmin, tnear), relErr(tmax, tfar)));
  }
  EXPECT_GT(hits, 6000);
  EXPECT_GT(misses, 6000);
  EXPECT_GT(written, hits);  // also boxes wholly behind the origin
  EXPECT_LT(worst, 1e-5);
}

TEST(RayReference, MeshCastAgreesWithABruteForceDoubleSolve) {
  Rng u(13);
  Mesh m;
  for (int i = 0; i < 300; i++) {
    znVector3 c = u.v(-2, 2);
    m.tri(add(c, u.v(-0.5f, 0.5f)), add(c, u.v(-0.5f, 0.5f)), add(c, u.v(-0.5f, 0.5f)));
  }
  int checked = 0, multi = 0, none = 0;
  for (int n = 0; n < 2000; n++) {
    znVector3 o = u.v(-1, 1);
    znV3_norm(&o);
    o = mul(o, 6);
    znVector3 d = sub(u.v(-1.5f, 1.5f), o);
    znV3_norm(&d);
    // The reference: every hit, the nearest; a ray near an edge, parallel to
    // a triangle or with two nearly equal nearest hits is left out.
    int count = 0, nearest = -1;
    double best = 1e300, second = 1e300;
    RefHit bestHit{};
    bool clear = true;
    for (int32_t i = 0; i < m.tris->size && clear; i++) {
      const znTriangle &t = m.t(i);
      RefHit h = refTri(o, d, m.p(t.i0), m.p(t.i1), m.p(t.i2));
      if (h.parallel < 1e-3 || (std::fabs(h.margin) < 1e-4 && h.t > -1e-3)) clear = false;
      if (!h.hit) continue;
      count++;
      if (h.t < best) {
        second = best;
        best = h.t;
        nearest = i;
        bestHit = h;
      } else if (h.t < second) {
        second = h.t;
      }
    }
    if (!clear || (count > 1 && second - best < 1e-4)) continue;
    checked++;
    Ray r(o, d);
    int32_t index = -1;
    znVector3 hit = {9, 9, 9};
    float uvw[3] = {9, 9, 9};
    ASSERT_EQ(ZN_CALL(r.r.get(), triShapeInt, m.tris, m.pts, &index, &hit, uvw), count) << n;
    if (count == 0) {
      none++;
      EXPECT_EQ(index, -1);
      continue;
    }
    if (count > 1) multi++;
    ASSERT_EQ(index, nearest) << n;
    znVector3 want = add(o, mul(d, (float)best));
    EXPECT_NEAR(hit.x, want.x, 1e-4);
    EXPECT_NEAR(hit.y, want.y, 1e-4);
    EXPECT_NEAR(hit.z, want.z, 1e-4);
    EXPECT_NEAR(uvw[1], bestHit.u, 1e-4);
    EXPECT_NEAR(uvw[2], bestHit.v, 1e-4);
  }
  EXPECT_GT(checked, 800);
  EXPECT_GT(multi, 200);
  EXPECT_GT(none, 50);
}

// The mesh cast against the loop as its steps are written, one triangle at a
// time through the arrays' getAt and the exported kernels: the same count,
// index, hit point and weights, bit for bit, on meshes full of ties, shared
// edges, corners at the origin and degenerate triangles, for every skipped
// index and with outputs that lie inside the ray or the mesh.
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
      if (n % 6 == 0) o = a.points()[n % npts];  // from a vertex
      if (n % 10 == 0) d = {a.points()[1].x - o.x, a.points()[1].y - o.y, a.points()[1].z - o.z};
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
      znVector3 *hit = layout == 0 ? &r->origin : layout == 1 ? &m.points()[30] : &out[s].hit;
      float *uvw = layout == 2 ? &m.points()[30].x : out[s].uvw;
      out[s].index = -1;
      out[s].count = s == 0 ? zenthraCast(r, m.tris, m.pts, &out[s].index, hit, uvw)
                            : literalCast(r, m.tris, m.pts, &out[s].index, hit, uvw);
    }
    EXPECT_EQ(memcmp(a.points(), b.points(), 32 * sizeof(znVector3)), 0);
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
