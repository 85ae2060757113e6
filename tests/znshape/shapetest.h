// Helpers of the shape tests: meshes, file round trips and a stand-in
// renderer with the layout and method table of znShapeRender.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "znshape/znclassmap.h"
#include "znshrend/znshpr.h"
#include "zntest.h"

namespace shapetest {

using Tri = std::array<int32_t, 3>;

inline void setPoints(znShape *s, std::initializer_list<znVector3> pts) {
  ZN_CALL(s, setNumPoints, (int32_t)pts.size());
  int32_t i = 0;
  for (const znVector3 &p : pts) ZN_CALL(s, setPoint, &p, i++);
}

inline void setTriangles(znShape *s, const std::vector<Tri> &tris) {
  ZN_CALL(s, setNumTriangles, (int32_t)tris.size());
  for (size_t k = 0; k < tris.size(); k++) {
    znTriangle *t = ZN_CALL(s, getTriangle, (int32_t)k);
    t->i0 = tris[k][0];
    t->i1 = tris[k][1];
    t->i2 = tris[k][2];
  }
}

// The unit cube [0, 1]^3, twelve triangles wound outwards (or inwards).
inline std::vector<Tri> cubeTriangles(bool outward = true) {
  std::vector<Tri> t = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                        {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
  if (!outward)
    for (Tri &x : t) std::swap(x[1], x[2]);
  return t;
}

inline znShape *cube(bool outward = true) {
  znShape *s = znShape_ctor(nullptr, 1);
  setPoints(s, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
  setTriangles(s, cubeTriangles(outward));
  return s;
}

inline std::vector<std::pair<int32_t, int32_t>> edgesOf(znShape *s) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < ZN_CALL(s, getNumEdges); i++) {
    znEdge *e = ZN_CALL(s, getEdge, i);
    out.push_back({e->i0, e->i1});
  }
  return out;
}

inline znMatrix4 translation(float x, float y, float z) {
  znMatrix4 m;
  znM4_identity(&m);
  znM4_translate(&m, x, y, z);
  return m;
}

// Writes an object's record (binary or text) and returns the bytes.
template <class F = znFile>
inline std::string written(znBaseClass *o, const std::string &path) {
  F *f = zn::Traits<F>::ctor(nullptr, 1);
  EXPECT_TRUE(ZN_CALL(static_cast<znFile *>(f), open, path.c_str(), "wb"));
  EXPECT_EQ(ZN_CALL(o, write, f), 1);
  zn::unRef(f);
  return zntest::readFile(path);
}

// Reads a record from a file holding the given bytes.
template <class F = znFile>
inline int readBack(znBaseClass *o, const std::string &path, const std::string &bytes) {
  FILE *raw = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), raw);
  fclose(raw);
  F *f = zn::Traits<F>::ctor(nullptr, 1);
  EXPECT_TRUE(ZN_CALL(static_cast<znFile *>(f), open, path.c_str(), "rb"));
  int r = ZN_CALL(o, read, f);
  zn::unRef(f);
  return r;
}

template <class T>
inline T at(const std::string &bytes, size_t offset) {
  T v;
  memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

}  // namespace shapetest

// A renderer with znShapeRender's fields and method table (the real class
// lives in the renderer plug-in); it counts its live instances.
struct tstRender : znTag {
  znShape *shape;
  int32_t selected, hover, showAxes;
};
struct tstRender_VT : znTag_VT {
  znShape *(*getShape)(tstRender *o);
  void (*setShape)(tstRender *o, znShape *shape);
  int (*render)(tstRender *o, zn3dRender *r3d);
};
static_assert(sizeof(tstRender) == sizeof(znShapeRender) &&
              offsetof(tstRender, shape) == offsetof(znShapeRender, shape));
static_assert(sizeof(tstRender_VT) == sizeof(znShapeRender_VT));
ZN_PLAIN_CT(tstRender);
ZN_DECLARE_CLASS(tstRender, znTag)

namespace shapetest {
extern int liveRenderers;
inline znShapeRender *asRenderer(tstRender *r) { return reinterpret_cast<znShapeRender *>(r); }
}  // namespace shapetest
