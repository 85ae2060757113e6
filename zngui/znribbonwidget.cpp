#include "zngui/znribbonwidget.h"

#include "zngui/znaction.h"
#include "zngui/znboxlayout.h"
#include "zngui/zncontrolpaint.h"
#include "zngui/znflowlayout.h"
#include "zngui/znpushbutton.h"
#include "zngui/znribbonwidgettitlebar.h"

ZN_DEFINE_CLASS(znRibbonWidget)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znRibbonWidget *>(b);
  znBoxLayout *box = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(box, setOrientation, 1);
  ZN_CALL(o, setLayout, box);
  o->items = znFlowLayout_ctor(nullptr, 1);
  ZN_CALL(o->items, setSpacing, 2);
  ZN_CALL(o->items, setMargin, 2);
  ZN_CALL(o->items, setParentWidget, o);
  o->titlebar = znRibbonWidgetTitleBar_ctor(nullptr, 1);
  ZN_CALL(box, addElement, o->items);
  ZN_CALL(box, insertStretch, 0, -1);
  ZN_CALL(box, setSpacing, 0);
  ZN_CALL(box, setMargin, 3);
  ZN_CALL(box, addWidget, o->titlebar);
  return 1;
}

// The layouts and the title bar go with the widget's layout and children.
static void destroy(znBaseClass *b) { ZN_SUPER(znWidget, destroy, b); }

// Two items across: 2 x margin, plus (width + 2 x spacing) of each of the
// first two items when there are at least two; height 0.
static znSize getPreferredSize(znWidget *w) {
  znLayout *items = static_cast<znRibbonWidget *>(w)->items;
  int32_t width = 2 * ZN_CALL(items, getMargin);
  if (ZN_CALL(items, getCount) >= 2) {
    const int32_t spacing = ZN_CALL(items, getSpacing);
    for (uint32_t i = 0; i < 2; i++)
      width += ZN_CALL(ZN_CALL(items, getElementAt, i), getPreferredSize).w + 2 * spacing;
  }
  return znSize{width, 0};
}


static void doActionSlot(znAction *a) { ZN_CALL(a, doAction); }

// A push button with the action's image and text that runs the action; the
// action is not recorded in the widget's action list.
static void addAction(znWidget *w, znAction *action) {
  if (!action) return;
  auto *o = static_cast<znRibbonWidget *>(w);
  znPushButton *button = znPushButton_ctor(nullptr, 1);
  ZN_CALL(button, setImage, ZN_CALL(action, getImage));
  if (znString *text = ZN_CALL(action, getText)) ZN_CALL(button, setText, text);
  ZN_CALL(o, addWidget, button);
  zn::connect(button, "click", action, "doAction", &doActionSlot, 0);
}

static void addWidget(znRibbonWidget *o, znWidget *widget) { ZN_CALL(o->items, addWidget, widget); }

static void setTitle(znRibbonWidget *o, znString *text) { ZN_CALL(o->titlebar, setTitle, text); }
static znString *getTitle(znRibbonWidget *o) { return ZN_CALL(o->titlebar, getTitle); }

static void install(znRibbonWidget_VT *vt, znRibbonWidget_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = zn::ctl::preferredSize;
  vt->addAction = addAction;
  vt->addWidget = addWidget;
  vt->setTitle = setTitle;
  vt->getTitle = getTitle;
}
