#include "znshape/znlight.h"
#include "znshape/znrenderername.h"

ZN_DEFINE_CLASS(znPointLight)

using RendererName = zn::RendererClassName<znPointLight>;

// A closed circle of radius 0.02 in the local XY plane, stored.
static int updateShape(znShape *s) {
  if (!znPo_makeCircle(s, 0.02f, 20)) return 0;
  ZN_CALL(s, storeShape);
  return 1;
}

// The inherited steps run on the shape as it is, then the circle is made.
static int buildGeometry(znShape *s) {
  if (!ZN_SUPER(znLight, buildGeometry, s)) return 0;
  ZN_CALL(s, updateShape);
  return 1;
}

static void classInit(znClass *record) { RendererName::initialise(record, "znPointLightRender"); }

static void install(znPointLight_VT *vt, znPointLight_CT *ct) {
  vt->updateShape = updateShape;
  vt->buildGeometry = buildGeometry;
  RendererName::install(vt);
  ct->classInit = classInit;
}
