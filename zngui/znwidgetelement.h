// znWidgetElement: the layout element that stands for one widget.
#pragma once

#include "zngui/znlayoutelement.h"

struct znWidget;

struct znWidgetElement : znLayoutElement {
  znWidget *widget;  // referenced; detached and released with the element
};

struct znWidgetElement_VT : znLayoutElement_VT {
  // Stores and references the widget and watches its "destroyed"; set once.
  void (*setWidget)(znWidgetElement *o, znWidget *widget);
  znWidget *(*getWidget)(znWidgetElement *o);
  // Slot of the widget's "destroyed": forgets the widget.
  void (*widgetDestroyed)(znWidgetElement *o, znWidget *widget);
};
static_assert(sizeof(znWidgetElement_VT) == (37 + 5 + 3) * sizeof(void *));
ZN_PLAIN_CT(znWidgetElement);
ZN_DECLARE_CLASS(znWidgetElement, znLayoutElement)
