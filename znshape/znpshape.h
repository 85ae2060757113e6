// znPolyShape: the outline shape, points joined by edges and no triangles
// of its own; and the builders that fill any shape with the points and
// edges of a simple figure (they neither store the shape nor build normals).
#pragma once

#include "znshape/znshp.h"

struct znPolyShape : znShape {};

struct znPolyShape_VT : znShape_VT {
  // 1 when the current points, as a closed polygon, wind clockwise (seen
  // from where x + y + z grows).
  int (*znpo_isclockwise)(znPolyShape *o);
  // Reverses the order of the current points; edges stay as they are.
  void (*znpo_invertdirection)(znPolyShape *o);
};
static_assert(sizeof(znPolyShape_VT) == (64 + 101 + 2) * sizeof(void *));
ZN_PLAIN_CT(znPolyShape);
ZN_DECLARE_CLASS(znPolyShape, znShape)

// Each returns 1, or 0 when the count check or the sizing fails.
extern "C" {
// n points (n >= 1), edges (i, i + 1), and (n - 1, 0) when closed.
ZN_EXPORT int znPo_makePolygon(znShape *shape, const znVector3 *points, int32_t n, int32_t closed);
// n > 2 points in the XY plane, point i at angle (i + 1) * 2pi / n; closed.
ZN_EXPORT int znPo_makeCircle(znShape *shape, float r, int32_t n);
// n + 1 points from +X through +Y to -X, n edges; n > 2.
ZN_EXPORT int znPo_makeArc(znShape *shape, float r, int32_t n);
// A shaft along +Y with four barbs at its tip: 6 points, 9 edges.
ZN_EXPORT int znPo_makeArrow(znShape *shape, float length, float barb, float angle);
// Three great circles of n points each (XY, YZ, XZ); n > 2.
ZN_EXPORT int znPo_makeSphere(znShape *shape, float r, int32_t n);
ZN_EXPORT int znPo_makeDiamond(znShape *shape, float width, float height, float ratio);
// A flat arrow along +Y of 8 points (the last repeats the first), closed.
ZN_EXPORT int znPo_makeFlatArrow(znShape *shape, float length, float width);
// A box centred on the origin: 8 points, 12 edges.
ZN_EXPORT int znPo_makeBox(znShape *shape, float sx, float sy, float sz);
}
