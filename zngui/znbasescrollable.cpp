#include "zngui/znbasescrollable.h"

ZN_DEFINE_CLASS(znBaseScrollable)

static void scrollValueChanged(znBaseScrollable *o, int32_t);

static znScrollBar *newBar(znBaseScrollable *o, int32_t orientation) {
  znScrollBar *bar = znScrollBar_ctor(nullptr, 1);
  znWidget *w = bar;
  ZN_CALL(w, setOrientation, orientation);
  ZN_CALL(static_cast<znRoot *>(o), addChild, bar);
  return bar;
}

// The bars' "valueChanged" is connected with its one argument, the value:
// the first connect of a signal fixes its count for every later one, so
// connecting it with none would leave a program's slot on a bar without
// the value. The slot itself reads both bars.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znBaseScrollable *>(b);
  o->hbar = newBar(o, 0);
  o->vbar = newBar(o, 1);
  o->viewport = znWidget_ctor(nullptr, 1);
  ZN_CALL(static_cast<znRoot *>(o), addChild, o->viewport);
  for (znScrollBar *bar : {o->hbar, o->vbar}) {
    ZN_CALL(bar, setRange, 0, 0);
    ZN_CALL(static_cast<znWidget *>(bar), setVisible, 0);
    zn::connect(bar, "valueChanged", o, "scrollValueChanged", zn::vt(o)->scrollValueChanged, 1);
  }
  o->hpolicy = ZN_SCROLLBAR_AS_NEEDED;
  o->vpolicy = ZN_SCROLLBAR_AS_NEEDED;
  return 1;
}

static znWidget *getViewPort(znBaseScrollable *o) { return o->viewport; }

static void scrollValueChanged(znBaseScrollable *o, int32_t) {
  const int32_t h = ZN_CALL(o->hbar, getValue), v = ZN_CALL(o->vbar, getValue);
  const znPoint at = ZN_CALL(o->viewport, getPos);
  ZN_EMIT(o, znBaseScrollable, scrollView, at.x - h, at.y - v);
}

// As needed: shown while the view port's extent along the bar is less than
// the bar's maximum plus its page step.
static void applyPolicy(znScrollBar *bar, int32_t policy, int32_t extent) {
  znWidget *w = bar;
  if (policy & ZN_SCROLLBAR_NEVER)
    ZN_CALL(w, setVisible, 0);
  else if (policy & ZN_SCROLLBAR_ALWAYS)
    ZN_CALL(w, setVisible, 1);
  else if (policy & ZN_SCROLLBAR_AS_NEEDED)
    ZN_CALL(w, setVisible, extent < ZN_CALL(bar, getMaximum) + ZN_CALL(bar, getPageStep) ? 1 : 0);
}

static void znBaseScrollable_updateScrollBars(znBaseScrollable *o) {
  const znSize v = ZN_CALL(o->viewport, getSize);
  applyPolicy(o->hbar, o->hpolicy, v.w);
  applyPolicy(o->vbar, o->vpolicy, v.h);
}

static void setViewPort(znBaseScrollable *o, const znRect &view) {
  ZN_CALL(o->viewport, setRect, &view);
  ZN_EMIT(o, znBaseScrollable, viewPortSizeChanged);
}

// Children sit in content coordinates: the view port and the bars are
// placed from (0, 0) whatever the content rect's origin.
static void layout(znBaseScrollable *o) {
  const znRect cr = ZN_CALL(static_cast<znWidget *>(o), getContentRect);
  const int32_t hp = ZN_CALL(static_cast<znWidget *>(o->hbar), getPreferredSize).h;
  const int32_t vp = ZN_CALL(static_cast<znWidget *>(o->vbar), getPreferredSize).w;
  znRect view{0, 0, cr.w, cr.h};
  znRect hrect{0, cr.h - hp, cr.w, hp}, vrect{cr.w - vp, 0, vp, cr.h};
  bool hshown = false, vshown = false;
  setViewPort(o, view);
  auto pass = [&] {
    znBaseScrollable_updateScrollBars(o);
    hshown = ZN_CALL(static_cast<znWidget *>(o->hbar), isVisible);
    vshown = ZN_CALL(static_cast<znWidget *>(o->vbar), isVisible);
    if (hshown) view.h = cr.h - hp;
    if (vshown) view.w = cr.w - vp;
  };
  znSize settled{cr.w, cr.h};
  pass();
  if (view.w != settled.w || view.h != settled.h) {
    setViewPort(o, view);
    settled = znSize{view.w, view.h};
    pass();
    if (view.w != settled.w || view.h != settled.h) setViewPort(o, view);
  }
  if (hshown) {
    if (vshown) hrect.w -= vp;
    ZN_CALL(static_cast<znWidget *>(o->hbar), setRect, &hrect);
  }
  if (vshown) {
    if (hshown) vrect.h -= hp;
    ZN_CALL(static_cast<znWidget *>(o->vbar), setRect, &vrect);
  }
}

static int processWidgetEvent(znWidget *w, znEvent *event) {
  if (event->type == ZN_EVENT_RESIZE) {
    ZN_CALL(event, consume);
    layout(static_cast<znBaseScrollable *>(w));
  }
  return ZN_CALL(w, dispatchWidgetEvent, event);
}

static int32_t overflow(int32_t content, int32_t view) {
  return content > view ? content - view : 0;
}

// A value outside the bar's range goes to the nearest end.
static void clamp(znScrollBar *bar) {
  const int32_t v = ZN_CALL(bar, getValue);
  const int32_t low = ZN_CALL(bar, getMinimum), top = ZN_CALL(bar, getMaximum);
  const int32_t c = v > top ? top : v < low ? low : v;
  if (c != v) ZN_CALL(bar, setValue, c);
}

void znBaseScrollable_setContentSize(znBaseScrollable *o, znSize content) {
  const znSize v = ZN_CALL(o->viewport, getSize);
  ZN_CALL(o->hbar, setPageStep, content.w);
  ZN_CALL(o->vbar, setPageStep, content.h);
  ZN_CALL(o->hbar, setRange, 0, overflow(content.w, v.w));
  ZN_CALL(o->vbar, setRange, 0, overflow(content.h, v.h));
  clamp(o->hbar);
  clamp(o->vbar);
}

static void install(znBaseScrollable_VT *vt, znBaseScrollable_CT *) {
  vt->create = create;
  vt->processWidgetEvent = processWidgetEvent;
  vt->getViewPort = getViewPort;
  vt->scrollValueChanged = scrollValueChanged;
}
