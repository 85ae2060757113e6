// The outline shape and the eight builders: counts, chosen points, edges,
// winding and reversal; the class-wide renderer names of the shape family.
#include <cmath>
#include <functional>

#include "shapetest.h"

using Edges = std::vector<std::pair<int32_t, int32_t>>;

namespace {

// One expected point: its index in the shape, its place, and the tolerance for each coordinate. A
// tolerance of 0 demands the exact float value.
struct Point {
  int32_t index;
  znVector3 at;
  float tol;
};

// One row of the builder table. An empty edges list leaves edgeCount as the real check, and a
// clockwise value of 0 or 1 also switches on the reversal checks.
struct Case {
  const char *what;
  std::function<int(znShape *)> build;
  int32_t points;
  std::vector<Point> chosen;
  Edges edges;     // all of them, or empty to check the count only
  int32_t edgeCount;
  int clockwise;  // -1: not checked
};

// Unit square in counter-clockwise order. Tests pass a smaller count to use just its first points,
// so 3 gives a right triangle.
znVector3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// Closed loop of n edges over consecutive points. The remainder wraps the last edge back to the
// start: ring(8, 8) ends with (15, 8), and ring(0, 1) is the single edge (0, 0).
Edges ring(int32_t first, int32_t n) {
  Edges e;
  for (int32_t i = 0; i < n; i++) e.push_back({first + i, first + (i + 1) % n});
  return e;
}

// Three separate closed rings of n points each, with no edge between rings. For n = 8 they start
// at points 0, 8 and 16.
Edges sphereEdges(int32_t n) {
  Edges e;
  for (int32_t k = 0; k < 3; k++)
    for (auto x : ring(k * n, n)) e.push_back(x);
  return e;
}

}  // namespace

TEST(PolyShape, Builders) {
  // Half the shaft width of the flat arrow below, about 0.05 for a width of 0.3. It is worked out
  // in single precision because points 0 and 7 are compared with a tolerance of 0.
  const float h = 0.5f * (0.3f * 0.33333334f);
  // The chosen points pin down where each builder starts. A circle of n points puts point i at (i
  // + 1) * 360 / n degrees, so with n = 4 point 0 is at 90 degrees and point 3 at 360. An arc of 4
  // steps has 5 points from 0 to 180 degrees, so point 1 is at 45. The arrow's last argument folds
  // the head back: at 0 the four head points lie 0.2 to the side at y = 1, at a quarter turn they
  // meet on the axis at 1 - 0.2 = 0.8.
  std::vector<Case> cases = {
      {"polygon closed", [](znShape *s) { return znPo_makePolygon(s, square, 4, 1); }, 4,
       {{2, {1, 1, 0}, 0}}, ring(0, 4), 4, 0},
      {"polygon open", [](znShape *s) { return znPo_makePolygon(s, square, 3, 0); }, 3, {},
       {{0, 1}, {1, 2}}, 2, -1},
      {"polygon of one point", [](znShape *s) { return znPo_makePolygon(s, square, 1, 1); }, 1,
       {}, {{0, 0}}, 1, -1},
      {"circle", [](znShape *s) { return znPo_makeCircle(s, 1, 4); }, 4,
       {{0, {-4.371139e-08f, 1, 0}, 0}, {1, {-1, 0, 0}, 1e-6f}, {3, {1, 0, 0}, 1e-6f}},
       ring(0, 4), 4, 0},
      {"arc", [](znShape *s) { return znPo_makeArc(s, 1, 4); }, 5,
       {{0, {1, 0, 0}, 0}, {1, {0.70710677f, 0.70710677f, 0}, 1e-6f}, {2, {0, 1, 0}, 1e-6f},
        {4, {-1, 0, 0}, 0}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 4, 0},
      {"arrow", [](znShape *s) { return znPo_makeArrow(s, 1, 0.2f, 0); }, 6,
       {{1, {0, 1, 0}, 0}, {2, {0.2f, 1, 0}, 1e-7f}, {3, {-0.2f, 1, 0}, 1e-7f},
        {4, {0, 1, 0.2f}, 1e-7f}, {5, {0, 1, -0.2f}, 1e-7f}},
       {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {4, 2}, {2, 5}, {5, 3}, {3, 4}}, 9, -1},
      {"arrow folded", [](znShape *s) { return znPo_makeArrow(s, 1, 0.2f, 1.5707964f); }, 6,
       {{2, {0, 0.8f, 0}, 1e-6f}, {3, {0, 0.8f, 0}, 1e-6f}, {4, {0, 0.8f, 0}, 1e-6f},
        {5, {0, 0.8f, 0}, 1e-6f}},
       {}, 9, -1},
      {"sphere", [](znShape *s) { return znPo_makeSphere(s, 1, 8); }, 24,
       {{7, {1, 0, 0}, 1e-6f}, {15, {0, 0, -1}, 1e-6f}, {23, {1, 0, 0}, 1e-6f},
        {8, {0, 0.70710677f, -0.70710677f}, 1e-6f}, {16, {0.70710677f, 0, 0.70710677f}, 1e-6f}},
       sphereEdges(8), 24, -1},
      {"diamond", [](znShape *s) { return znPo_makeDiamond(s, 2, 4, 1); }, 4,
       {{1, {-1, 2, 0}, 0}, {2, {0, 4, 0}, 0}, {3, {1, 2, 0}, 0}}, ring(0, 4), 4, 1},
      {"flat arrow", [](znShape *s) { return znPo_makeFlatArrow(s, 1, 0.3f); }, 8,
       {{0, {-h, 0, 0}, 0}, {4, {0, 1, 0}, 0}, {7, {-h, 0, 0}, 0}, {3, {0.15f, 0.8f, 0}, 0}},
       ring(0, 8), 8, 0},
      {"box", [](znShape *s) { return znPo_makeBox(s, 2, 4, 6); }, 8,
       {{0, {-1, -2, -3}, 0}, {6, {1, 2, 3}, 0}, {3, {-1, -2, 3}, 0}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6},
        {3, 7}},
       12, -1},
  };
  // Each row gets a new shape, so the counts and edges come from that one builder and not from an
  // earlier row.
  for (const Case &c : cases) {
    znPolyShape *s = znPolyShape_ctor(nullptr, 1);
    ASSERT_EQ(c.build(s), 1) << c.what;
    EXPECT_EQ(ZN_CALL(s, getNumPoints), c.points) << c.what;
    EXPECT_EQ(ZN_CALL(s, getNumEdges), c.edgeCount) << c.what;
    for (const Point &p : c.chosen) {
      znVector3 *v = ZN_CALL(s, getPoint, p.index);
      EXPECT_NEAR(v->x, p.at.x, p.tol) << c.what << " point " << p.index;
      EXPECT_NEAR(v->y, p.at.y, p.tol) << c.what << " point " << p.index;
      EXPECT_NEAR(v->z, p.at.z, p.tol) << c.what << " point " << p.index;
    }
    // A row without an edge list takes the shape's own edges here, so the next comparison holds by
    // construction and the edge count above is what tests the row.
    Edges edges = c.edges.empty() ? shapetest::edgesOf(s) : c.edges;
    EXPECT_EQ(shapetest::edgesOf(s), edges) << c.what;
    if (c.clockwise >= 0) {
      EXPECT_EQ(ZN_CALL(s, znpo_isclockwise), c.clockwise) << c.what;
      // Reversal changes the order of the points and leaves the index pairs alone. The winding
      // therefore flips, 0 to 1 or 1 to 0, while the edge list must come out unchanged.
      ZN_CALL(s, znpo_invertdirection);
      EXPECT_EQ(ZN_CALL(s, znpo_isclockwise), 1 - c.clockwise) << c.what << " reversed";
      EXPECT_EQ(shapetest::edgesOf(s), edges) << c.what << " reversed";
    }
    zn::unRef(s);
  }
}

TEST(PolyShape, SphereRingsLieInTheirPlanes) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  ASSERT_EQ(znPo_makeSphere(s, 1, 8), 1);
  // With 8 points per ring, points 0 to 7 lie in the plane z = 0, 8 to 15 in x = 0 and 16 to 23 in
  // y = 0. The first ring must be exact; the other two may be off by rounding.
  for (int32_t i = 0; i < 8; i++) {
    EXPECT_NEAR(ZN_CALL(s, getPoint, 8 + i)->x, 0.0f, 1e-7f);
    EXPECT_NEAR(ZN_CALL(s, getPoint, 16 + i)->y, 0.0f, 1e-7f);
    EXPECT_EQ(ZN_CALL(s, getPoint, i)->z, 0.0f);
  }
  zn::unRef(s);
}

// Too few points for a circle, arc or sphere (or none for a polygon): 0,
// and the shape is untouched.
TEST(PolyShape, RefusedCountsLeaveTheShape) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  // The box gives known contents to compare with afterwards: 8 points, 12 edges, and point 6 at
  // (1, 1, 1), half of each side length.
  znPo_makeBox(s, 2, 2, 2);
  // The refused inputs are a positive count that is too small, zero, a negative count, and a null
  // point array with a count that would otherwise do.
  std::vector<std::function<int()>> refused = {
      [&] { return znPo_makeCircle(s, 1, 2); }, [&] { return znPo_makeArc(s, 1, 0); },
      [&] { return znPo_makeSphere(s, 1, -3); }, [&] { return znPo_makePolygon(s, square, 0, 1); },
      [&] { return znPo_makePolygon(s, nullptr, 3, 1); }};
  // The shape is checked after each refusal, so a call that changed it is caught before the next
  // one runs.
  for (auto &f : refused) {
    EXPECT_EQ(f(), 0);
    EXPECT_EQ(ZN_CALL(s, getNumPoints), 8);
    EXPECT_EQ(ZN_CALL(s, getNumEdges), 12);
    EXPECT_EQ(ZN_CALL(s, getPoint, 6)->z, 1.0f);
  }
  zn::unRef(s);
}

// Counts that stay are not resized; the values are overwritten.
TEST(PolyShape, RebuildKeepsArraysOfTheSameCount) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  znPo_makeCircle(s, 1, 6);
  // The data addresses are kept so that a reallocation shows. Both circles have 6 points and 6
  // edges, so neither array has a reason to move.
  void *points = s->points->data, *edges = s->edges->data;
  // A new shape selects points, so this marks point 2. The mark must survive the second build,
  // which shows that the point selection was not reset either.
  ZN_CALL(s, selectElem, 2);
  znPo_makeCircle(s, 2, 6);
  EXPECT_EQ(s->points->data, points);
  EXPECT_EQ(s->edges->data, edges);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 2), 1);
  // Point 5 of 6 sits at 360 degrees, so its x equals the radius and shows that the second
  // circle's values were written into the kept array.
  EXPECT_NEAR(ZN_CALL(s, getPoint, 5)->x, 2.0f, 1e-6f);
  zn::unRef(s);
}

TEST(PolyShape, ReversalAndEmptyWinding) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  // A shape without points counts as not clockwise, and reversing it must do no harm.
  EXPECT_EQ(ZN_CALL(s, znpo_isclockwise), 0);
  ZN_CALL(s, znpo_invertdirection);
  // Both parities are needed. With 3 points the middle one stays in place while the ends swap;
  // with 4 every point moves, and point i takes the place of point n - 1 - i.
  for (int n : {3, 4}) {
    znPo_makePolygon(s, square, n, 1);
    ZN_CALL(s, znpo_invertdirection);
    for (int i = 0; i < n; i++) EXPECT_EQ(ZN_CALL(s, getPoint, i)->x, square[n - 1 - i].x);
    for (int i = 0; i < n; i++) EXPECT_EQ(ZN_CALL(s, getPoint, i)->y, square[n - 1 - i].y);
  }
  zn::unRef(s);
}

// buildGeometry keeps the builder's edges and stores the points.
TEST(PolyShape, BuildGeometryKeepsTheEdges) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  znPo_makeDiamond(s, 2, 4, 0.5f);
  // The diamond has edges but no triangles to derive edges from. buildEdges must still report
  // success and leave the builder's ring in place.
  EXPECT_EQ(ZN_CALL(s, buildEdges), 1);
  EXPECT_EQ(ZN_CALL(s, buildGeometry), 1);
  EXPECT_EQ(shapetest::edgesOf(s), ring(0, 4));
  // The last builder argument sets the height of the side points: 1 puts them at y = 2 in the
  // builder table, 0.5 puts them at y = 1 here.
  EXPECT_EQ(ZN_CALL(s, getOrigPoint, 1)->y, 1.0f);
  zn::unRef(s);
}

TEST(PolyShape, RendererNamesByClass) {
  // Two point lights, so that a name set through one can be read through the other. The camera and
  // the plain light have no renderer name of their own and share the outline shape's.
  znShape *shapes[] = {znShape_ctor(nullptr, 1), znPolyShape_ctor(nullptr, 1),
                       znCamera_ctor(nullptr, 1), znLight_ctor(nullptr, 1),
                       znPointLight_ctor(nullptr, 1), znPointLight_ctor(nullptr, 1)};
  std::vector<std::string> names;
  // The names are copied into strings here, so the later changes to the class names cannot alter
  // what is compared.
  for (znShape *s : shapes) names.push_back(ZN_CALL(s, getObjRendererClass));
  EXPECT_EQ(names, (std::vector<std::string>{"znShapeRender", "znPolyShapeRender",
                                             "znPolyShapeRender", "znPolyShapeRender",
                                             "znPointLightRender", "znPointLightRender"}));
  // The new name reaches the other point light but neither the plain light, which uses the outline
  // shape's name, nor the base shape.
  ZN_CALL(shapes[4], setRendererClass, "tstLamp");
  EXPECT_STREQ(ZN_CALL(shapes[5], getRendererClass), "tstLamp");
  EXPECT_STREQ(ZN_CALL(shapes[3], getObjRendererClass), "znPolyShapeRender");
  EXPECT_STREQ(ZN_CALL(shapes[0], getObjRendererClass), "znShapeRender");
  // Set through the camera, the name lands in the slot shared with the outline shape, so shape 1
  // sees it while the base shape keeps its own.
  ZN_CALL(shapes[2], setRendererClass, "tstOutline");
  EXPECT_STREQ(ZN_CALL(shapes[1], getObjRendererClass), "tstOutline");
  EXPECT_STREQ(ZN_CALL(shapes[0], getObjRendererClass), "znShapeRender");
  // The names belong to the classes and outlive these shapes, so they are put back for the tests
  // that run later in the same process.
  ZN_CALL(shapes[4], setRendererClass, "znPointLightRender");
  ZN_CALL(shapes[1], setRendererClass, "znPolyShapeRender");
  for (znShape *s : shapes) zn::unRef(s);
}

// Subclasses inherit the six properties; each declaration they repeat is
// logged and retried.
TEST(PolyShape, InheritedProperties) {
  znPolyShape *s = znPolyShape_ctor(nullptr, 1);
  znPo_makeCircle(s, 1, 5);
  int32_t n = 0;
  ASSERT_EQ(ZN_CALL(s, getProperty, "numPoint", "znInt", &n), 1);
  EXPECT_EQ(n, 5);
  // The whole log is searched, so it does not matter which construction in this process wrote the
  // two lines.
  std::string log = zntest::readFile("zenthra.log");
  EXPECT_NE(log.find("ZN_DEBUG: znAddProperty - Unknow property type class znVector3, trying "
                     "registering...\n"),
            std::string::npos);
  EXPECT_NE(log.find("ZN_DEBUG: znObject::addProperty - Property 'numTriangles' already exist, "
                     "skip registration.\n"),
            std::string::npos);
  zn::unRef(s);
}

// A builder replaces every point: the triangles made over the old ones go,
// and so do the point normals computed from them; the next build stops on
// nothing.
TEST(PolyShape, BuildersDropTheOldTriangles) {
  std::vector<std::pair<const char *, std::function<int(znShape *)>>> builders = {
      {"polygon", [](znShape *s) { return znPo_makePolygon(s, square, 4, 1); }},
      {"circle", [](znShape *s) { return znPo_makeCircle(s, 1, 5); }},
      {"arc", [](znShape *s) { return znPo_makeArc(s, 1, 3); }},
      {"arrow", [](znShape *s) { return znPo_makeArrow(s, 1, 0.2f, 0); }},
      {"sphere", [](znShape *s) { return znPo_makeSphere(s, 1, 8); }},
      {"diamond", [](znShape *s) { return znPo_makeDiamond(s, 2, 4, 1); }},
      {"flat arrow", [](znShape *s) { return znPo_makeFlatArrow(s, 1, 0.3f); }},
      {"box", [](znShape *s) { return znPo_makeBox(s, 2, 4, 6); }},
  };
  for (auto &[what, build] : builders) {
    znPolyShape *s = znPolyShape_ctor(nullptr, 1);
    // Eight points, more than some builders leave: the circle here has 5 and the arc 4. Triangles
    // kept over the old points would then index past the end of the point array, which stops the
    // program.
    shapetest::setPoints(s, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1},
                             {1, 1, 1}, {0, 1, 1}});
    shapetest::setTriangles(s, shapetest::cubeTriangles());
    // Fills the normals from the triangles first, so that the zero check after the build has old
    // values to catch.
    ASSERT_EQ(ZN_CALL(s, computeNormals), 1) << what;
    ASSERT_EQ(build(s), 1) << what;
    EXPECT_EQ(ZN_CALL(s, getNumTriangles), 0) << what;
    EXPECT_EQ(s->triangleSelection->size, 0) << what;
    // The loop runs over whatever size the builder left the normals at; that size need not match
    // the point count until buildGeometry has run.
    for (int32_t i = 0; i < s->normals->size; i++) {
      znVector3 *n = ZN_CALL(s, getNormal, i);
      EXPECT_TRUE(n->x == 0 && n->y == 0 && n->z == 0) << what << " normal " << i;
    }
    // The counts are taken before the build because buildGeometry must keep the outline as it is,
    // not derive other edges or points.
    int32_t points = ZN_CALL(s, getNumPoints), edges = ZN_CALL(s, getNumEdges);
    EXPECT_EQ(ZN_CALL(s, buildGeometry), 1) << what;
    EXPECT_EQ(ZN_CALL(s, getNumPoints), points) << what;
    EXPECT_EQ(ZN_CALL(s, getNumEdges), edges) << what;
    zn::unRef(s);
  }
}

// A camera or point light read from a file that holds triangles over more
// points than its outline has: each build makes the outline alone, the
// second one included.
TEST(PolyShape, OutlinesReadWithTrianglesBuildTwice) {
  struct Outline {
    const char *what;
    std::function<znShape *()> make;
    int32_t points, edges, children;
  };
  const std::vector<Outline> outlines = {
      {"camera", [] { return (znShape *)znCamera_ctor(nullptr, 1); }, 6, 5, 2},
      {"point light", [] { return (znShape *)znPointLight_ctor(nullptr, 1); }, 20, 20, 0},
  };
  std::string dir = zntest::freshDir("outlines");
  for (const Outline &o : outlines) {
    znShape *src = o.make();
    // 24 points are more than either outline has, 6 and 20. The triangles set below use points 21
    // to 23, which are gone once the outline is built.
    ZN_CALL(src, setNumPoints, 24);
    for (int32_t i = 0; i < 24; i++) {
      znVector3 p = {(float)i, (float)(i % 3), 1};
      ZN_CALL(src, setPoint, &p, i);
    }
    shapetest::setTriangles(src, {{0, 1, 2}, {21, 22, 23}, {3, 12, 23}});
    std::string bytes = shapetest::written(src, dir + "/out.bin");
    znShape *s = o.make();
    ASSERT_EQ(shapetest::readBack(s, dir + "/in.bin", bytes), 1) << o.what;
    // Reading keeps the three triangles, so it is the build that has to remove them. Without this
    // check the zero counts below would prove nothing.
    ASSERT_EQ(ZN_CALL(s, getNumTriangles), 3) << o.what;
    // The second pass starts from the state the first one left. Points, edges and normals must
    // come out the same, not added to.
    for (int build = 1; build <= 2; build++) {
      ASSERT_EQ(ZN_CALL(s, buildGeometry), 1) << o.what << " build " << build;
      EXPECT_EQ(ZN_CALL(s, getNumPoints), o.points) << o.what << " build " << build;
      EXPECT_EQ(ZN_CALL(s, getNumEdges), o.edges) << o.what << " build " << build;
      EXPECT_EQ(ZN_CALL(s, getNumTriangles), 0) << o.what << " build " << build;
      EXPECT_EQ(s->normals->size, o.points) << o.what << " build " << build;
    }
    // Checked after both builds: the camera still has its two children, so the repeated build did
    // not add them again.
    EXPECT_EQ(ZN_CALL(s, getChildCount), o.children) << o.what;
    // The build also stores the outline as the original points, so the first point must match its
    // original byte for byte.
    EXPECT_EQ(memcmp(ZN_CALL(s, getPoint, 0), ZN_CALL(s, getOrigPoint, 0), sizeof(znVector3)), 0)
        << o.what;
    zn::unRef(src);
    zn::unRef(s);
  }
}
