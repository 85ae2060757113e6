// znBaseScrollable: the base of the scrolling widgets. It owns three
// children: a horizontal and a vertical scroll bar and the view port, a
// plain widget that the subclass fills. A resize fits the view port and the
// bars (each shown by its policy) into the content rect; a bar's new value
// becomes "scrollView" with the view port's position minus the bar values.
// The subclass keeps the bars' ranges up to date from "viewPortSizeChanged"
// (znBaseScrollable_setContentSize) and moves its content on "scrollView".
#pragma once

#include "zngui/znscrollbar.h"

// Policy bits, tested in this order; none of them leaves the bar alone.
inline constexpr int32_t ZN_SCROLLBAR_NEVER = 1;
inline constexpr int32_t ZN_SCROLLBAR_ALWAYS = 2;
inline constexpr int32_t ZN_SCROLLBAR_AS_NEEDED = 4;

struct znBaseScrollable : znWidget {
  znScrollBar *hbar;   // a child; horizontal
  znScrollBar *vbar;   // a child; vertical
  znWidget *viewport;  // a child
  int32_t hpolicy;     // 4
  int32_t vpolicy;     // 4
};

// After znWidget's entries: two operations, then "viewPortSizeChanged" (no
// argument) and "scrollView" (x, y).
struct znBaseScrollable_VT : znWidget_VT {
  // The scrollable keeps the view port.
  znWidget *(*getViewPort)(znBaseScrollable *o);
  // Slot of both bars' "valueChanged"; the value is not read, both bars are.
  void (*scrollValueChanged)(znBaseScrollable *o, int32_t value);
  void *sig_viewPortSizeChanged;
  void *sig_scrollView;
};
static_assert(sizeof(znBaseScrollable_VT) == sizeof(znWidget_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znBaseScrollable);
ZN_DECLARE_CLASS(znBaseScrollable, znWidget)

extern "C" {
// Feeds both bars for content of that size shown in the view port: page
// steps the content's extent, ranges from 0 to the overflow (never below
// 0). A value outside its new range is moved into it, which emits
// "valueChanged" and so "scrollView".
ZN_EXPORT void znBaseScrollable_setContentSize(znBaseScrollable *o, znSize content);
}
