// The parts of znShape's method table, each filled by its own source file.
#pragma once

#include "znshape/znshp.h"

void znShape_installGeometry(znShape_VT *vt);
void znShape_installMatrices(znShape_VT *vt);
void znShape_installStream(znShape_VT *vt);
void znShape_installSelection(znShape_VT *vt);

// For an outline whose points are being replaced: the triangles go (their
// normals with them) and the point normals are cleared.
void znShape_dropTriangles(znShape *s);

namespace zn {
// The shape's parent when it is a shape.
inline znShape *parentShape(znShape *s) { return zn::as<znShape>(s->parent); }

// Calls fn on each child that is a shape, in list order.
template <class Fn>
inline void forEachChildShape(znShape *s, Fn fn) {
  zn::forEachChild(s, [&](znRoot *c) {
    if (znShape *cs = zn::as<znShape>(c)) fn(cs);
  });
}
}  // namespace zn
