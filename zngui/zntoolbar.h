// znToolBar: a strip of small widgets in a flow layout (margin 2, spacing 0)
// on a Face background. Each action added becomes a 21 x 21 tool button
// showing the action's image whose "click" runs the action; other widgets
// join unchanged. Classes in other libraries derive from it.
#pragma once

#include "zngui/znwidget.h"

struct znToolBar : znWidget {};

// After znWidget's entries: addWidget.
struct znToolBar_VT : znWidget_VT {
  // Adds the widget to the flow layout, which takes over the caller's
  // reference; the widget becomes a child of the tool bar.
  void (*addWidget)(znToolBar *o, znWidget *widget);
};
static_assert(sizeof(znToolBar_VT) == sizeof(znWidget_VT) + sizeof(void *));
ZN_PLAIN_CT(znToolBar);
ZN_DECLARE_CLASS(znToolBar, znWidget)
