// A 3D renderer on the platform layer's off-screen context of W x H, cleared
// to black, each test ending without a GL error; a mesh of arrays to draw.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "zngeom/znedge.h"
#include "zngeom/zntriangle.h"
#include "zngraphics/zn3drender.h"
#include "zngraphics/znpainter.h"
#include "zngui/platform/znplatform.h"
#include "znmath/znvector3array.h"

namespace zntest {

template <int W, int H>
class Render3DTest : public testing::Test {
 protected:
  znPlatformOffscreen *off = nullptr;
  zn3dRender *r3d = nullptr;

  void SetUp() override {
    off = znPlatform_createOffscreen(W, H);
    ASSERT_NE(off, nullptr) << "no off-screen OpenGL context";
    r3d = zn3dRender_ctor(nullptr, 1);
    znPainter_flush();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    if (r3d) zn::unRef(r3d);
    if (off) {
      EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
      znPlatform_destroyOffscreen(off);
    }
  }
};

// Points, normals, texture coordinates, triangles and edges.
struct Mesh {
  znVector3Array *points = znVector3Array_ctor(nullptr, 1);
  znVector3Array *normals = znVector3Array_ctor(nullptr, 1);
  znVector3Array *uvs = znVector3Array_ctor(nullptr, 1);
  znTriangleArray *tris = znTriangleArray_ctor(nullptr, 1);
  znEdgeArray *edges = znEdgeArray_ctor(nullptr, 1);
  ~Mesh() {
    zn::unRef(points);
    zn::unRef(normals);
    zn::unRef(uvs);
    zn::unRef(tris);
    zn::unRef(edges);
  }
  static void push(znVector3Array *a, znVector3 v) { ZN_CALL(static_cast<znArray *>(a), pushBack, &v); }
  void addTriangle(int32_t i0, int32_t i1, int32_t i2) {
    zn::Local<znTriangle> t;
    t->i0 = i0;
    t->i1 = i1;
    t->i2 = i2;
    ZN_CALL(static_cast<znArray *>(tris), pushBack, t.get());
  }
  void addEdge(int32_t i0, int32_t i1) {
    zn::Local<znEdge> e;
    e->i0 = i0;
    e->i1 = i1;
    ZN_CALL(static_cast<znArray *>(edges), pushBack, e.get());
  }
};


}  // namespace zntest
