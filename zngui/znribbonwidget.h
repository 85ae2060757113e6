// znRibbonWidget: a ribbon group, a titled block of tool widgets meant for a
// tool bar. A vertical box layout (margin 3, spacing 0) stacks a flow layout
// of the group's widgets, a stretch and the title strip. Actions become push
// buttons with the action's image and text. The group prefers the width of
// its first two items and a height of 0.
#pragma once

#include "zngui/znwidget.h"

struct znFlowLayout;
struct znRibbonWidgetTitleBar;

struct znRibbonWidget : znWidget {
  znFlowLayout *items;               // an element of the box layout
  znRibbonWidgetTitleBar *titlebar;  // a child placed by the box layout
};

// After znWidget's entries: addWidget, setTitle, getTitle.
struct znRibbonWidget_VT : znWidget_VT {
  // The items layout takes over the caller's reference.
  void (*addWidget)(znRibbonWidget *o, znWidget *widget);
  void (*setTitle)(znRibbonWidget *o, znString *text);
  znString *(*getTitle)(znRibbonWidget *o);
};
static_assert(sizeof(znRibbonWidget_VT) == sizeof(znWidget_VT) + 3 * sizeof(void *));
ZN_PLAIN_CT(znRibbonWidget);
ZN_DECLARE_CLASS(znRibbonWidget, znWidget)
