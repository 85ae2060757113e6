/*
 * Draws a knob on a groove and turns mouse presses and drags into setValue calls. The knob's
 * position is not stored: getSliderPos derives it from value, range and width, and painting,
 * border and hit test all go through znSlider_getKnobRect, so they agree. A press on the knob sets
 * dragging and the grip offset, drag events read them, and a release clears dragging; every event
 * then goes on to znBaseSlider.
 */
#include "zngui/znslider.h"

#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znSlider)

using namespace zn::ctl;

static constexpr int32_t kKnobW = 10, kKnobH = 16;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseSlider, create, b)) return 0;
  auto *o = static_cast<znSlider *>(b);
  ZN_CALL(o, setAcceptDrag, 1);
  ZN_CALL(o, setFocusable, 1);
  o->dragx = 0;
  o->dragy = 0;
  o->dragging = 0;
  return 1;
}

// Pixels per value step in single precision, truncated; an empty range
// keeps the knob at the left end.
static int32_t getSliderPos(znSlider *o) {
  const int32_t range = o->maximum - o->minimum;
  if (range == 0) return 0;
  // With width 110, values 0 to 200 and value 50 the scale is 100 / 200 = 0.5 and the knob sits at
  // 25; at value 200 it sits at 100, its right edge on the slider's.
  const float scale = (float)(o->rect.w - kKnobW) / (float)range;
  return (int32_t)((float)(o->value - o->minimum) * scale);
}

static void setSliderPos(znSlider *, int32_t) {
  ZN_ASSERT(0, "znBaseSlider::setPos - Not implemented");
}

znRect znSlider_getKnobRect(znSlider *o) {
  return znRect{ZN_CALL(o, getSliderPos), (o->rect.h - kKnobH) / 2, kKnobW, kKnobH};
}

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseSlider, paint, w, p);
  auto *o = static_cast<znSlider *>(w);
  const Look look(w);
  if (!look) return;
  const int32_t width = w->rect.w, h = w->rect.h, hovered = ZN_CALL(w, haveMouseFocus);
  color(p, o->dragging || hovered ? look.role(znPaletteColor_Selection)
                                  : look.darker(znPaletteColor_Selection, 50));
  // The groove starts and ends half a knob width in, the stretch the knob's centre covers.
  ZN_CALL(p, drawLine, 5, h / 2, width - 5, h / 2);
  const znIntColor c = o->dragging ? look.role(znPaletteColor_Selection)
                                   : look.lighter(znPaletteColor_Face, hovered ? 40 : 10);
  const znRect knob = znSlider_getKnobRect(o);
  color(p, znIntColor_lighter(&c, 40));
  fillRect(p, knob.x, knob.y, kKnobW, kKnobH / 2);
  color(p, c);
  fillRect(p, knob.x, knob.y + kKnobH / 2, kKnobW, kKnobH / 2);
}

// A raised knob.
static void paintBorder(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  const znRect knob = znSlider_getKnobRect(static_cast<znSlider *>(w));
  // The border lines are given from the knob's corner, not the slider's, so they rely on the
  // pushed rectangle moving the origin until the pop.
  ZN_CALL(p, pushClipRect, &knob);
  color(p, look.lighter(znPaletteColor_Face, 80));
  ZN_CALL(p, drawLine, 0, 0, kKnobW, 0);
  ZN_CALL(p, drawLine, 0, 0, 0, kKnobH);
  color(p, look.darker(znPaletteColor_Face, 20));
  ZN_CALL(p, drawLine, kKnobW, 0, kKnobW, kKnobH);
  ZN_CALL(p, drawLine, 0, kKnobH, kKnobW, kKnobH);
  ZN_CALL(p, popClipRect);
}

static znSize getPreferredSize(znWidget *w) {
  // With a minimum of 0 this leaves one pixel of travel per value step: a maximum of 100 gives
  // width 110.
  return znSize{static_cast<znSlider *>(w)->maximum + kKnobW, kKnobH};
}

static znSize getPreferredMinimumSize(znWidget *) { return znSize{80, kKnobH}; }

// A press on the knob starts a drag, elsewhere it pages once towards the
// pointer. A drag moves the value by the pointer's travel in value units,
// rounded; a slider with no travel for the knob does not move.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znSlider *>(w);
  znEvent *ev = e;
  const znRect knob = znSlider_getKnobRect(o);
  switch (e->type) {
    case ZN_EVENT_MOUSE_PRESSED:
      ZN_CALL(ev, consume);
      ZN_CALL(w, requestFocus);
      if (znRect_pointInRect(&knob, e->x, e->y)) {
        o->dragging = 1;
        o->dragx = knob.x - e->x;
        o->dragy = knob.y - e->y;
      } else {
        o->dragging = 0;
        // Only x decides the direction, so a press above or below the knob pages too.
        const int32_t step = e->x > knob.x ? o->pagestep : -o->pagestep;
        if (step) ZN_CALL(o, setValue, o->value + step);
      }
      break;
    case ZN_EVENT_MOUSE_DRAGGED:
      if (o->dragging) {
        ZN_CALL(ev, consume);
        const int32_t travel = o->rect.w - kKnobW;
        if (travel) {
          // knob.x is the position before this event, so delta is what the knob still lags behind
          // the grip. A knob at 25 pressed at 30 gives dragx -5; dragging to 40 gives 40 - 25 - 5
          // = 10 pixels, which over 200 values and 100 pixels of travel is 20 steps.
          const float delta = (float)(e->x - knob.x + o->dragx);
          const float f = delta * (float)(o->maximum - o->minimum) / (float)travel;
          ZN_CALL(o, setValue, o->value + znCu_round(f));
        }
      }
      break;
    case ZN_EVENT_MOUSE_RELEASED:
      ZN_CALL(ev, consume);
      o->dragging = 0;
      break;
    case ZN_EVENT_MOUSE_MOVED:
    case ZN_EVENT_MOUSE_ENTERED:
    case ZN_EVENT_MOUSE_LEFT: ZN_CALL(ev, consume); break;
    default: break;
  }
  return ZN_SUPER(znBaseSlider, processMouseEvent, w, e);
}

static void install(znSlider_VT *vt, znSlider_CT *) {
  vt->create = create;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
  vt->getSliderPos = getSliderPos;
  vt->setSliderPos = setSliderPos;
}
