/*
 * Keeps what concrete layouts share: the parent widget, the spacing values and the wrapping of a
 * widget into an element. The element list belongs to the subclass, which addWidget reaches
 * through addElement in the table. The parent should be set before widgets are added, because
 * addWidget hands each widget the parent known at that moment.
 */
#include "zngui/znlayout.h"

#include "zngui/znwidget.h"
#include "zngui/znwidgetelement.h"

ZN_DEFINE_CLASS(znLayout)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znLayoutElement, create, b)) return 0;
  auto *o = static_cast<znLayout *>(b);
  o->parentwidget = nullptr;
  o->margin = 0;
  o->spacing = 2;
  o->contentmargin = znMargins{0, 0, 0, 0};
  return 1;
}

static void invalidateParent(znLayout *o) {
  if (o->parentwidget) ZN_CALL(o->parentwidget, invalidate);
}

// The element holds the widget with the caller's reference; it does not
// watch the widget's "destroyed".
static void addWidget(znLayout *o, znWidget *widget) {
  znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
  e->widget = widget;
  if (widget) ZN_CALL(static_cast<znRoot *>(widget), setParent, o->parentwidget);
  // The new element's reference passes to the subclass's list, so it is not released here.
  ZN_CALL(o, addElement, e);
  invalidateParent(o);
}

static void setParentWidget(znLayout *o, znWidget *widget) {
  // The first parent that is not null stays; a later call with another widget is ignored.
  if (!o->parentwidget) o->parentwidget = widget;
}

static znWidget *getParentWidget(znLayout *o) { return o->parentwidget; }

static void setMargin(znLayout *o, int32_t margin) {
  o->margin = margin;
  invalidateParent(o);
}

static int32_t getMargin(znLayout *o) { return o->margin; }

static void setSpacing(znLayout *o, int32_t spacing) {
  o->spacing = spacing;
  invalidateParent(o);
}

static int32_t getSpacing(znLayout *o) { return o->spacing; }
static znMargins getContentMargin(znLayout *o) { return o->contentmargin; }
// Copies the four values and, unlike setMargin and setSpacing, does not invalidate the parent.
static void setContentMargin(znLayout *o, const znMargins *m) { o->contentmargin = *m; }

static void install(znLayout_VT *vt, znLayout_CT *) {
  vt->create = create;
  ZN_ABSTRACT(vt, addElement);
  ZN_ABSTRACT(vt, getElementAt);
  ZN_ABSTRACT(vt, removeElementAt);
  ZN_ABSTRACT(vt, getCount);
  vt->addWidget = addWidget;
  vt->setParentWidget = setParentWidget;
  vt->getParentWidget = getParentWidget;
  vt->setMargin = setMargin;
  vt->getMargin = getMargin;
  vt->setSpacing = setSpacing;
  vt->getSpacing = getSpacing;
  vt->getContentMargin = getContentMargin;
  vt->setContentMargin = setContentMargin;
}
