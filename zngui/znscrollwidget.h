// znScrollWidget: shows one widget, the scrolled widget (the view port's
// first child), through the view port and moves it with the two bars. The
// bar ranges follow the scrolled widget's overflow whenever the view port
// or the scrolled widget changes size; the scroll widget sizes the scrolled
// widget only when it is set.
#pragma once

#include "zngui/znbasescrollable.h"

struct znScrollWidget : znBaseScrollable {};

struct znScrollWidget_VT : znBaseScrollable_VT {
  // Replaces the scrolled widget (the old one is released by the view
  // port) and gives the new one its preferred size at (0, 0).
  void (*setWidget)(znScrollWidget *o, znWidget *widget);
  // Slot of "scrollView": the scrolled widget's new position.
  void (*scrollWidget)(znScrollWidget *o, int32_t x, int32_t y);
  // Slot of "viewPortSizeChanged" and of the scrolled widget's "resize".
  void (*updateViewPort)(znScrollWidget *o);
  // Slot of the view port's "childAdded".
  void (*viewPortChildChanged)(znScrollWidget *o, znWidget *child);
};
static_assert(sizeof(znScrollWidget_VT) == sizeof(znBaseScrollable_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znScrollWidget);
ZN_DECLARE_CLASS(znScrollWidget, znBaseScrollable)
