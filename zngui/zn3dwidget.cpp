#include "zngui/zn3dwidget.h"

#include "zncore/znproperty.h"
#include "zngraphics/znpainter.h"

ZN_DEFINE_CLASS(zn3dWidget)

static zn3dRender *_renderer_ = nullptr;

static void classInit(znClass *) {
  zn::registerClassOnce<zn3dRender>();
  _renderer_ = zn3dRender_ctor(nullptr, 1);
}

static void classDestroy(znBaseClass *) { zn::releaseField(_renderer_); }

static void beginRender(zn3dWidget *, zn3dRender *renderer) { ZN_CALL(renderer, beginRender); }
static void endRender(zn3dWidget *, zn3dRender *renderer) { ZN_CALL(renderer, endRender); }
static void render(zn3dWidget *, zn3dRender *) {}

// OpenGL counts viewport rows from the bottom of the view. The hooks may
// call GL themselves: what the painter holds back is drawn first. The 2D
// state is set again without saving another attribute level, so frames do
// not pile saved states up.
static void paint(znWidget *w, znPainter *painter) {
  auto *o = static_cast<zn3dWidget *>(w);
  ZN_SUPER(znFrame, paint, w, painter);
  int32_t width = w->rect.w, height = w->rect.h;
  znIntColor background;
  znIntColor_set(&background, 0, 76, 180, 255);
  ZN_CALL(painter, setColor, &background);
  znRect all;
  znRect_set(&all, 0, 0, width, height);
  ZN_CALL(painter, fillRect, &all);
  znPoint abs = ZN_CALL(w, getAbsolutePos);
  ZN_CALL(_renderer_, setViewPort, abs.x, painter->height - abs.y - height, width, height);
  znPainter_flush();
  ZN_CALL(o, beginRender, _renderer_);
  ZN_CALL(o, render, _renderer_);
  ZN_CALL(o, endRender, _renderer_);
  znPainter_restore2DState(painter);
}

static void install(zn3dWidget_VT *vt, zn3dWidget_CT *ct) {
  vt->paint = paint;
  vt->beginRender = beginRender;
  vt->endRender = endRender;
  vt->render = render;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
