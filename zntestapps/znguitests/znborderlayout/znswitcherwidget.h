// znSwitcherWidget: the bar under the menu bar with one checkable button
// per window added to the main window; checking a button shows, activates
// and raises its window. The buttons carry their window in the "window"
// property ("znVoidPtr") and sit at the bottom, in a flow.
#pragma once

#include "zngui/znflowlayout.h"
#include "zngui/znmainwindow.h"

struct znSwitcherWidget : znWidget {
  znMainWindow *mainwindow;  // not referenced; none until initSwitcher
  znFlowLayout *flow;        // held by the switcher's layout
};

struct znSwitcherWidget_VT : znWidget_VT {
  // Slot of the main window's "childAdded": a button for each window.
  void (*childAdded)(znSwitcherWidget *o, znRoot *child);
  // Declared for the removal of a window; never filled.
  void (*childDeleted)(znSwitcherWidget *o, znRoot *child);
  void (*initSwitcher)(znSwitcherWidget *o, znMainWindow *mainwindow);
  // Slot of the buttons' "toggled".
  void (*activeStateChanged)(znSwitcherWidget *o);
};
static_assert(sizeof(znSwitcherWidget_VT) == sizeof(znWidget_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znSwitcherWidget);
ZN_DECLARE_CLASS(znSwitcherWidget, znWidget)
