// znCamera: the perspective camera of a 3D view, an outline shape whose
// absolute matrix places it in the world (the view uses invAbsMatrix as
// its view matrix). It keeps a symmetric frustum projection with its
// inverse, the viewport's pixel size and an input plane, and turns window
// points into camera-space points and pick-ray hits on that plane.
#pragma once

#include "znshape/znpshape.h"

struct znCamera : znPolyShape {
  znCSys inputPlane;  // through its origin, normal along its Z axis
  znMatrix4 projection;
  znMatrix4 invProjection;
  float left, top, right, bottom;  // frustum extents at the near distance
  float fov;                       // vertical, radians
  float near, far;
  float aspect;  // width / height
  int32_t width, height;  // viewport pixels, never below 1
};

struct znCamera_VT : znPolyShape_VT {
  // Stores the aspect and rebuilds the projection (not the gizmo).
  void (*setAspectRatio)(znCamera *o, float aspect);
  void (*setSize)(znCamera *o, int32_t width, int32_t height);
  // x, y: window pixels, origin top left. viewPoint: the point in camera
  // space; planePoint: the pick ray's hit on the input plane, (0, 0, 0) on
  // a miss.
  void (*map2DTo3D)(znCamera *o, int32_t x, int32_t y, znVector3 *planePoint, znVector3 *viewPoint);
  void (*setInputplane)(znCamera *o, const znCSys *plane);
};
static_assert(sizeof(znCamera_VT) == (64 + 101 + 2 + 4) * sizeof(void *));
ZN_PLAIN_CT(znCamera);
ZN_DECLARE_CLASS(znCamera, znPolyShape)
