// znShapeRender: draws a bound shape (its triangles in the material's
// diffuse colour, an optional selection box and axes) through the 3D
// renderer. Shape and renderer name each other; neither holds a reference.
#pragma once

#include "zncore/zntag.h"

struct znShape;
struct zn3dRender;

struct znShapeRender : znTag {
  znShape *shape;
  int32_t selected;  // written by the shape manager
  int32_t hover;     // written by the selection interactor
  int32_t showAxes;
};

struct znShapeRender_VT : znTag_VT {
  znShape *(*getShape)(znShapeRender *o);
  // Also binds the shape to this renderer (its setRenderer).
  void (*setShape)(znShapeRender *o, znShape *shape);
  // 1 when it drew, 0 without a shape.
  int (*render)(znShapeRender *o, zn3dRender *r3d);
};
static_assert(sizeof(znShapeRender_VT) == (64 + 3) * sizeof(void *));
ZN_PLAIN_CT(znShapeRender);
ZN_DECLARE_CLASS(znShapeRender, znTag)
