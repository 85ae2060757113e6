#include "znshrend/znshpr.h"

#include "zngraphics/zn3drender.h"
#include "znshape/znmaterial.h"
#include "znshape/znshp.h"

ZN_DEFINE_CLASS(znShapeRender)

static const znFloatColor selectionColor = {1.0f, 1.0f, 0.0f, 1.0f};

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTag, create, b)) return 0;
  auto *r = static_cast<znShapeRender *>(b);
  r->shape = nullptr;
  r->selected = 0;
  r->hover = 0;
  r->showAxes = 0;
  return 1;
}

static znShape *getShape(znShapeRender *r) { return r->shape; }

// A shape it drew before lets go of it, so no shape names a renderer that
// draws another.
static void setShape(znShapeRender *r, znShape *s) {
  znShape *old = r->shape;
  r->shape = s;
  if (old && old != s && ZN_CALL(old, getRenderer) == r) ZN_CALL(old, setRenderer, nullptr);
  if (s) ZN_CALL(s, setRenderer, r);
}

// Axes, the selection box, then the triangles in the diffuse colour (set
// after the box, so the box colour never reaches the mesh).
static int render(znShapeRender *r, zn3dRender *r3d) {
  znShape *s = ZN_CALL(r, getShape);
  if (!s) return 0;
  if (r->showAxes) ZN_CALL(r3d, drawCoordSys, &s->csys);
  if (r->selected) {
    ZN_CALL(r3d, setColor, &selectionColor);
    ZN_CALL(r3d, drawAABBox, &s->aabb);
  }
  ZN_CALL(r3d, setColor, &s->material->diffuse);
  ZN_CALL(r3d, drawTriangles, ZN_CALL(s, getTriangles), ZN_CALL(s, getPoints),
          ZN_CALL(s, getNormals), s->texCoords);
  return 1;
}

static void install(znShapeRender_VT *vt, znShapeRender_CT *) {
  vt->create = create;
  vt->getShape = getShape;
  vt->setShape = setShape;
  vt->render = render;
}
