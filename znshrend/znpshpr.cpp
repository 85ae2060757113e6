/*
 * Draws a shape through the base renderer and then its edges; without a shape, or when the base
 * returns 0, no edges follow.
 */
#include "znshrend/znpshpr.h"

#include "zngraphics/zn3drender.h"
#include "znshape/znshp.h"

ZN_DEFINE_CLASS(znPolyShapeRender)

static int render(znShapeRender *r, zn3dRender *r3d) {
  znShape *s = r->shape;
  if (!ZN_SUPER(znShapeRender, render, r, r3d) || !s) return 0;
  ZN_CALL(r3d, drawEdges, ZN_CALL(s, getEdges), ZN_CALL(s, getPoints));
  return 1;
}

static void install(znPolyShapeRender_VT *vt, znPolyShapeRender_CT *) { vt->render = render; }
