// The znTrig_ kernels: exact cases and closed forms, and random cases against
// double-precision references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "mathcheck.h"

// Runs the geometry kernels on small inputs whose answers can be worked out by hand, mostly with
// values that floats hold exactly, so results can be compared with EXPECT_EQ. Output variables are
// often preset to odd values such as 9, 7 or -9, which shows whether a miss wrote anything. Seeded
// random tests then compare the kernels with double-precision formulas or with a geometric
// property of the answer. The sweep tests share fallingPoint and build up from the crossing time,
// through the positions at that time, to the full point-triangle collision.
TEST(Trig, TriangleCenterAndUVW) {
  znVector3 a = {0, 0, 0}, b = {3, 0, 0}, c = {0, 3, 6}, out;
  // Each component is the mean of the corners: (0 + 3 + 0) / 3 = 1, (0 + 0 + 3) / 3 = 1 and (0 + 0
  // + 6) / 3 = 2.
  znTrig_calcTriangleCenter(&a, &b, &c, &out);
  EXPECT_EQ(out, (znVector3{1, 1, 2}));
  znVector3 one = {1, 0, 0};
  znTrig_calcTriangleCenter(&one, &a, &a, &out);
  EXPECT_EQ(out.x, 1.0f / 3.0f);
  // The output overwrites an input, so each component of a has to be read before it is replaced.
  znTrig_calcTriangleCenter(&a, &b, &c, &a);  // into the first corner
  EXPECT_EQ(a, (znVector3{1, 1, 2}));

  znVector3 p = {2, 0, 0}, q = {0, 4, 0}, r = {0, 0, 8};
  // The weights sum to 1 and apply to p, q and r in that order: 0.5 * 2 = 1, 0.25 * 4 = 1, 0.25 *
  // 8 = 2.
  float uvw[3] = {0.5f, 0.25f, 0.25f};
  znTrig_pointFromUVW(&p, &q, &r, uvw, &out);
  EXPECT_EQ(out, (znVector3{1, 1, 2}));
  // A null output must be accepted; the check is only that the call returns.
  znTrig_pointFromUVW(&p, &q, &r, uvw, nullptr);
}

// The weights come back in corner order, so uvw[0] = 1 - u - v belongs to the first corner. A hit
// needs t >= 0, u >= 0, v >= 0 and u + v <= 1, with the limits themselves included.
TEST(Trig, RayTriangleCases) {
  znVector3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0};
  znVector3 o = {0.25f, 0.25f, 1}, down = {0, 0, -1}, up = {0, 0, 1};
  float uvw[3] = {9, 9, 9}, t = 9;
  // From height 1 straight down, the ray meets z = 0 at (0.25, 0.25) after t = 1. That point is
  // 0.25 b + 0.25 c, which leaves 0.5 for a.
  ASSERT_EQ(znTrig_rayTriInt(&o, &down, &a, &b, &c, uvw, &t), 1);
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(uvw[0], 0.5f);
  EXPECT_EQ(uvw[1], 0.25f);
  EXPECT_EQ(uvw[2], 0.25f);
  // Away from the triangle: t < 0, nothing written.
  float keep[3] = {7, 7, 7}, kt = 7;
  EXPECT_EQ(znTrig_rayTriInt(&o, &up, &a, &b, &c, keep, &kt), 0);
  EXPECT_EQ(kt, 7.0f);
  EXPECT_EQ(keep[0], 7.0f);
  // Two-sided: the reversed triangle is hit too, with the same point.
  ASSERT_EQ(znTrig_rayTriInt(&o, &down, &a, &c, &b, uvw, &t), 1);
  EXPECT_EQ(t, 1.0f);
  // a is still the first corner and keeps its weight of 0.5; the weights of b and c change places,
  // but both are 0.25.
  EXPECT_EQ(uvw[0], 0.5f);
  // Through an edge (u + v = det) and a corner.
  znVector3 e = {0.5f, 0.5f, 2}, corner = {1, 0, 3};
  EXPECT_EQ(znTrig_rayTriInt(&e, &down, &a, &b, &c, uvw, &t), 1);
  EXPECT_EQ(uvw[0], 0.0f);
  EXPECT_EQ(t, 2.0f);
  // Both outputs may be null when only the yes or no answer is wanted.
  EXPECT_EQ(znTrig_rayTriInt(&corner, &down, &a, &b, &c, nullptr, nullptr), 1);
  // Just outside, and parallel to the plane.
  znVector3 out1 = {0.6f, 0.5f, 1}, flat = {1, 0, 0}, side = {-1, 0.2f, 0};
  // Here u + v = 0.6 + 0.5 = 1.1, past the long edge.
  EXPECT_EQ(znTrig_rayTriInt(&out1, &down, &a, &b, &c, uvw, &t), 0);
  // This ray lies in the triangle's plane and runs across it, yet counts as a miss: the
  // determinant is 0, so there is no single t to report.
  EXPECT_EQ(znTrig_rayTriInt(&side, &flat, &a, &b, &c, uvw, &t), 0);
  // Origin in the plane: t = 0 counts.
  znVector3 inplane = {0.2f, 0.2f, 0};
  EXPECT_EQ(znTrig_rayTriInt(&inplane, &down, &a, &b, &c, uvw, &t), 1);
  EXPECT_EQ(t, 0.0f);
}

TEST(Trig, RayTriangleAgreesWithDoubleReference) {
  // With a fixed seed the engine yields the same sequence on each run, so a failing n can be
  // reproduced.
  std::mt19937 g(31);
  std::uniform_real_distribution<float> u(-2, 2);
  int hits = 0, checked = 0;
  for (int n = 0; n < 20000; ++n) {
    znVector3 v[5];
    for (auto &x : v) x = {u(g), u(g), u(g)};
    znVector3 &o = v[0], &d = v[1], &a = v[2], &b = v[3], &c = v[4];
    // Moller-Trumbore in double with the barycentric margin.
    double e1[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
    // Casting the first operand makes the subtraction run in double; otherwise the reference could
    // carry the same float rounding as the kernel.
    double e2[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
    double D[3] = {d.x, d.y, d.z}, S[3] = {(double)o.x - a.x, (double)o.y - a.y, (double)o.z - a.z};
    auto cross = [](const double *p, const double *q, double *r) {
      r[0] = p[1] * q[2] - p[2] * q[1];
      r[1] = p[2] * q[0] - p[0] * q[2];
      r[2] = p[0] * q[1] - p[1] * q[0];
    };
    auto dot = [](const double *p, const double *q) {
      return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
    };
    double P[3], Q[3];
    cross(D, e2, P);
    cross(S, e1, Q);
    double det = dot(P, e1);
    // A tiny determinant means a ray nearly parallel to the plane, a thin triangle or a short
    // direction. Dividing by it would magnify rounding errors, so such cases are left out.
    if (std::fabs(det) < 1e-3) continue;
    // These solve o + t d = a + u e1 + v e2, so uu is the weight of b, vv the weight of c, and tt
    // is measured in lengths of d, which is not normalised.
    double uu = dot(S, P) / det, vv = dot(D, Q) / det, tt = dot(Q, e2) / det;
    // The smallest of the four limits decides the case. With uu = 0.2, vv = 0.3 and tt = 1 it is
    // 0.2, a hit; with uu = 0.7 and vv = 0.5 it is -0.2, a miss.
    double margin = std::min({uu, vv, 1 - uu - vv, tt});
    // Close to a border, float and double may rightly disagree about the hit, so only clear cases
    // are compared.
    if (std::fabs(margin) < 1e-4) continue;
    ++checked;
    float uvw[3], t;
    int hit = znTrig_rayTriInt(&o, &d, &a, &b, &c, uvw, &t);
    ASSERT_EQ(hit, margin > 0 ? 1 : 0) << n;
    if (hit) {
      ++hits;
      EXPECT_NEAR(t, tt, 1e-4 * (1 + std::fabs(tt)));
      EXPECT_NEAR(uvw[1], uu, 1e-4);
      EXPECT_NEAR(uvw[2], vv, 1e-4);
      znVector3 p;
      znTrig_pointFromUVW(&a, &b, &c, uvw, &p);
      // The hit point is reached by two routes, along the ray and as a mix of the corners, and
      // both must agree. The tolerance grows with tt because the error in t does too.
      znVector3 q = {o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
      EXPECT_TRUE(nearV3(p, q, 1e-3 * (1 + std::fabs(tt))));
    }
  }
  // Without these minimums the test would still pass if the filters skipped nearly everything or
  // if too few rays hit.
  EXPECT_GT(checked, 15000);
  EXPECT_GT(hits, 500);
}

// The edge rows fix a half-open rule: the bottom and left edges belong to the square, the top and
// right edges do not. A point on the side between two neighbouring squares would thus count for
// just one of them. The first row has z = 7 to show that only x and y matter.
TEST(Trig, PointInPolygonTable) {
  znVector3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // An L: the unit square's upper right quarter cut away.
  znVector3 ell[6] = {{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 1, 0}, {0, 1, 0}};
  struct {
    const znVector3 *poly;
    // A count of 0 is valid input and puts the point outside.
    int n;
    znVector3 p;
    int in;
  } cases[] = {
      {square, 4, {0.5f, 0.5f, 7}, 1},  {square, 4, {0.5f, 0, 0}, 1},  // bottom edge inside
      {square, 4, {0.5f, 1, 0}, 0},     {square, 4, {0, 0.5f, 0}, 1},  // left edge inside
      {square, 4, {1, 0.5f, 0}, 0},     {square, 4, {1.5f, 0.5f, 0}, 0},
      {square, 4, {-0.1f, 0.5f, 0}, 0}, {ell, 6, {0.25f, 0.75f, 0}, 1},
      {ell, 6, {0.75f, 0.75f, 0}, 0},   {ell, 6, {0.75f, 0.25f, 0}, 1},
      {square, 0, {0.5f, 0.5f, 0}, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(znTrig_pointInPolygon2D(&c.p, c.poly, c.n), c.in) << c.p.x << " " << c.p.y;
}

// A hit needs one crossing point that lies on both segments. In the second row y = 0 meets x = 1
// at (1, 0), a quarter of the way along each. In the sixth the lines would only meet near x = 30 /
// 19 = 1.58, past the ends of both segments, so it is a miss.
TEST(Trig, SegmentCrossingTable) {
  struct {
    znVector3 a, b, c, d;
    int hit;
    float x, y;
  } cases[] = {
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, 1, 1},
      {{0, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 3, 0}, 1, 1, 0},
      {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, 1, 1, 1},  // meeting at an endpoint
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0, 0, 0},  // collinear overlap
      {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, 0, 0, 0},  // parallel
      {{0, 0, 0}, {1, 1, 0}, {0, 2, 0}, {1.5f, 1.6f, 0}, 0, 0, 0},
      {{0, 0, 5}, {2, 2, -5}, {0, 2, 1}, {2, 0, 3}, 1, 1, 1},  // z ignored
  };
  for (const auto &c : cases) {
    float out[2] = {-9, -9};
    EXPECT_EQ(znTrig_lineLineIntersect2D(&c.a, &c.b, &c.c, &c.d, out), c.hit) << c.b.x;
    if (c.hit) {
      EXPECT_EQ(out[0], c.x);
      EXPECT_EQ(out[1], c.y);
      // The answer must not depend on whether the caller asks for the point.
      EXPECT_EQ(znTrig_lineLineIntersect2D(&c.a, &c.b, &c.c, &c.d, nullptr), 1);
    } else {
      EXPECT_EQ(out[0], -9.0f);
    }
  }
}

// The parameter is the projection onto a-b clamped to 0..1, and the offset runs from the closest
// point to p. For (1, 3, 0) it is 4 / 16 = 0.25. For (7, 0, 4) it would be 28 / 16 = 1.75, is
// clamped to 1, and leaves (3, 0, 4) with length 5.
TEST(Trig, PointSegmentDistance) {
  znVector3 a = {0, 0, 0}, b = {4, 0, 0}, off;
  float t;
  struct {
    znVector3 p;
    float dist, t;
    znVector3 off;
  } cases[] = {
      {{1, 3, 0}, 3, 0.25f, {0, 3, 0}}, {{-3, 4, 0}, 5, 0, {-3, 4, 0}},
      {{7, 0, 4}, 5, 1, {3, 0, 4}},                                    // beyond b: offset from b
      {{2, 0, 0}, 0, 0.5f, {0, 0, 0}},  {{4, 1, 0}, 1, 1, {0, 1, 0}},  // d = |b - a|^2 is b
  };
  for (const auto &c : cases) {
    EXPECT_EQ(znTrig_pointSegDist(&a, &b, &c.p, &off, &t), c.dist) << c.p;
    EXPECT_EQ(t, c.t) << c.p;
    EXPECT_EQ(off, c.off) << c.p;
  }
  znVector3 p = {0, 3, 4};
  // With both ends equal the squared length is 0 and there is nothing to project on, so t is 0 and
  // the distance is taken from a: sqrt(9 + 16) = 5.
  EXPECT_EQ(znTrig_pointSegDist(&a, &a, &p, nullptr, &t), 5.0f);  // zero length
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(znTrig_pointSegDist(&a, &b, &p, nullptr, nullptr), 5.0f);
}

// The corners form a closed outline: edge i runs from corner i to corner i + 1, and the last edge
// returns to corner 0.
TEST(Trig, PointPolylineDistance) {
  znVector3 sq[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  znVector3 p = {3, 1.5f, 0}, off;
  int32_t edge = -5;
  float t;
  // The nearest edge is 1, from (2, 0) to (2, 2). The point's y of 1.5 is 0.75 of the way up, and
  // it lies 1 to the right.
  EXPECT_EQ(znTrig_pointPolyDist(sq, 4, &p, &edge, &off, &t), 1.0f);
  EXPECT_EQ(edge, 1);
  EXPECT_EQ(t, 0.75f);
  EXPECT_EQ(off, (znVector3{1, 0, 0}));
  // The closing edge 3 -> 0.
  znVector3 left = {-0.5f, 0.5f, 0};
  // Edge 3 runs downwards from (0, 2) to (0, 0), so y = 0.5 is (2 - 0.5) / 2 = 0.75 of the way
  // along.
  EXPECT_EQ(znTrig_pointPolyDist(sq, 4, &left, &edge, &off, &t), 0.5f);
  EXPECT_EQ(edge, 3);
  EXPECT_EQ(t, 0.75f);
  // Equal minima: the first edge wins (edges 0 and 1 share the corner).
  znVector3 corner = {3, -1, 0};
  EXPECT_EQ(znTrig_pointPolyDist(sq, 4, &corner, &edge, &off, &t), std::sqrt(2.0f));
  EXPECT_EQ(edge, 0);
  // The shared corner is the end of edge 0 and the start of edge 1, so t = 1 confirms that edge 0
  // was kept.
  EXPECT_EQ(t, 1.0f);
  // No corners: 1e9 and -1, offset and t untouched.
  off = {7, 7, 7};
  t = 7;
  EXPECT_EQ(znTrig_pointPolyDist(sq, 0, &p, &edge, &off, &t), 1e9f);
  EXPECT_EQ(edge, -1);
  EXPECT_EQ(t, 7.0f);
  EXPECT_EQ(off, (znVector3{7, 7, 7}));
  // A negative count behaves like an empty outline, and all three outputs may be null.
  EXPECT_EQ(znTrig_pointPolyDist(sq, -3, &p, nullptr, nullptr, nullptr), 1e9f);
}

// The comparison gives -1 for less, 0 for equal and 1 otherwise. A NaN is neither less nor equal
// and so gives 1 on either side, while 0 and -0 are equal.
TEST(Trig, DistanceSortAndCompare) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float a, b;
    int r;
  } cmp[] = {{1, 2, -1},  {2, 1, 1},     {1.5f, 1.5f, 0}, {nan, 1, 1},
             {1, nan, 1}, {nan, nan, 1}, {0, -0.0f, 0}};
  for (const auto &c : cmp) {
    znTrigDistRecord a = {1, c.a}, b = {2, c.b};
    EXPECT_EQ(distsort_func(&a, &b), c.r) << c.a << " " << c.b;
  }

  std::mt19937 g(41);
  std::uniform_real_distribution<float> u(-10, 10);
  std::vector<znVector3> pts(300);
  for (auto &p : pts) p = {u(g), u(g), u(g)};
  std::vector<int32_t> idx(300);
  // 7 and 300 share no factor, so this visits each index once, in scrambled order.
  for (int i = 0; i < 300; ++i) idx[i] = (i * 7) % 300;
  znVector3 ref = {1, 2, 3};
  // The lambda captures nothing and reaches the points through ctx. The sort reorders the indices
  // and leaves the points where they are.
  auto get = [](void *ctx, int32_t i) -> const znVector3 * {
    return &(*static_cast<std::vector<znVector3> *>(ctx))[i];
  };
  znTrig_sortPointsIndexByDist(idx.data(), 300, &ref, &pts, get);
  std::vector<int32_t> seen(idx);
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 300; ++i) ASSERT_EQ(seen[i], i);  // a permutation
  auto dist = [&](int32_t i) {
    double dx = pts[i].x - 1.0, dy = pts[i].y - 2.0, dz = pts[i].z - 3.0;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  // The slack covers neighbours whose distances are too close for single precision to tell apart.
  for (int i = 1; i < 300; ++i) EXPECT_LE(dist(idx[i - 1]), dist(idx[i]) + 1e-5) << i;
  znTrig_sortPointsIndexByDist(idx.data(), 0, &ref, &pts, get);
}

// The result is 1 when m^2 is strictly below the limit, so each shape is tried with limits on
// either side of its value, or exactly on it.
TEST(Trig, DegenerateTriangleTest) {
  znVector3 o = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0}, x2 = {2, 0, 0};
  // Right isosceles: cosines 0 at a, 0.7071 at c, minus 0.7071 at b: m^2 = 0.5.
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &y, 0.51f), 1);
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &y, 0.49f), 0);
  // Equilateral: m = -0.5.
  znVector3 e = {0.5f, 0.86602540f, 0};
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &e, 0.26f), 1);
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &e, 0.24f), 0);
  // Collinear with b between a and c: every term is 1.
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &x2, 1.0f), 0);
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &x, &x2, 1.01f), 1);
  // A zero edge contributes 0.
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &o, &x, 0.01f), 1);
  EXPECT_EQ(znTrig_isDegeneratedTriangle(&o, &o, &x, 0.0f), 0);
}

TEST(Trig, PointNearTriangleCases) {
  // The kernel takes four points in one array: the tested point first, then the three corners.
  auto conf = [](znVector3 p) {
    std::vector<znVector3> x = {p, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    return x;
  };
  float uvw[3];
  auto x = conf({0.25f, 0.25f, 0.4f});
  ASSERT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 1);
  EXPECT_EQ(uvw[0], 0.5f);
  EXPECT_EQ(uvw[1], 0.25f);
  EXPECT_EQ(uvw[2], 0.25f);
  // The squared distance has no sign, so both sides of the triangle count as near.
  x = conf({0.25f, 0.25f, -0.4f});
  EXPECT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 1);
  x = conf({0.25f, 0.25f, 0.5f});  // dist^2 must be strictly below h^2
  EXPECT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 0);
  // The projection has b1 + b2 = 0.75 + 0.5 = 1.25, beyond the long edge, though the height of 0.1
  // is well within range.
  x = conf({0.75f, 0.5f, 0.1f});  // projects outside
  EXPECT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 0);
  x = conf({-0.1f, 0.5f, 0.1f});
  EXPECT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 0);
  x = conf({0.5f, 0.5f, 0.1f});  // on the long edge: b1 + b2 = 1
  ASSERT_EQ(znTrig_pointNearTriangle(x.data(), 0.5f, uvw), 1);
  EXPECT_EQ(uvw[0], 0.0f);
  // Corners on one line span no plane, so the answer is 0 even though the point is only 0.1 from
  // the first corner.
  std::vector<znVector3> flat = {{0, 0, 0.1f}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(znTrig_pointNearTriangle(flat.data(), 1, uvw), 0);
}

TEST(Trig, EdgeNearEdgeCases) {
  float ab[2] = {9, 9};
  std::vector<znVector3> x = {{-1, 0, 0}, {1, 0, 0}, {0.5f, -1, 0.1f}, {0.5f, 1, 0.1f}};
  // Points 0 and 1 form the first edge, 2 and 3 the second. The edges are closest at x = 0.5,
  // which is (0.5 + 1) / 2 = 0.75 along the first, and at y = 0, halfway along the second. The gap
  // of 0.1 is below 0.2.
  ASSERT_EQ(znTrig_edgeNearEdge(x.data(), 0.2f, ab), 1);
  EXPECT_EQ(ab[0], 0.75f);
  EXPECT_EQ(ab[1], 0.5f);
  float keep[2] = {9, 9};
  EXPECT_EQ(znTrig_edgeNearEdge(x.data(), 0.1f, keep), 0);  // dist^2 = h^2
  EXPECT_EQ(keep[0], 9.0f);
  // Parallel edges have no unique closest pair, so they are not reported although they are only
  // 0.1 apart.
  std::vector<znVector3> par = {{0, 0, 0}, {1, 0, 0}, {0, 0.1f, 0}, {1, 0.1f, 0}};
  EXPECT_EQ(znTrig_edgeNearEdge(par.data(), 0.5f, ab), 0);
  // An edge shorter than h is skipped.
  std::vector<znVector3> shortEdge = {{-1, 0, 0}, {1, 0, 0}, {0, -0.1f, 0.05f}, {0, 0.1f, 0.05f}};
  EXPECT_EQ(znTrig_edgeNearEdge(shortEdge.data(), 0.3f, ab), 0);
  // With h = 0.1 the second edge, 0.2 long, is long enough, and the gap of 0.05 is in range.
  EXPECT_EQ(znTrig_edgeNearEdge(shortEdge.data(), 0.1f, ab), 1);
  // Closest points of the lines beyond an end of the first edge.
  std::vector<znVector3> beyond = {{-1, 0, 0}, {1, 0, 0}, {1.5f, -1, 0.1f}, {1.5f, 1, 0.1f}};
  // The closest point would be at (1.5 + 1) / 2 = 1.25 on the first edge, outside 0..1.
  EXPECT_EQ(znTrig_edgeNearEdge(beyond.data(), 0.2f, ab), 0);
}

TEST(Trig, EdgeNearEdgeMatchesClosedForm) {
  std::mt19937 g(51);
  std::uniform_real_distribution<float> u(-1, 1);
  int near = 0;
  for (int n = 0; n < 20000; ++n) {
    std::vector<znVector3> x(4);
    for (auto &v : x) v = {u(g), u(g), u(g)};
    float ab[2];
    if (!znTrig_edgeNearEdge(x.data(), 0.5f, ab)) continue;
    ++near;
    // The segment between the two parameter points is perpendicular to both
    // edges.
    double e1[3] = {(double)x[1].x - x[0].x, (double)x[1].y - x[0].y, (double)x[1].z - x[0].z};
    double e2[3] = {(double)x[3].x - x[2].x, (double)x[3].y - x[2].y, (double)x[3].z - x[2].z};
    double d[3] = {x[2].x + e2[0] * ab[1] - (x[0].x + e1[0] * ab[0]),
                   x[2].y + e2[1] * ab[1] - (x[0].y + e1[1] * ab[0]),
                   x[2].z + e2[2] * ab[1] - (x[0].z + e1[2] * ab[0])};
    double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    double l2 = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
    // Dividing by the edge length turns the dot product into a length along the edge, so one
    // tolerance suits long and short edges.
    EXPECT_NEAR((d[0] * e1[0] + d[1] * e1[1] + d[2] * e1[2]) / l1, 0, 1e-3) << n;
    EXPECT_NEAR((d[0] * e2[0] + d[1] * e2[1] + d[2] * e2[2]) / l2, 0, 1e-3) << n;
    EXPECT_GE(ab[0], -1e-6);
    EXPECT_LE(ab[0], 1 + 1e-6);
  }
  EXPECT_GT(near, 500);
}

namespace {

// Static triangle z = 0 and a point moving from p0 to p1.
void fallingPoint(znVector3 p0, znVector3 p1, znVector3 *x0, znVector3 *x1) {
  const znVector3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  x0[0] = p0;
  x1[0] = p1;
  // Both arrays get the same corners, so the point's motion alone decides the crossing.
  for (int i = 0; i < 3; ++i) x0[i + 1] = x1[i + 1] = tri[i];
}

}  // namespace

TEST(Trig, PlaneSweepLinearCases) {
  znVector3 x0[4], x1[4];
  float t = -1;
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, x0, x1);
  ASSERT_EQ(PointInPlaneSweep(x0, x1, &t), 1);
  EXPECT_EQ(t, 0.5f);
  // The height falls from 1 to -3, so it reaches 0 after 1 / 4 of the step.
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, -3}, x0, x1);
  ASSERT_EQ(PointInPlaneSweep(x0, x1, &t), 1);
  EXPECT_EQ(t, 0.25f);
  // Already in the plane at the start, or only at the end: not reported.
  t = -1;
  fallingPoint({0.2f, 0.2f, 0}, {0.2f, 0.2f, -1}, x0, x1);
  EXPECT_EQ(PointInPlaneSweep(x0, x1, &t), 0);
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, 0}, x0, x1);
  EXPECT_EQ(PointInPlaneSweep(x0, x1, &t), 0);
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, x0, x1);  // stays above
  EXPECT_EQ(PointInPlaneSweep(x0, x1, &t), 0);
  fallingPoint({0.2f, 0.2f, 1}, {3, 0.2f, 1}, x0, x1);  // parallel to the plane
  EXPECT_EQ(PointInPlaneSweep(x0, x1, &t), 0);
  // None of the four misses above may write the time, so the -1 set before them must survive.
  EXPECT_EQ(t, -1.0f);
}

// Once the corners move, both the offset and the normal change with s, so their product is a
// quadratic in s; with a still triangle it is linear.
TEST(Trig, PlaneSweepQuadraticMatchesTheInterpolatedNormal) {
  // The triangle grows and tilts while the point moves: with the normal
  // interpolated linearly, (w0 + s dw).(N0 + s dN) = 0 at the reported s.
  std::mt19937 g(61);
  std::uniform_real_distribution<float> u(-1, 1);
  int found = 0;
  for (int n = 0; n < 5000; ++n) {
    znVector3 x0[4], x1[4];
    for (int i = 0; i < 4; ++i) {
      x0[i] = {u(g), u(g), u(g)};
      x1[i] = {x0[i].x + u(g), x0[i].y + u(g), x0[i].z + u(g)};
    }
    float s;
    if (!PointInPlaneSweep(x0, x1, &s)) continue;
    ++found;
    // The accepted range leaves out both ends of the step, in line with the linear cases that
    // start or end in the plane.
    EXPECT_GT(s, 1e-6f);
    EXPECT_LT(s, 0.999999f);
    auto d = [](const znVector3 &a, const znVector3 &b) {
      return std::array<double, 3>{(double)a.x - b.x, (double)a.y - b.y, (double)a.z - b.z};
    };
    auto cross = [](std::array<double, 3> p, std::array<double, 3> q) {
      return std::array<double, 3>{p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                                   p[0] * q[1] - p[1] * q[0]};
    };
    auto N0 = cross(d(x0[2], x0[1]), d(x0[3], x0[1])), N1 = cross(d(x1[2], x1[1]), d(x1[3], x1[1]));
    auto w0 = d(x0[0], x0[1]), w1 = d(x1[0], x1[1]);
    double f = 0, scale = 0;
    for (int k = 0; k < 3; ++k) {
      double w = w0[k] + s * (w1[k] - w0[k]), nn = N0[k] + s * (N1[k] - N0[k]);
      f += w * nn;
      // The scale sums the sizes of the products at both ends, so the allowed residue follows the
      // size of the terms that have to cancel.
      scale += std::fabs(w0[k]) * std::fabs(N0[k]) + std::fabs(w1[k]) * std::fabs(N1[k]);
    }
    EXPECT_NEAR(f, 0, 1e-4 * (1 + scale)) << n;
  }
  EXPECT_GT(found, 200);
}

TEST(Trig, CheckPathAndCollide) {
  znVector3 x0[4], x1[4], out[4];
  float t = -1;
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, x0, x1);
  ASSERT_EQ(CheckPath(x0, x1, out, &t), 1);
  EXPECT_EQ(t, 0.999999f * 0.5f);
  // The expectation is written as the same weighted sum, because another order of operations could
  // round differently and break exact equality.
  EXPECT_EQ(out[0].z, t * -1.0f + (1.0f - t) * 1.0f);
  EXPECT_GT(out[0].z, 0.0f);  // just before the plane
  EXPECT_EQ(out[1], x0[1]);
  // Without out, t is the unscaled time.
  ASSERT_EQ(CheckPath(x0, x1, nullptr, &t), 1);
  EXPECT_EQ(t, 0.5f);
  // No crossing: out = x0 and t = 1.
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, x0, x1);
  ASSERT_EQ(CheckPath(x0, x1, out, &t), 0);
  EXPECT_EQ(t, 1.0f);
  EXPECT_TRUE(sameBits(out, x0, sizeof x0));

  float uvw[3];
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, x0, x1);
  ASSERT_EQ(znTrig_pointTriangleCollide(x0, x1, 0.01f, out, uvw, &t), 1);
  // The crossing is at (0.2, 0.2), so the first corner's weight is 1 - 0.2 - 0.2 = 0.6.
  EXPECT_NEAR(uvw[0], 0.6f, 1e-6);
  EXPECT_NEAR(uvw[1], 0.2f, 1e-6);
  EXPECT_EQ(znTrig_pointTriangleCollide(x0, x1, 0.01f, nullptr, uvw, nullptr), 1);
  // Through the plane outside the triangle.
  fallingPoint({0.8f, 0.8f, 1}, {0.8f, 0.8f, -1}, x0, x1);
  // The point does cross the plane, but at 0.8 + 0.8 = 1.6 it is far past the long edge.
  EXPECT_EQ(znTrig_pointTriangleCollide(x0, x1, 0.01f, out, uvw, &t), 0);
  // Not crossing at all.
  fallingPoint({0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, x0, x1);
  EXPECT_EQ(znTrig_pointTriangleCollide(x0, x1, 0.01f, out, uvw, &t), 0);
}
