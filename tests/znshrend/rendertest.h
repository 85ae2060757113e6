// Shapes and renderers for the renderer tests.
#pragma once

#include <gtest/gtest.h>

#include "znshape/znclassmap.h"
#include "znshrend/znclassmap.h"

namespace rendertest {

// The triangle (0, 0), (w, 0), (0, h), built and boxed.
inline znShape *triangle(float w, float h) {
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(s, setNumPoints, 3);
  znVector3 p[3] = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}};
  for (int i = 0; i < 3; i++) ZN_CALL(s, setPoint, &p[i], i);
  ZN_CALL(s, setNumTriangles, 1);
  znTriangle *t = ZN_CALL(s, getTriangle, 0);
  t->i0 = 0, t->i1 = 1, t->i2 = 2;
  ZN_CALL(s, buildGeometry);
  ZN_CALL(s, calcBBox);
  return s;
}

// The renderer the shape's class names, created by name and bound to it.
inline znShapeRender *rendererFor(znShape *s) {
  auto *r = static_cast<znShapeRender *>(znNewFromName(ZN_CALL(s, getObjRendererClass)));
  EXPECT_NE(r, nullptr);
  if (r) ZN_CALL(r, setShape, s);
  return r;
}

// As the shape manager lets go: unbind, release the renderer, then the shape.
inline void release(znShape *s, znShapeRender *r) {
  ZN_CALL(s, setRenderer, nullptr);
  zn::unRef(r);
  zn::unRef(s);
}

}  // namespace rendertest
