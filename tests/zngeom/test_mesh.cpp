// Edges, triangles and their containers: comparisons, streams, shared-edge
// queries and the triangle centre.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zngeom/zngeom.h"
#include "znmath/znmath.h"
#include "zntest.h"

using Bytes = std::string;

namespace {

// Created once on the first call, then shared by the stream tests, which use different file names.
std::string dir() {
  static std::string d = zntest::freshDir("mesh");
  return d;
}

// Owns a local edge for the length of a scope and converts to the base pointer that the comparison
// and stream methods take. That pointer is good only while the Edge lives.
struct Edge {
  zn::Local<znEdge> e;
  Edge(int32_t a, int32_t b) {
    e->i0 = a;
    e->i1 = b;
  }
  znEdge *operator->() const { return e.get(); }
  operator znBaseClass *() const { return e.get(); }
};

// As Edge, but converting to znTriangle. Only the indices are set; the normal and lengths stay as
// the constructor left them.
struct Tri {
  zn::Local<znTriangle> t;
  Tri(int32_t a, int32_t b, int32_t c) {
    t->i0 = a;
    t->i1 = b;
    t->i2 = c;
  }
  operator znTriangle *() const { return t.get(); }
};

// The raw memory of each value in the machine's own byte order, which is what the binary stream is
// expected to contain.
Bytes ints(std::initializer_list<int32_t> v) {
  Bytes b;
  for (int32_t i : v) b.append(reinterpret_cast<const char *>(&i), 4);
  return b;
}

Bytes floats(std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) b.append(reinterpret_cast<const char *>(&f), 4);
  return b;
}

// A triangle array from vertex index triples.
znTriangleArray *triangles(std::initializer_list<std::array<int32_t, 3>> v) {
  // The caller releases the array with unRef.
  znTriangleArray *a = znTriangleArray_ctor(nullptr, 1);
  for (auto &t : v) {
    Tri x(t[0], t[1], t[2]);
    // The cast runs Tri's conversion operator. As x ends with each pass of the loop, this relies
    // on pushBack storing a copy rather than the pointer.
    ZN_CALL(static_cast<znArray *>(a), pushBack, static_cast<znTriangle *>(x));
  }
  return a;
}

// The pointer leads to the element itself, so writing through it changes the array, as the stream
// test does to set normals.
znTriangle *triAt(znTriangleArray *a, int32_t i) {
  return static_cast<znTriangle *>(ZN_CALL(static_cast<znArray *>(a), getAt, i));
}

}  // namespace

TEST(Edge, CreatedUnsetAndComparedUndirected) {
  znEdge *e = znEdge_ctor(nullptr, 1);
  EXPECT_EQ(e->i0, -1);
  EXPECT_EQ(e->i1, -1);
  for (int32_t x : e->aux) EXPECT_EQ(x, 0);
  zn::unRef(e);

  // Order goes by the signed bitwise or of the two ends: 3|7 = 7 is less than 3|8 = 11, and -1|0 =
  // -1 is less than 5. Equality ignores direction. The cmp column is 0 for equal, 1 for major and
  // -1 for everything else.
  struct {
    int32_t a0, a1, b0, b1;
    int equal, less, major, cmp;
  } cases[] = {
      {3, 7, 7, 3, 1, 0, 0, 0},
      {3, 7, 3, 7, 1, 0, 0, 0},
      {3, 7, 3, 8, 0, 1, 0, -1},
      {1, 2, 4, 0, 0, 1, 0, -1},
      {1, 2, 2, 1, 1, 0, 0, 0},
      {0, 6, 1, 2, 0, 0, 1, 1},
      // Different edges with the same bitwise or are neither less nor major.
      {1, 2, 3, 0, 0, 0, 0, -1},
      {-1, 0, 5, 5, 0, 1, 0, -1},
  };
  // Stays empty; it is needed only to reach the comparison function that the array installs in
  // cmpf.
  znEdgeArray *arr = znEdgeArray_ctor(nullptr, 1);
  for (auto &c : cases) {
    Edge a(c.a0, c.a1), b(c.b0, c.b1);
    EXPECT_EQ(ZN_CALL((znBaseClass *)a, isEqual, b), c.equal) << c.a0 << c.a1 << c.b0 << c.b1;
    EXPECT_EQ(ZN_CALL((znBaseClass *)a, isLess, b), c.less) << c.a0 << c.a1 << c.b0 << c.b1;
    EXPECT_EQ(ZN_CALL((znBaseClass *)a, isMajor, b), c.major) << c.a0 << c.a1 << c.b0 << c.b1;
    EXPECT_EQ(arr->cmpf(a.e.get(), b.e.get()), c.cmp) << c.a0 << c.a1 << c.b0 << c.b1;
    EXPECT_EQ(znEdgeArray_compare_func(a.e.get(), b.e.get()), c.cmp);
  }
  zn::unRef(arr);
}

TEST(Edge, ArrayHoldsEdgesInPlaceAndFindsUndirected) {
  znEdgeArray *a = znEdgeArray_ctor(nullptr, 1);
  EXPECT_EQ(a->elemsize, (int32_t)sizeof(znEdge));
  // Zero means that the elements lie in the array's own memory, one sizeof(znEdge) apart, rather
  // than behind pointers.
  EXPECT_EQ(a->byref, 0u);
  ZN_CALL(static_cast<znArray *>(a), setSize, 2);
  auto *e0 = static_cast<znEdge *>(ZN_CALL(static_cast<znArray *>(a), getAt, 0));
  EXPECT_STREQ(zn::className(e0), "znEdge");
  EXPECT_EQ(e0->i0, -1);  // built with create
  Edge x(4, 9);
  ZN_CALL(static_cast<znArray *>(a), pushBack, x.e.get());
  Edge y(9, 4);
  // The edge was pushed as 4-9 and is looked up as 9-4. The two elements made by setSize hold -1,
  // -1 and do not match, so the result is the address of element 2.
  EXPECT_EQ(ZN_CALL(static_cast<znArray *>(a), find, y.e.get()),
            ZN_CALL(static_cast<znArray *>(a), getAt, 2));
  zn::unRef(a);
}

TEST(Edge, StreamsTwoIntsEach) {
  znEdgeArray *a = znEdgeArray_ctor(nullptr, 1);
  for (auto [p, q] : {std::pair{0, 1}, {5, -2}}) {
    Edge e(p, q);
    e->aux[0] = 77;  // not stored
    ZN_CALL(static_cast<znArray *>(a), pushBack, e.e.get());
  }
  for (bool text : {false, true}) {
    std::string p = dir() + (text ? "/edges.txt" : "/edges.bin");
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "w"), 1);
    EXPECT_EQ(ZN_CALL(a, write, f), 1);
    ZN_CALL(f, close);
    // The element count comes first, then both ends of each edge. The text form puts one value on
    // each line.
    EXPECT_EQ(zntest::readFile(p), text ? Bytes("2\n0\n1\n5\n-2\n") : ints({2, 0, 1, 5, -2}));
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    znEdgeArray *b = znEdgeArray_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(b, read, f), 1);
    ASSERT_EQ(b->size, 2);
    auto *e = static_cast<znEdge *>(ZN_CALL(static_cast<znArray *>(b), getAt, 1));
    EXPECT_EQ(e->i0, 5);
    EXPECT_EQ(e->i1, -2);
    EXPECT_EQ(e->aux[0], 0);
    zn::unRef(b);
    // A stream that ends inside an edge fails.
    Edge r(8, 8);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    int32_t n;
    // Stepping over the count by hand puts the stream at the first edge. Two edges are left, so
    // the third read finds nothing and returns 0.
    ZN_CALL(f, readInt, &n);
    for (int i = 0; i < 2; i++) EXPECT_EQ(ZN_CALL((znBaseClass *)r, read, f), 1);
    EXPECT_EQ(ZN_CALL((znBaseClass *)r, read, f), 0);
    zn::unRef(f);
  }
  zn::unRef(a);
}

TEST(Triangle, CreatedUnsetAndStreamsNormalAndIndices) {
  znTriangle *t = znTriangle_ctor(nullptr, 1);
  EXPECT_EQ(t->normal.x, 0.0f);
  EXPECT_EQ(t->normLength, 0.0f);
  EXPECT_EQ(t->invNormLength, 0.0f);
  // Unlike a new edge, whose aux values start at 0, a triangle starts with -1 in aux as well as in
  // its indices.
  for (int32_t i : {t->i0, t->i1, t->i2, t->aux[0], t->aux[1], t->aux[2]}) EXPECT_EQ(i, -1);
  zn::unRef(t);

  znTriangleArray *a = triangles({{0, 1, 2}, {2, 1, 3}});
  triAt(a, 0)->normal = {0, 0, 1};
  triAt(a, 0)->normLength = 2;  // not stored
  triAt(a, 1)->normal = {0.5f, -0.5f, 0};
  for (bool text : {false, true}) {
    std::string p = dir() + (text ? "/tris.txt" : "/tris.bin");
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "w"), 1);
    EXPECT_EQ(ZN_CALL(a, write, f), 1);
    ZN_CALL(f, close);
    // After the count, each triangle contributes its three normal components and then its three
    // indices, 24 bytes in binary. The lengths are left out, so the 2 set above reads back as 0.
    Bytes want = text ? Bytes(
                            "2\n0.000000\n0.000000\n1.000000\n0\n1\n2\n"
                            "0.500000\n-0.500000\n0.000000\n2\n1\n3\n")
                      : ints({2}) + floats({0, 0, 1}) + ints({0, 1, 2}) + floats({0.5f, -0.5f, 0}) +
                            ints({2, 1, 3});
    EXPECT_EQ(zntest::readFile(p), want);
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    znTriangleArray *b = znTriangleArray_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(b, read, f), 1);
    ASSERT_EQ(b->size, 2);
    znTriangle *r = triAt(b, 1);
    EXPECT_EQ(r->normal.x, 0.5f);
    EXPECT_EQ(r->normal.y, -0.5f);
    EXPECT_EQ(r->i0, 2);
    EXPECT_EQ(r->i2, 3);
    EXPECT_EQ(triAt(b, 0)->normLength, 0.0f);
    zn::unRef(b);
    zn::unRef(f);
  }
  zn::unRef(a);
}

TEST(Triangle, ListHoldsItsOwnCopies) {
  znTriangleList *l = znTriangleList_ctor(nullptr, 1);
  EXPECT_EQ(l->elemsize, (int32_t)sizeof(znTriangle));
  Tri t(4, 5, 6);
  ZN_CALL(static_cast<znList *>(l), pushBack, static_cast<znTriangle *>(t));
  // Changing the original after the push shows whether the list kept a copy: its element must
  // still hold 4.
  static_cast<znTriangle *>(t)->i0 = 0;
  auto *c = static_cast<znTriangle *>(ZN_CALL(static_cast<znList *>(l), getAt, 0));
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, static_cast<znTriangle *>(t));
  EXPECT_EQ(c->i0, 4);
  EXPECT_STREQ(zn::className(c), "znTriangle");
  EXPECT_EQ(ZN_CALL(static_cast<znContainer *>(l), getSize), 1);
  zn::unRef(l);
}

TEST(Triangle, UnsharedPoints) {
  struct {
    std::array<int32_t, 3> a, b;
    int shared;
    int32_t out0, out1;
  } cases[] = {
      {{0, 1, 2}, {2, 1, 3}, 1, 0, 3},
      {{0, 1, 2}, {1, 0, 5}, 1, 2, 5},
      {{0, 1, 2}, {5, 2, 0}, 1, 1, 5},
      {{0, 1, 2}, {0, 1, 2}, 1, 2, 2},
      // No shared edge: the candidates of the last pair tried.
      {{0, 1, 2}, {2, 3, 4}, 0, 1, 3},
      {{0, 1, 2}, {7, 8, 9}, 0, 1, 8},
  };
  for (auto &c : cases) {
    Tri a(c.a[0], c.a[1], c.a[2]), b(c.b[0], c.b[1], c.b[2]);
    // A value that no case expects, so an output that was never written shows up.
    int32_t out[2] = {-9, -9};
    EXPECT_EQ(ZN_CALL((znTriangle *)a, getUnsharedPoints, b, out), c.shared) << c.b[0];
    EXPECT_EQ(out[0], c.out0) << c.b[0];
    EXPECT_EQ(out[1], c.out1) << c.b[0];
  }
}

TEST(Triangle, AdjacentTrianglesInArrayOrder) {
  // A strip: 0-1-2, 1-3-2, 2-3-4, 3-5-4.
  znTriangleArray *strip = triangles({{0, 1, 2}, {1, 3, 2}, {2, 3, 4}, {3, 5, 4}});
  // Sharing a single corner is not enough: triangle 1 meets triangle 3 only at point 3, so its
  // neighbours are 0, across edge 1-2, and 2, across edge 2-3.
  struct {
    int32_t tri, count;
    std::vector<int32_t> adj;
  } cases[] = {{0, 1, {1}}, {1, 2, {0, 2}}, {2, 2, {1, 3}}, {3, 1, {2}}};
  for (auto &c : cases) {
    int32_t out[3] = {-1, -1, -1};
    EXPECT_EQ(ZN_CALL(triAt(strip, c.tri), getAdjTriIndex, strip, out), c.count) << c.tri;
    for (int32_t i = 0; i < c.count; i++) EXPECT_EQ(out[i], c.adj[i]) << c.tri;
  }
  // A triangle that is not an element is compared with all of them: its
  // copy in the array counts as a neighbour.
  Tri outside(1, 3, 2);
  int32_t out[3];
  // The three are triangle 0 across edge 1-2, the copy itself, and triangle 2 across edge 2-3.
  EXPECT_EQ(ZN_CALL((znTriangle *)outside, getAdjTriIndex, strip, out), 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 2);
  zn::unRef(strip);

  // Three neighbours end the scan: a fourth sharing an edge is not written.
  znTriangleArray *fan = triangles({{0, 1, 2}, {1, 0, 3}, {2, 1, 4}, {0, 2, 5}, {2, 0, 6}});
  // The fourth slot is a guard: triangle 4 also shares edge 0-2, and the -7 must survive it.
  // Callers need room for three indices only.
  int32_t four[4] = {-1, -1, -1, -7};
  EXPECT_EQ(ZN_CALL(triAt(fan, 0), getAdjTriIndex, fan, four), 3);
  EXPECT_EQ(four[0], 1);
  EXPECT_EQ(four[1], 2);
  EXPECT_EQ(four[2], 3);
  EXPECT_EQ(four[3], -7);
  zn::unRef(fan);
}

TEST(Triangle, CalcCenterMultipliesByAThird) {
  // calcCenter is reached through the class's method table and takes the class instance, so no
  // triangle object is needed.
  znTriangle_CT *ops = zn::ops<znTriangle>();
  znVector3 a = {0, 0, 0}, b = {3, 0, 0}, c = {0, 3, 0}, out = {9, 9, 9};
  // The output pointer is returned as well as filled. The corners sum to (3, 3, 0), and a third of
  // that is (1, 1, 0).
  EXPECT_EQ(ops->calcCenter(znTriangleClass_Instance(), &a, &b, &c, &out), &out);
  EXPECT_EQ(out.x, 1.0f);
  EXPECT_EQ(out.y, 1.0f);
  EXPECT_EQ(out.z, 0.0f);
  // Multiplied by 0.33333334, not divided by 3: the two differ here.
  znVector3 p = {1, 0, 0}, q = {0, 0, 0}, r = {0, 0, 0}, div;
  ops->calcCenter(znTriangleClass_Instance(), &p, &q, &r, &out);
  znTrig_calcTriangleCenter(&p, &q, &r, &div);
  EXPECT_EQ(out.x, 0.33333334f);
  EXPECT_EQ(div.x, 1.0f / 3.0f);
}

TEST(TriangleDeath, TrianglesHaveNoOrder) {
  znTriangleArray *a = triangles({{0, 1, 2}, {2, 1, 3}});
  // The triangle array's cmpf ends in the base class's placeholder, which stops the program. The
  // death test runs that in a child process, so the array is still there to release afterwards.
  EXPECT_DEATH(a->cmpf(triAt(a, 0), triAt(a, 1)),
               "zn_assert: znOOP -> Error: Trying to call a virtual function member for class: "
               "znTriangle");
  zn::unRef(a);
}
