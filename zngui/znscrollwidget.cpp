/*
 * Keeps the bars and a scrolled widget in step through signals connected in create. setWidget puts
 * the widget into the view port, whose childAdded signal makes viewPortChildChanged watch the
 * widget's resize. From then on a size change of either one runs updateViewPort, which hands the
 * widget's size to the base class as content size, while scrollView brings the position that
 * scrollWidget applies.
 */
#include "zngui/znscrollwidget.h"

ZN_DEFINE_CLASS(znScrollWidget)

static znWidget *scrolled(znScrollWidget *o) {
  // Null without a view port or a child; the slots then do nothing.
  znRoot *vp = o->viewport;
  return vp ? static_cast<znWidget *>(ZN_CALL(vp, getChildAt, 0)) : nullptr;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseScrollable, create, b)) return 0;
  auto *o = static_cast<znScrollWidget *>(b);
  znScrollWidget_VT *vt = zn::vt(o);
  zn::connect(o->viewport, "childAdded", o, "viewPortChildChanged", vt->viewPortChildChanged, 1);
  zn::connect(o, "viewPortSizeChanged", o, "updateViewPort", vt->updateViewPort, 0);
  zn::connect(o, "scrollView", o, "scrollWidget", vt->scrollWidget, 2);
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znBaseScrollable, destroy, b); }

// The widget is held while it leaves the view port, so setting the
// scrolled widget again keeps it.
static void setWidget(znScrollWidget *o, znWidget *widget) {
  znWidget *vp = ZN_CALL(static_cast<znBaseScrollable *>(o), getViewPort);
  ZN_ASSERT(vp, "znScrollWidget::setWidget - viewport is null");
  zn::ref(widget);
  // scrolled looks at child 0 only, so the old widget leaves before the new one is added.
  if (znWidget *old = scrolled(o)) ZN_CALL(static_cast<znRoot *>(vp), deleteChild, old);
  // The widget must be given, as it is called here without a test.
  const znSize p = ZN_CALL(widget, getPreferredSize);
  const znRect r{0, 0, p.w, p.h};
  ZN_CALL(widget, setRect, &r);
  ZN_CALL(static_cast<znRoot *>(vp), addChild, widget);
  zn::unRef(widget);
}

static void scrollWidget(znScrollWidget *o, int32_t x, int32_t y) {
  if (znWidget *w = scrolled(o)) ZN_CALL(w, setPos, znPoint{x, y});
}

static void updateViewPort(znScrollWidget *o) {
  if (znWidget *w = scrolled(o)) znBaseScrollable_setContentSize(o, ZN_CALL(w, getSize));
}

// "resize" keeps its one argument, the event, for every later slot: the
// first connect fixes a signal's count.
static void viewPortChildChanged(znScrollWidget *o, znWidget *child) {
  zn::connect(child, "resize", o, "updateViewPort", zn::vt(o)->updateViewPort, 1);
}

static void install(znScrollWidget_VT *vt, znScrollWidget_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setWidget = setWidget;
  vt->scrollWidget = scrollWidget;
  vt->updateViewPort = updateViewPort;
  vt->viewPortChildChanged = viewPortChildChanged;
}
