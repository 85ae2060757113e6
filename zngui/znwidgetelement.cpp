/*
 * Lets a layout measure and place a widget through the layout element interface. setWidget takes a
 * reference and watches for the widget's death; from then on rect calls pass to the widget, and
 * the size queries combine its own limits with those of its layout, if it has one. The element's
 * destroy and the widget's destroyed signal both leave the widget field null, and without a widget
 * the sizes and the rect are zero.
 */
#include "zngui/znwidgetelement.h"

#include "zngui/znlayout.h"
#include "zngui/znwidget.h"

ZN_DEFINE_CLASS(znWidgetElement)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znLayoutElement, create, b)) return 0;
  static_cast<znWidgetElement *>(b)->widget = nullptr;
  return 1;
}

// The widget leaves its parent widget, then goes with this element's
// reference (a watched widget still finds itself held when it dies).
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znWidgetElement *>(b);
  if (znWidget *w = o->widget) {
    ZN_CALL(static_cast<znRoot *>(w), setParent, nullptr);
    zn::unRef(w);
    // Cleared only after unRef: if that drops the last reference, widgetDestroyed runs and its
    // assertion compares the dying widget with this field.
    o->widget = nullptr;
  }
  ZN_SUPER(znLayoutElement, destroy, b);
}

static void widgetDestroyed(znWidgetElement *o, znWidget *widget) {
  ZN_ASSERT(widget == o->widget,
            "znWidgetElement::widgetDestroyed - Destroyed widget differ from owned widget");
  // No unRef here, since the widget is already going; the null field keeps destroy from touching
  // it later.
  o->widget = nullptr;
}

static void setWidget(znWidgetElement *o, znWidget *widget) {
  ZN_ASSERT(!o->widget, "znWidgetElement::setWidget - Try to replace an existent widget");
  o->widget = widget;
  if (!widget) return;
  zn::ref(widget);
  zn::connect(widget, "destroyed", o, "widgetDestroyed", widgetDestroyed, 1);
}

static znWidget *getWidget(znWidgetElement *o) { return o->widget; }

static void setRect(znLayoutElement *b, const znRect *rect) {
  auto *o = static_cast<znWidgetElement *>(b);
  if (!o->widget) return;
  znRect r = *rect;
  ZN_CALL(o->widget, setRect, &r);
}

static znRect getRect(znLayoutElement *b) {
  auto *o = static_cast<znWidgetElement *>(b);
  return o->widget ? o->widget->rect : znRect{0, 0, 0, 0};
}

// Takes the larger value on each axis: (10, 40) raised by (20, 30) gives (20, 40).
static znSize raised(znSize s, znSize low) {
  return znSize{s.w < low.w ? low.w : s.w, s.h < low.h ? low.h : s.h};
}

static znSize getPreferredSize(znLayoutElement *b) {
  znWidget *w = static_cast<znWidgetElement *>(b)->widget;
  if (!w) return znSize{0, 0};
  znSize s = ZN_CALL(w, getPreferredSize);
  if (znLayout *l = ZN_CALL(w, getLayout)) s = raised(s, ZN_CALL(l, getPreferredSize));
  // An invalid size skips the clamp below; the widget's preferred minimum is returned as it is.
  if (!znSize_isValid(&s)) return ZN_CALL(w, getPreferredMinimumSize);
  const znSize low = ZN_CALL(w, getMinimumSize), high = ZN_CALL(w, getMaximumSize);
  znSize_clamp(&s, &low, &high);
  return s;
}

static znSize getMinimumSize(znLayoutElement *b) {
  znWidget *w = static_cast<znWidgetElement *>(b)->widget;
  if (!w) return znSize{0, 0};
  znLayout *l = ZN_CALL(w, getLayout);
  // The layout's minimum replaces the preferred minimum; the minimum set on the widget is a floor
  // in both cases.
  znSize s = l ? ZN_CALL(l, getMinimumSize) : ZN_CALL(w, getPreferredMinimumSize);
  return raised(s, ZN_CALL(w, getMinimumSize));
}

static znSize getMaximumSize(znLayoutElement *b) {
  znWidget *w = static_cast<znWidgetElement *>(b)->widget;
  if (!w) return znSize{0, 0};
  znLayout *l = ZN_CALL(w, getLayout);
  return l ? ZN_CALL(l, getMaximumSize) : ZN_CALL(w, getMaximumSize);
}

static void install(znWidgetElement_VT *vt, znWidgetElement_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getPreferredSize = getPreferredSize;
  vt->getMinimumSize = getMinimumSize;
  vt->getMaximumSize = getMaximumSize;
  vt->setRect = setRect;
  vt->getRect = getRect;
  vt->setWidget = setWidget;
  vt->getWidget = getWidget;
  vt->widgetDestroyed = widgetDestroyed;
}
