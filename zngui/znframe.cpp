/*
 * Adds a shape and a shadow to a widget and uses them in two places: paintBorder picks the edges
 * and their colours, and processWidgetEvent keeps the content rect clear of the border. The shape
 * is read when a resize event arrives, so setShape alone leaves the content rect as it is.
 */
#include "zngui/znframe.h"

#include "zngraphics/znpainter.h"
#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znFrame)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znFrame *>(b);
  o->shadow = 0;
  o->shape = 0;
  return 1;
}

static int32_t setShadow(znFrame *o, int32_t shadow) { return o->shadow = shadow; }
static int32_t getShadow(znFrame *o) { return o->shadow; }
static int32_t getShape(znFrame *o) { return o->shape; }
static int32_t setShape(znFrame *o, int32_t shape) { return o->shape = shape; }

static void paint(znWidget *, znPainter *) {}

// Edges from the palette's Widget colour.
static void paintBorder(znWidget *w, znPainter *painter) {
  auto *o = static_cast<znFrame *>(w);
  if (o->shape != ZN_FRAME_BOX && o->shape != ZN_FRAME_PANEL) return;
  const znIntColor *base = ZN_CALL(ZN_CALL(w, getPalette), getColor, znPaletteColor_Widget);
  znIntColor dark = znIntColor_darker(base, 40);
  znIntColor light = znIntColor_lighter(base, 80);
  int32_t width = w->rect.w, height = w->rect.h;
  if (o->shape == ZN_FRAME_BOX) {
    znRect r;
    // Inset by one pixel on each side: a 100 by 50 frame gets a 98 by 48 outline at 1, 1.
    znRect_set(&r, 1, 1, width - 2, height - 2);
    ZN_CALL(painter, setColor, &dark);
    ZN_CALL(painter, drawRect, &r);
    return;
  }
  // Top and left use first, bottom and right use second; both stay dark unless the shadow value
  // matches.
  const znIntColor *first = &dark, *second = &dark;
  if (o->shadow == ZN_FRAME_SUNKEN) second = &light;
  else if (o->shadow == ZN_FRAME_RAISED) first = &light;
  ZN_CALL(painter, setColor, first);
  ZN_CALL(painter, drawLine, 0, 0, width - 2, 0);
  ZN_CALL(painter, drawLine, 0, 0, 0, height - 2);
  ZN_CALL(painter, setColor, second);
  ZN_CALL(painter, drawLine, width - 1, 0, width - 1, height - 1);
  ZN_CALL(painter, drawLine, 0, height - 1, width - 1, height - 1);
}

// A resize sets the content rect inside the band.
static int processWidgetEvent(znWidget *w, znEvent *event) {
  if (event->type == ZN_EVENT_RESIZE) {
    // With a band of 2, a 100 by 50 widget gets the content rect 2, 2, 96, 46; with shape none it
    // gets the whole 100 by 50.
    int32_t band = static_cast<znFrame *>(w)->shape != ZN_FRAME_NONE ? 2 : 0;
    ZN_CALL(event, consume);
    znRect r;
    znRect_set(&r, band, band, w->rect.w - 2 * band, w->rect.h - 2 * band);
    ZN_CALL(w, setContentRect, &r);
  }
  return ZN_SUPER(znWidget, processWidgetEvent, w, event);
}

static void install(znFrame_VT *vt, znFrame_CT *) {
  vt->create = create;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->processWidgetEvent = processWidgetEvent;
  vt->setShadow = setShadow;
  vt->getShadow = getShadow;
  vt->getShape = getShape;
  vt->setShape = setShape;
}
