// Geometry: edge derivation as a table, normals, the stored points, the
// box, and the unit cube's volume, centroid, mass and inertia.
#include <cmath>

#include "shapetest.h"
#include "znmath/zntrig.h"

using shapetest::Tri;
using Edges = std::vector<std::pair<int32_t, int32_t>>;

// Edges come out in the order their sides are first met, i0-i1, i1-i2, i2-i0, triangle by
// triangle, each with the smaller index first. For {0, 1, 2} and {2, 1, 3} the side 2-1 is already
// there as (1, 2), so the second triangle adds just (1, 3) and (2, 3). Sides that share a key,
// such as 1|2 = 0|3 = 3, must still stay separate edges.
TEST(ShapeGeometry, EdgeDerivation) {
  struct Case {
    const char *what;
    int32_t points;
    std::vector<Tri> tris;
    Edges edges;
  } cases[] = {
      {"single triangle", 3, {{0, 1, 2}}, {{0, 1}, {1, 2}, {0, 2}}},
      {"shared side, opposite directions", 4, {{0, 1, 2}, {2, 1, 3}},
       {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}}},
      {"tetrahedron", 4, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}},
       {{0, 2}, {1, 2}, {0, 1}, {1, 3}, {0, 3}, {2, 3}}},
      {"keys 1|2 and 0|3 collide", 7, {{0, 3, 5}, {1, 2, 6}},
       {{0, 3}, {3, 5}, {0, 5}, {1, 2}, {2, 6}, {1, 6}}},
      {"same triangle twice", 3, {{2, 1, 0}, {0, 1, 2}}, {{1, 2}, {0, 1}, {0, 2}}},
  };
  for (const Case &c : cases) {
    znShape *s = znShape_ctor(nullptr, 1);
    ZN_CALL(s, setNumPoints, c.points);
    shapetest::setTriangles(s, c.tris);
    EXPECT_EQ(ZN_CALL(s, buildEdges), 1) << c.what;
    EXPECT_EQ(shapetest::edgesOf(s), c.edges) << c.what;
    // The flags keep room for every side; selecting all sets them all.
    int32_t sides = 3 * (int32_t)c.tris.size();
    // Sized by sides, not by distinct edges: the tetrahedron has 6 edges but 3 * 4 = 12 flags, and
    // the selection count below is 12 too.
    EXPECT_EQ(s->edgeSelection->size, sides) << c.what;
    ZN_CALL(s, setSelectionType, 2);
    ZN_CALL(s, selectAllElem);
    EXPECT_EQ(znShU_getSelectionCount(s->edgeSelection), sides) << c.what;
    zn::unRef(s);
  }
}

// With no triangles to derive from, buildEdges answers 0 and must leave edges set by hand in
// place; buildGeometry still answers 1.
TEST(ShapeGeometry, NoTrianglesKeepsTheEdges) {
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(s, setNumEdges, 2);
  EXPECT_EQ(ZN_CALL(s, buildEdges), 0);
  EXPECT_EQ(ZN_CALL(s, getNumEdges), 2);
  EXPECT_EQ(ZN_CALL(s, buildGeometry), 1);
  EXPECT_EQ(ZN_CALL(s, getNumEdges), 2);
  zn::unRef(s);
}

// Closed meshes: every point normal points away from the centre, and a
// corner's normal is the normalised, unweighted sum of its triangles'.
TEST(ShapeGeometry, NormalsPointOutwards) {
  znShape *s = shapetest::cube();
  ZN_CALL(s, buildGeometry);
  // The 12 sides of the cube plus one diagonal on each of its 6 faces.
  EXPECT_EQ(ZN_CALL(s, getNumEdges), 18);
  znVector3 c = {0.5f, 0.5f, 0.5f};
  for (int32_t i = 0; i < 8; i++) {
    znVector3 d, *n = ZN_CALL(s, getNormal, i);
    znV3_sub(&d, ZN_CALL(s, getPoint, i), &c);
    EXPECT_GT(znV3_dot(n, &d), 0.5f) << i;
    EXPECT_NEAR(znV3_length(n), 1.0f, 1e-6f);
  }
  // Point 1: one triangle of the bottom, one of the front, two of x = 1.
  znVector3 *n1 = ZN_CALL(s, getNormal, 1);
  // The four unit normals add up to (2, -1, -1), whose length is sqrt(6), giving about (0.816,
  // -0.408, -0.408).
  const float r6 = 1.0f / sqrtf(6.0f);
  EXPECT_NEAR(n1->x, 2 * r6, 1e-6f);
  EXPECT_NEAR(n1->y, -r6, 1e-6f);
  EXPECT_NEAR(n1->z, -r6, 1e-6f);
  znTriangle *t = ZN_CALL(s, getTriangle, 0);
  EXPECT_EQ(t->normal.z, -1.0f);
  // The cross product of two perpendicular unit sides has length 1, twice the triangle's area of
  // 0.5.
  EXPECT_EQ(t->normLength, 1.0f);
  EXPECT_EQ(t->invNormLength, 1.0f);
  zn::unRef(s);

  znShape *in = shapetest::cube(false);
  ZN_CALL(in, computeNormals);
  // The difference overwrites c, which is also the second operand. With the reversed winding the
  // normal points against this outward direction, hence the negative dot product.
  znV3_sub(&c, ZN_CALL(in, getPoint, 6), &c);
  EXPECT_LT(znV3_dot(ZN_CALL(in, getNormal, 6), &c), 0.0f);
  zn::unRef(in);
}

// A degenerate triangle: zero normal, infinite inverse length, nothing
// added to its points.
TEST(ShapeGeometry, DegenerateTriangle) {
  znShape *s = znShape_ctor(nullptr, 1);
  shapetest::setPoints(s, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}});
  shapetest::setTriangles(s, {{0, 1, 2}, {0, 1, 3}});
  ZN_CALL(s, computeNormals);
  // Points 0, 1 and 2 lie on one line, so their cross product is zero. Point 2 belongs to this
  // triangle alone and keeps a zero normal; point 0 also belongs to {0, 1, 3} and gets exactly
  // that one's (0, 0, 1). Adding zero times infinity would have left NaN in both.
  znTriangle *t = ZN_CALL(s, getTriangle, 0);
  EXPECT_EQ(t->normLength, 0.0f);
  EXPECT_TRUE(std::isinf(t->invNormLength));
  EXPECT_EQ(t->normal.x, 0.0f);
  EXPECT_EQ(ZN_CALL(s, getNormal, 2)->z, 0.0f);
  EXPECT_EQ(ZN_CALL(s, getNormal, 0)->z, 1.0f);
  zn::unRef(s);
}

// A mesh with fewer normals than points (grown by addPoint) gets them.
TEST(ShapeGeometry, AddedPointsGetNormals) {
  znShape *s = znShape_ctor(nullptr, 1);
  shapetest::setPoints(s, {{0, 0, 0}, {1, 0, 0}});
  znVector3 p = {0, 1, 0};
  ZN_CALL(s, addPoint, &p);
  shapetest::setTriangles(s, {{0, 1, 2}});
  ZN_CALL(s, buildGeometry);
  // Both arrays started with the two points of setPoints; the build has to bring normals and
  // stored points up to 3.
  EXPECT_EQ(s->normals->size, 3);
  EXPECT_EQ(ZN_CALL(s, getNormal, 2)->z, 1.0f);
  EXPECT_EQ(s->origPoints->size, 3);
  EXPECT_EQ(ZN_CALL(s, getOrigPoint, 2)->y, 1.0f);
  zn::unRef(s);
}

TEST(ShapeGeometryDeath, IndexOutsideThePointsStops) {
  znShape *s = znShape_ctor(nullptr, 1);
  shapetest::setPoints(s, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  shapetest::setTriangles(s, {{0, 1, 3}});
  // Three points allow the indices 0 to 2, so 3 is the first one outside. EXPECT_DEATH runs the
  // call in a child process, which leaves s usable for the second check and the release.
  EXPECT_DEATH(ZN_CALL(s, computeNormals), "znShape::computeNormals - vertex index out of range");
  EXPECT_DEATH(ZN_CALL(s, computeVolume), "znShape::computeVolume - vertex index out of range");
  zn::unRef(s);
}

TEST(ShapeGeometry, StoreShapeChildrenFirst) {
  znShape *p = znShape_ctor(nullptr, 1), *c = znShape_ctor(nullptr, 1);
  ZN_CALL(p, addChild, c);
  shapetest::setPoints(p, {{1, 1, 1}});
  shapetest::setPoints(c, {{2, 2, 2}, {3, 3, 3}});
  // One call on the parent has to store the child's points as well. Later p and bare are released
  // but not c, which was handed to p by addChild.
  ZN_CALL(p, storeShape);
  EXPECT_EQ(ZN_CALL(p, getOrigPoint, 0)->x, 1.0f);
  EXPECT_EQ(ZN_CALL(c, getOrigPoint, 1)->x, 3.0f);
  znShape *bare = znShape_ctor(nullptr, 1);
  znVector3 v = {5, 5, 5};
  ZN_CALL(bare, addPoint, &v);
  ZN_CALL(bare, storeShape);  // stored points without storage: nothing
  EXPECT_EQ(bare->origPoints->size, 0);
  zn::unRef(p);
  zn::unRef(bare);
}

TEST(ShapeGeometry, BoundingBox) {
  znShape *s = znShape_ctor(nullptr, 1);
  // Without points the box is inverted, min above max, so that the first real point replaces both
  // limits.
  znAABB *b = ZN_CALL(s, calcBBox);
  EXPECT_EQ(b, &s->aabb);
  EXPECT_EQ(b->min.x, 9e9f);
  // Floats of this size lie 1024 apart, so 9e9f is really 8999999488.
  EXPECT_EQ(b->min.x, 8999999488.0f);
  EXPECT_EQ(b->max.z, -9e9f);
  shapetest::setPoints(s, {{1, -2, 3}, {-1, 4, 0}, {0, 0, 5}});
  // b points into the shape, so the new limits show through it without fetching it again. Each
  // limit may come from a different point: here max takes x from the first, y from the second and
  // z from the third.
  ZN_CALL(s, calcBBox);
  EXPECT_EQ(std::vector<float>({b->min.x, b->min.y, b->min.z, b->max.x, b->max.y, b->max.z}),
            std::vector<float>({-1, -2, 0, 1, 4, 5}));
  zn::unRef(s);
}

namespace {

// The sign is the one expected of the mass and of every inertia entry under that winding.
struct MassCase {
  bool outward;
  float sign;
};

}  // namespace

// The unit cube, both windings: the volume is absolute, the mass signed.
TEST(ShapeGeometry, CubeVolumeCentroidInertia) {
  for (MassCase mc : {MassCase{true, 1.0f}, MassCase{false, -1.0f}}) {
    znShape *s = shapetest::cube(mc.outward);
    EXPECT_NEAR(ZN_CALL(s, computeVolume), 1.0f, 1e-6f);
    znVector3 mean = {0, 0, 0};
    // The reference value: the plain mean of the 12 triangle centres, which calcCentroid must
    // match. All triangles of the cube have the same area, so weighting by area would give the
    // same point.
    for (int32_t k = 0; k < 12; k++) {
      znTriangle *t = ZN_CALL(s, getTriangle, k);
      znVector3 m;
      znTrig_calcTriangleCenter(ZN_CALL(s, getPoint, t->i0), ZN_CALL(s, getPoint, t->i1),
                                ZN_CALL(s, getPoint, t->i2), &m);
      znV3_add(&mean, &mean, &m);
    }
    znVector3 c = ZN_CALL(s, calcCentroid);
    EXPECT_NEAR(c.x, mean.x / 12, 1e-6f);
    EXPECT_NEAR(c.y, mean.y / 12, 1e-6f);
    EXPECT_NEAR(c.z, mean.z / 12, 1e-6f);
    float mass = 0;
    znVector3 centre;
    znMatrix3 I;
    EXPECT_EQ(znShU_computeInertiaAndMass(s, &mass, &centre, I), I);
    EXPECT_NEAR(mass, mc.sign, 1e-6f);
    // The centre stays at 0.5 for both windings, since the sign of the mass cancels out.
    for (float v : {centre.x, centre.y, centre.z}) EXPECT_NEAR(v, 0.5f, 1e-6f);
    // The inertia is taken about the origin, a corner of the cube, not about its centre. At
    // density 1 the diagonal is 1/3 + 1/3 = 2/3 and the rest is -(1/2 * 1/2) = -1/4. Entries are
    // indexed column by column.
    for (int r = 0; r < 3; r++)
      for (int col = 0; col < 3; col++)
        EXPECT_NEAR(I[3 * col + r], mc.sign * (r == col ? 2.0f / 3.0f : -0.25f), 1e-6f)
            << r << "," << col;
    zn::unRef(s);
  }
}

// Points held in world space: the volume is still the own frame's, and the
// points stay where they were.
TEST(ShapeGeometry, VolumeInAbsoluteSpace) {
  znShape *s = shapetest::cube();
  znMatrix4 m = shapetest::translation(3, 0, 0);
  znM4_scale(&m, 2, 1, 1);
  ZN_CALL(s, setMatrix, &m);
  ZN_CALL(s, mapToSpace, 2);
  float x = ZN_CALL(s, getPoint, 1)->x;
  // Point 1 has x = 1, scaled first and then moved: 2 * 1 + 3 = 5.
  EXPECT_EQ(x, 5.0f);
  // Measured on the world points the volume would be 2 and the centroid's x would be 4.
  EXPECT_NEAR(ZN_CALL(s, computeVolume), 1.0f, 1e-6f);
  EXPECT_NEAR(ZN_CALL(s, calcCentroid).x, 0.5f, 1e-6f);
  EXPECT_EQ(s->pointSpace, 2);
  EXPECT_NEAR(ZN_CALL(s, getPoint, 1)->x, x, 1e-6f);
  zn::unRef(s);
}
