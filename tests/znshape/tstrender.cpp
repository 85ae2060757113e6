// The stand-in renderer of the shape tests.
#include "shapetest.h"

// Supplies a renderer that draws nothing: render only reports whether a shape is bound. create and
// clone raise shapetest::liveRenderers and destroy lowers it, so a test can compare the count
// before and after to find a renderer that was not released.
ZN_DEFINE_CLASS(tstRender)

int shapetest::liveRenderers = 0;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTag, create, b)) return 0;
  auto *r = static_cast<tstRender *>(b);
  r->shape = nullptr;
  r->selected = r->hover = r->showAxes = 0;
  shapetest::liveRenderers++;
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *d) {
  if (!ZN_SUPER(znTag, clone, b, d)) return nullptr;
  shapetest::liveRenderers++;
  return d;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znTag, destroy, b);
  shapetest::liveRenderers--;
}

static znShape *getShape(tstRender *r) { return r->shape; }
static void setShape(tstRender *r, znShape *s) {
  r->shape = s;
  // A null shape just clears the pointer, since there is no shape to hand this renderer to.
  if (s) ZN_CALL(s, setRenderer, shapetest::asRenderer(r));
}
static int render(tstRender *r, zn3dRender *) { return r->shape ? 1 : 0; }

static void install(tstRender_VT *vt, tstRender_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getShape = getShape;
  vt->setShape = setShape;
  vt->render = render;
}
