// The shape record: its size and layout in a binary file, round trips in
// both file kinds, and truncated or hostile files.
#include "shapetest.h"

using shapetest::at;

namespace {

std::string dir() {
  // The static is set once, at the first call, so all tests here share one directory and later
  // calls do not prepare it anew.
  static std::string d = zntest::freshDir("stream");
  return d;
}

// Three points, three edges, one triangle, and every stored field set.
znShape *triangleShape() {
  znShape *s = znShape_ctor(nullptr, 1);
  shapetest::setPoints(s, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  shapetest::setTriangles(s, {{0, 1, 2}});
  // This makes the three edges from the one triangle, so no edges are set by hand. The fields set
  // directly come after it.
  ZN_CALL(s, buildGeometry);
  ZN_CALL(s, setName, "tri");
  znMatrix4 m = shapetest::translation(1, 2, 3);
  ZN_CALL(s, setMatrix, &m);
  ZN_CALL(s, calcBBox);
  s->reservedFlag = 4;
  ZN_CALL(s, setCollide, 1);
  ZN_CALL(s, setSelfCollide, 1);
  // A new shape has 1 here, and 1 as its selection type. Other values are stored so that a reader
  // that skipped these fields would show up.
  ZN_CALL(s, setDynamicActive, 0);
  ZN_CALL(s, setSelectionType, 3);
  *ZN_CALL(s, getNormal, 1) = {0.5f, 0.25f, 1};
  static_cast<znVector3 *>(s->texCoords->data)[2] = {0.5f, 1, 0};
  s->material->scalar = 2.5f;
  ZN_CALL(s, setCacheFilename, "tri.cache");
  ZN_CALL(s, setCachePath, "frames");
  return s;
}

// Compares the stored fields one by one. The selections, position and scale are left out because
// reading does not restore them.
void expectSameRecord(znShape *a, znShape *b) {
  EXPECT_EQ(memcmp(&a->csys, &b->csys, sizeof a->csys), 0);
  for (auto m : {&znShape::localMatrix, &znShape::invLocalMatrix, &znShape::absMatrix,
                 &znShape::invAbsMatrix})
    EXPECT_EQ(memcmp(&(a->*m), &(b->*m), sizeof(znMatrix4)), 0);
  EXPECT_EQ(memcmp(&a->aabb, &b->aabb, sizeof a->aabb), 0);
  for (auto f : {&znShape::dynamicActive, &znShape::reservedFlag, &znShape::collide,
                 &znShape::selfCollide, &znShape::selectionType})
    EXPECT_EQ(a->*f, b->*f);
  for (auto v : {&znShape::origPoints, &znShape::points, &znShape::normals, &znShape::texCoords}) {
    // The size check has to stop the comparison, as the byte count that follows is taken from the
    // first shape, 12 bytes for each vector.
    ASSERT_EQ((a->*v)->size, (b->*v)->size);
    EXPECT_EQ(memcmp((a->*v)->data, (b->*v)->data, (size_t)(a->*v)->size * 12), 0);
  }
  EXPECT_EQ(shapetest::edgesOf(a), shapetest::edgesOf(b));
  ASSERT_EQ(ZN_CALL(a, getNumTriangles), ZN_CALL(b, getNumTriangles));
  for (int32_t i = 0; i < ZN_CALL(a, getNumTriangles); i++) {
    znTriangle *x = ZN_CALL(a, getTriangle, i), *y = ZN_CALL(b, getTriangle, i);
    // The normal and the three indices are compared separately, so anything else the triangle
    // holds in memory does not matter.
    EXPECT_EQ(memcmp(&x->normal, &y->normal, 12), 0);
    EXPECT_EQ(std::vector<int32_t>({x->i0, x->i1, x->i2}), std::vector<int32_t>({y->i0, y->i1, y->i2}));
  }
  // The four colours lie one after another from color1 on, so a single comparison covers all 64
  // bytes.
  EXPECT_EQ(memcmp(&a->material->color1, &b->material->color1, 4 * sizeof(znFloatColor)), 0);
  EXPECT_EQ(a->material->scalar, b->material->scalar);
  // The full buffers are compared, so the bytes after the end of the string must survive the round
  // trip too.
  EXPECT_EQ(memcmp(a->cacheFilename, b->cacheFilename, sizeof a->cacheFilename), 0);
  EXPECT_EQ(memcmp(a->cachePath, b->cachePath, sizeof a->cachePath), 0);
  EXPECT_STREQ(a->name, b->name);
}

}  // namespace

TEST(ShapeStream, NewShapeRecordLayout) {
  znShape *s = znShape_ctor(nullptr, 1);
  // Twelve different values, so that a vector written in the wrong place is recognised. The other
  // markers, 21 to 23, sit at late elements of their fields and so also check the field sizes.
  znCSys cs = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
  ZN_CALL(s, setCoordSys, &cs);
  s->localMatrix.m[12] = 21;
  s->invAbsMatrix.m[15] = 22;
  s->aabb.max.z = 23;
  s->selectionType = 3;
  s->collide = 5;
  ZN_CALL(s, setCacheFilename, "name");
  ZN_CALL(s, setCachePath, "path");
  std::string b = shapetest::written(s, dir() + "/new.bin");
  ASSERT_EQ(b.size(), 1168u);
  EXPECT_EQ(at<uint32_t>(b, 0), s->uid);
  EXPECT_STREQ(b.c_str() + 4, s->name);
  EXPECT_EQ(at<int32_t>(b, 84), -1);  // parent id
  // The coordinate system as origin, Y, X, Z.
  EXPECT_EQ(at<float>(b, 88), 1.0f);
  // The second and third vectors trade places in the file: 7, 8, 9 is at byte 100, ahead of 4, 5,
  // 6 at byte 112.
  EXPECT_EQ(at<float>(b, 100), 7.0f);
  EXPECT_EQ(at<float>(b, 112), 4.0f);
  EXPECT_EQ(at<float>(b, 124), 10.0f);
  EXPECT_EQ(at<float>(b, 136 + 48), 21.0f);
  EXPECT_EQ(at<float>(b, 200), 1.0f);  // inverse local, element 0
  EXPECT_EQ(at<float>(b, 328 + 60), 22.0f);
  EXPECT_EQ(at<float>(b, 392 + 20), 23.0f);
  EXPECT_EQ(at<int32_t>(b, 416), 1);  // dynamic
  EXPECT_EQ(at<int32_t>(b, 424), 5);  // collide
  EXPECT_EQ(at<int32_t>(b, 432), 3);  // selection type
  // Six empty arrays take just their 4-byte counts: four point arrays, then edges, then triangles.
  // With contents, everything behind them moves.
  for (size_t count = 436; count <= 456; count += 4) EXPECT_EQ(at<int32_t>(b, count), 0);
  EXPECT_EQ(at<float>(b, 460 + 16), 0.5f);  // diffuse red
  EXPECT_EQ(at<float>(b, 460 + 64), 0.0f);  // material scalar
  // The length is given so that the terminating zero is part of the comparison.
  EXPECT_EQ(b.substr(528, 5), std::string("name\0", 5));
  EXPECT_EQ(b.substr(656, 5), std::string("path\0", 5));
  zn::unRef(s);
}

TEST(ShapeStream, ArraysAndRoundTrip) {
  znShape *s = triangleShape();
  std::string b = shapetest::written(s, dir() + "/tri.bin");
  // The six bare counts, 24 bytes, give way to four point arrays of 4 + 3 * 12 = 40 bytes, edges
  // of 4 + 3 * 8 = 28 and triangles of 4 + 24 = 28, for a total of 1360.
  ASSERT_EQ(b.size(), 1168u - 24 + 4 * 40 + 28 + 28);
  EXPECT_EQ(at<int32_t>(b, 476), 3);  // current points
  EXPECT_EQ(at<float>(b, 480 + 12), 1.0f);
  EXPECT_EQ(at<int32_t>(b, 596), 3);  // edges (0, 1), (1, 2), (0, 2)
  EXPECT_EQ(std::vector<int32_t>({at<int32_t>(b, 608), at<int32_t>(b, 612)}),
            std::vector<int32_t>({1, 2}));
  EXPECT_EQ(at<int32_t>(b, 624), 1);     // triangles
  EXPECT_EQ(at<float>(b, 628 + 8), 1.0f);  // its normal's z
  EXPECT_EQ(at<int32_t>(b, 648), 2);

  znShape *r = znShape_ctor(nullptr, 1);
  // One edge is set beforehand so that the edge selection has size 1. It still has size 1 after
  // three edges are read, which shows that reading leaves the selections alone.
  ZN_CALL(r, setNumEdges, 1);
  ASSERT_EQ(shapetest::readBack(r, dir() + "/tri_in.bin", b), 1);
  expectSameRecord(s, r);
  EXPECT_EQ(r->position.x, 0.0f);  // derived only at the next setMatrix
  EXPECT_EQ(r->pointSelection->size, 0);
  EXPECT_EQ(r->edgeSelection->size, 1);
  EXPECT_EQ(r->uid, s->uid);

  znShape *t = znShape_ctor(nullptr, 1);
  std::string text = shapetest::written<znTextFile>(s, dir() + "/tri.txt");
  ASSERT_EQ(shapetest::readBack<znTextFile>(t, dir() + "/tri_in.txt", text), 1);
  expectSameRecord(s, t);
  for (znShape *x : {s, r, t}) zn::unRef(x);
}

// Every cut of the record fails without a crash; earlier fields are read.
TEST(ShapeStream, TruncatedFilesFail) {
  znShape *s = triangleShape();
  std::string b = shapetest::written(s, dir() + "/cut.bin");
  for (size_t n = 0; n < b.size(); n++) {
    znShape *r = znShape_ctor(nullptr, 1);
    EXPECT_EQ(shapetest::readBack(r, dir() + "/cut_in.bin", b.substr(0, n)), 0) << n;
    // A failed read leaves a partly filled shape. Building and measuring it must still work for
    // every cut, whichever arrays had arrived.
    ZN_CALL(r, buildGeometry);
    ZN_CALL(r, calcBBox);
    zn::unRef(r);
  }
  znShape *r = znShape_ctor(nullptr, 1);
  // Byte 500 lies inside the current points, which start at 480. The matrix element at 184 and the
  // collide value at 424 come before it and must have been kept.
  EXPECT_EQ(shapetest::readBack(r, dir() + "/cut_in.bin", b.substr(0, 500)), 0);
  EXPECT_EQ(r->localMatrix.m[12], 1.0f);  // read before the cut
  EXPECT_EQ(r->collide, 1);
  zn::unRef(r);
  zn::unRef(s);
}

// Counts below zero or beyond the bytes left, and indices outside the
// points, fail the read; the bad edges or triangles are not kept.
TEST(ShapeStream, HostileFilesFail) {
  znShape *s = triangleShape();
  const std::string b = shapetest::written(s, dir() + "/hostile.bin");
  // Each patch overwrites one 4-byte value: a count at 436, 476, 596 or 624, or an index behind
  // it. The counts are checked against the rest of the whole file: 100 edges need 800 bytes and
  // 760 are left after the count, 40 triangles need 960 and 732 are left. Index 3 is the first one
  // past the three points.
  struct Patch {
    const char *what;
    size_t offset;
    int32_t value;
  } patches[] = {{"negative point count", 476, -1},
                 {"huge point count", 476, 0x7fffffff},
                 {"more points than bytes", 436, 100},
                 {"negative edge count", 596, -3},
                 {"more edges than bytes", 596, 100},
                 {"more triangles than bytes", 624, 40},
                 {"edge index past the points", 612, 3},
                 {"negative edge index", 600, -1},
                 {"triangle index past the points", 648, 3},
                 {"negative triangle index", 640, -7}};
  for (const Patch &p : patches) {
    // Patches a copy, so each case has exactly one wrong value.
    std::string bad = b;
    memcpy(&bad[p.offset], &p.value, 4);
    znShape *r = znShape_ctor(nullptr, 1);
    EXPECT_EQ(shapetest::readBack(r, dir() + "/hostile_in.bin", bad), 0) << p.what;
    // Checks what the failed read left behind; no edges at all is also accepted, as the loop then
    // does nothing.
    for (int32_t i = 0; i < ZN_CALL(r, getNumEdges); i++)
      EXPECT_LT(ZN_CALL(r, getEdge, i)->i1, ZN_CALL(r, getNumPoints)) << p.what;
    for (int32_t i = 0; i < ZN_CALL(r, getNumTriangles); i++)
      EXPECT_GE(ZN_CALL(r, getTriangle, i)->i0, 0) << p.what;
    // A bad index that had been kept would stop the program here, when the build looks up its
    // point.
    ZN_CALL(r, buildGeometry);
    zn::unRef(r);
  }
  zn::unRef(s);
}
