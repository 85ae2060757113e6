/*
 * Arranges small widgets in a strip by handing each one to a flow layout, which create installs
 * and each addition fetches again through flowLayout. An added action takes two paths: znWidget
 * keeps it in its action list, and a new button in the layout runs it through a "click"
 * connection.
 */
#include "zngui/zntoolbar.h"

#include "zngui/znaction.h"
#include "zngui/zncontrolpaint.h"
#include "zngui/znflowlayout.h"
#include "zngui/zntoolbutton.h"

ZN_DEFINE_CLASS(znToolBar)

using namespace zn::ctl;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znToolBar *>(b);
  znFlowLayout *flow = znFlowLayout_ctor(nullptr, 1);
  ZN_CALL(flow, setMargin, 2);
  ZN_CALL(flow, setSpacing, 0);
  // znWidget's setLayout keeps the first layout it is given, so a later call with another one does
  // not replace the flow layout that flowLayout asserts.
  ZN_CALL(o, setLayout, flow);
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znWidget, destroy, b); }

// Both additions need the flow layout made at creation.
static znLayout *flowLayout(znToolBar *o) {
  znLayout *l = ZN_CALL(o, getLayout);
  ZN_ASSERT(l && zn::isA(l, "znFlowLayout"), "znToolBar::addAction - No layout for this toolbar");
  return l;
}

// Filled whether opaque or not.
static void paint(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  color(p, look.role(znPaletteColor_Face));
  fillRect(p, 0, 0, w->rect.w, w->rect.h);
}

static int processWidgetEvent(znWidget *w, znEvent *e) {
  if (e->type == ZN_EVENT_RESIZE) {
    const znRect all{0, 0, w->rect.w, w->rect.h};
    ZN_CALL(w, setContentRect, &all);
  }
  return ZN_SUPER(znWidget, processWidgetEvent, w, e);
}

static void doActionSlot(znAction *a) { ZN_CALL(a, doAction); }

// One button per call: the same action twice gives two buttons.
static void addAction(znWidget *w, znAction *action) {
  auto *o = static_cast<znToolBar *>(w);
  znLayout *l = flowLayout(o);
  // The base takes its own reference and emits actionAdded, but does nothing for null or for an
  // action already listed.
  ZN_SUPER(znWidget, addAction, w, action);
  if (!action) return;
  znToolButton *button = znToolButton_ctor(nullptr, 1);
  if (znImage *image = ZN_CALL(action, getImage)) ZN_CALL(button, setImage, image);
  // The layout takes over the button's reference from the constructor, so it is not released here.
  ZN_CALL(l, addWidget, button);
  zn::connect(button, "click", action, "doAction", &doActionSlot, 0);
}

static void addWidget(znToolBar *o, znWidget *widget) { ZN_CALL(flowLayout(o), addWidget, widget); }

static void install(znToolBar_VT *vt, znToolBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->processWidgetEvent = processWidgetEvent;
  vt->addAction = addAction;
  vt->addWidget = addWidget;
}
