// The inline forms of the 4x4 products, the point transforms and the
// ray-triangle test give the bits of the literal operation orders (and of
// the exported functions) on random values and on signed zeros, infinities,
// NaNs, denormals and values at the tests' bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "mathcheck.h"
#include "znmath/znmatrix4ops.h"
#include "znmath/zntrigops.h"

namespace {

const float INF = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Mostly ordinary values, sometimes one of the awkward ones.
struct Values {
  std::mt19937 g;
  explicit Values(unsigned seed) : g(seed) {}
  float operator()() {
    static const float odd[] = {0.0f, -0.0f, INF, -INF, NaN, 1e-40f, -1e-40f, 3e38f, 1e-6f, -1e-6f};
    std::uniform_int_distribution<int> pick(0, 19);
    int k = pick(g);
    if (k < 10) return odd[k];
    return std::uniform_real_distribution<float>(-4, 4)(g);
  }
  float plain() { return std::uniform_real_distribution<float>(-4, 4)(g); }
};

// out(r, c) = 0, then += a(r, k) * b(k, c) for k = 0 .. 3.
znMatrix4 literalConcat(const znMatrix4 &a, const znMatrix4 &b) {
  znMatrix4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + r] * b.m[c * 4 + k];
      out.m[c * 4 + r] = s;
    }
  return out;
}

// The same bits, or NaN on both sides: which NaN an operation with two NaN
// operands passes on is the compiler's choice of operand order.
bool same(const float *a, const float *b, int n) {
  for (int i = 0; i < n; ++i)
    if (!(std::isnan(a[i]) && std::isnan(b[i])) && !sameBits(a + i, b + i, sizeof(float)))
      return false;
  return true;
}

}  // namespace

TEST(InlineForms, ConcatAndPointsGiveTheLiteralBits) {
  Values v(21);
  for (int n = 0; n < 20000; ++n) {
    znMatrix4 a, b;
    for (float &x : a.m) x = n % 2 ? v() : v.plain();
    for (float &x : b.m) x = n % 3 ? v() : v.plain();
    if (n % 5 == 0) a.m[n % 16] = -0.0f, b.m[(n / 5) % 16] = 0.0f;  // 0 + -0 is +0
    znMatrix4 want = literalConcat(a, b), got = zn::m4::concat(a, b), exported;
    znM4_concat(&exported, &a, &b);
    ASSERT_TRUE(same(got.m, want.m, 16)) << n << " " << a << " * " << b;
    ASSERT_TRUE(same(exported.m, want.m, 16)) << n;

    znVector3 p = {v(), v(), v()};
    const float *e = a.m;
    znVector3 point = {e[12] + ((p.x * e[0] + p.y * e[4]) + p.z * e[8]),
                       e[13] + ((p.x * e[1] + p.y * e[5]) + p.z * e[9]),
                       e[14] + ((p.x * e[2] + p.y * e[6]) + p.z * e[10])};
    znVector3 dir = {(p.x * e[0] + p.y * e[4]) + p.z * e[8], (p.x * e[1] + p.y * e[5]) + p.z * e[9],
                     (p.x * e[2] + p.y * e[6]) + p.z * e[10]};
    znVector3 gp = zn::m4::point(a, p), gd = zn::m4::direction(a, p), ep, ed;
    znM4_vec3Mul(&a, &p, &ep);
    znM4_lVec3Mul(&a, &p, &ed);
    ASSERT_TRUE(same(&gp.x, &point.x, 3) && same(&ep.x, &point.x, 3)) << n;
    ASSERT_TRUE(same(&gd.x, &dir.x, 3) && same(&ed.x, &dir.x, 3)) << n;
  }
}

namespace {

// The ray-triangle test as its steps are written: t first, then the edge
// tests on the side of the determinant.
int literalRayTri(const znVector3 &o, const znVector3 &d, const znVector3 &a, const znVector3 &b,
                  const znVector3 &c, float *uvw, float *t) {
  auto sub = [](znVector3 x, znVector3 y) { return znVector3{x.x - y.x, x.y - y.y, x.z - y.z}; };
  auto cross = [](znVector3 x, znVector3 y) {
    return znVector3{x.y * y.z - y.y * x.z, x.z * y.x - y.z * x.x, x.x * y.y - y.x * x.y};
  };
  auto dot = [](znVector3 x, znVector3 y) { return x.x * y.x + x.y * y.y + x.z * y.z; };
  znVector3 e1 = sub(b, a), e2 = sub(c, a), P = cross(d, e2);
  float det = dot(P, e1), inv = 1.0f / det;
  znVector3 S = sub(o, a), Q = cross(S, e1);
  float tt = dot(Q, e2) * inv;
  if (tt < 0.0f) return 0;
  float u, v;
  if (det > 1e-6f) {
    u = dot(S, P);
    if (u < 0.0f || u > det) return 0;
    v = dot(d, Q);
    if (v < 0.0f || u + v > det) return 0;
  } else if (det < -1e-6f) {
    u = dot(S, P);
    if (u > 0.0f || u < det) return 0;
    v = dot(d, Q);
    if (v > 0.0f || u + v < det) return 0;
  } else {
    return 0;
  }
  *t = tt;
  uvw[1] = u * inv;
  uvw[2] = v * inv;
  uvw[0] = 1.0f - (uvw[1] + uvw[2]);
  return 1;
}

struct TriCase {
  znVector3 o, d, a, b, c;
};

// Random triangles and rays, many of them through edges, corners, the
// origin's plane or parallel to the triangle, some with awkward values.
TriCase triCase(Values &v, int n) {
  auto q = [&](float x) { return std::round(x * 4) / 4; };  // on a coarse grid: exact edges
  TriCase k;
  bool coarse = n % 3 == 0;
  auto pt = [&] {
    znVector3 p = {v.plain(), v.plain(), v.plain()};
    return coarse ? znVector3{q(p.x), q(p.y), q(p.z)} : p;
  };
  k.a = pt(), k.b = pt(), k.c = pt(), k.o = pt();
  if (n % 7 == 0) k.o = k.a;                            // from a corner
  if (n % 11 == 0) k.c = {k.a.x + (k.b.x - k.a.x) * 2, k.a.y + (k.b.y - k.a.y) * 2,
                          k.a.z + (k.b.z - k.a.z) * 2};  // degenerate
  znVector3 target = n % 2 ? k.b : pt();
  if (n % 5 == 0) target = {(k.a.x + k.b.x) / 2, (k.a.y + k.b.y) / 2, (k.a.z + k.b.z) / 2};
  k.d = {target.x - k.o.x, target.y - k.o.y, target.z - k.o.z};
  if (n % 13 == 0) k.d = {k.b.x - k.a.x, k.b.y - k.a.y, k.b.z - k.a.z};  // parallel
  if (n % 17 == 0) k.o.x = v();
  if (n % 19 == 0) k.d.y = v();
  if (n % 23 == 0) k.c.z = v();
  return k;
}

}  // namespace

TEST(InlineForms, RayTriangleGivesTheLiteralResultsOneAndFourAtATime) {
  Values v(22);
  int hits = 0;
  for (int n = 0; n < 40000; n += 4) {
    TriCase k[4];
    for (int j = 0; j < 4; ++j) k[j] = triCase(v, n + j);
    // Four triangles of one ray for the batch test.
    for (int j = 1; j < 4; ++j) k[j].o = k[0].o, k[j].d = k[0].d;
    const znVector3 *a[4], *b[4], *c[4];
    for (int j = 0; j < 4; ++j) a[j] = &k[j].a, b[j] = &k[j].b, c[j] = &k[j].c;
    zn::f4 A[3], B[3], C[3];
    zn::trig::gather4(a, A);
    zn::trig::gather4(b, B);
    zn::trig::gather4(c, C);
    zn::trig::Hits4 h = zn::trig::rayTriangles4(k[0].o, k[0].d, A, B, C);
    for (int j = 0; j < 4; ++j) {
      float wuvw[3] = {7, 7, 7}, wt = 7, guvw[3] = {7, 7, 7}, gt = 7, euvw[3] = {7, 7, 7}, et = 7;
      int want = literalRayTri(k[j].o, k[j].d, k[j].a, k[j].b, k[j].c, wuvw, &wt);
      int got = zn::trig::rayTriangle(k[j].o, k[j].d, k[j].a, k[j].b, k[j].c, guvw, &gt);
      int exported = znTrig_rayTriInt(&k[j].o, &k[j].d, &k[j].a, &k[j].b, &k[j].c, euvw, &et);
      ASSERT_EQ(got, want) << n + j;
      ASSERT_EQ(exported, want) << n + j;
      ASSERT_EQ((h.mask >> j) & 1, want) << n + j;
      // Nothing is written on a miss.
      ASSERT_TRUE(same(guvw, wuvw, 3) && same(&gt, &wt, 1)) << n + j;
      ASSERT_TRUE(same(euvw, wuvw, 3) && same(&et, &wt, 1)) << n + j;
      if (!want) continue;
      hits++;
      float lane[4] = {h.t[j], h.uvw[0][j], h.uvw[1][j], h.uvw[2][j]};
      float ref[4] = {wt, wuvw[0], wuvw[1], wuvw[2]};
      ASSERT_TRUE(same(lane, ref, 4)) << n + j;
    }
  }
  EXPECT_GT(hits, 4000);
}

// Rows of points (x, y, z and anything) transpose into the gathered form.
TEST(InlineForms, TransposedRowsAreTheGatheredPoints) {
  znVector3 p[5] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}};
  const znVector3 *q[4] = {&p[3], &p[0], &p[2], &p[1]};
  zn::f4 rows[4], t[3], g[3];
  for (int k = 0; k < 4; ++k) rows[k] = zn::load4(&q[k]->x);
  zn::trig::transpose4(rows, t);
  zn::trig::gather4(q, g);
  EXPECT_TRUE(sameBits(t, g, sizeof t));
  EXPECT_EQ(g[0][0], 10.0f);
  EXPECT_EQ(g[2][1], 3.0f);
}
