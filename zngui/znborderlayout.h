// znBorderLayout: elements along the four edges, stacking inward, and one
// centre element taking what is left. Positions: 0 left, 1 top, 2 bottom,
// 3 right, 4 centre; any other position is stored but never placed or
// counted. Its getRect stays abstract.
#pragma once

#include "zncore/znptrlist.h"
#include "zngui/znlayout.h"

struct znBorderLayout : znLayout {
  znPtrList *entries;  // znBorderLayoutEntry records, owned
};

// One element and its position; the entry holds the element's reference.
struct znBorderLayoutEntry {
  znLayoutElement *element;
  int32_t position;
};

struct znBorderLayout_VT : znLayout_VT {
  // Wraps the widget like addWidget but does not invalidate the parent widget.
  void (*addWidgetAtPos)(znBorderLayout *o, znWidget *widget, int32_t position);
  // Takes over the caller's reference.
  void (*addElementAtPos)(znBorderLayout *o, znLayoutElement *element, int32_t position);
};
static_assert(sizeof(znBorderLayout_VT) == (37 + 5 + 13 + 2) * sizeof(void *));
ZN_PLAIN_CT(znBorderLayout);
ZN_DECLARE_CLASS(znBorderLayout, znLayout)
