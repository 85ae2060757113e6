// znTabWidget: a tab bar above one page at a time, in a vertical box layout
// (element 0 the bar, element 1 the shown page). Choosing a tab takes the
// shown page out (detached and hidden) and puts that tab's page in.
#pragma once

#include "zngui/znwidget.h"

struct znBoxLayout;
struct znImage;
struct znTabBar;

struct znTabWidget : znWidget {
  znTabBar *tabbar;     // a child placed by the layout
  znBoxLayout *layout;  // the widget's layout
  znPtrList *pages;     // in tab order; one reference held on each
  int32_t current;      // the shown page, -1 while none
};

// After znWidget's entries: addTab, removeTab, setCurrentTab.
struct znTabWidget_VT : znWidget_VT {
  // Takes over the caller's reference to the page, which must be given;
  // returns the tab's index. The first page added is shown.
  int32_t (*addTab)(znTabWidget *o, znWidget *page, znString *text, znImage *image);
  // Does nothing.
  void (*removeTab)(znTabWidget *o, int32_t index);
  // Shows the page at index; an index naming no page keeps the shown one.
  // Connected to the bar's "currentTabChanged"; a direct call does not move
  // the bar's highlight.
  void (*setCurrentTab)(znTabWidget *o, int32_t index);
};
static_assert(sizeof(znTabWidget_VT) == sizeof(znWidget_VT) + 3 * sizeof(void *));
ZN_PLAIN_CT(znTabWidget);
ZN_DECLARE_CLASS(znTabWidget, znWidget)
