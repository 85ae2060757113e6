/*
 * Draws a point light by handing over to the outline renderer, returning 1 or 0.
 */
#include "znshrend/znplightr.h"

ZN_DEFINE_CLASS(znPointLightRender)

static int render(znShapeRender *r, zn3dRender *r3d) {
  return ZN_SUPER(znPolyShapeRender, render, r, r3d) ? 1 : 0;
}

static void install(znPointLightRender_VT *vt, znPointLightRender_CT *) { vt->render = render; }
