// znBoxLayout: lines its elements up along one axis, gives each the full
// extent of the other, and shares the main axis by interpolating between the
// elements' minimum, preferred and maximum lengths. Its getRect stays
// abstract.
#pragma once

#include "zncore/znptrlist.h"
#include "zngui/znlayout.h"

struct znBoxLayout : znLayout {
  int32_t orientation;  // 0 horizontal, any other value vertical
  znPtrList *elements;  // one reference held on each
};

struct znBoxLayout_VT : znLayout_VT {
  // Neither invalidates the widget.
  void (*setOrientation)(znBoxLayout *o, int32_t orientation);
  int32_t (*getOrientation)(znBoxLayout *o);
  // Inserts a spring before the element at index (the spring then has that
  // index); -1, an empty list or an index past the end appends, any other
  // negative index inserts nothing.
  void (*insertSpring)(znBoxLayout *o, int32_t minimum, int32_t maximum, int32_t index);
  // A fixed gap: a spring of minimum and maximum size.
  void (*insertSpacing)(znBoxLayout *o, int32_t size, int32_t index);
  // A gap taking the free space: a spring of maximum 65535.
  void (*insertStretch)(znBoxLayout *o, int32_t minimum, int32_t index);
};
static_assert(sizeof(znBoxLayout_VT) == (37 + 5 + 13 + 5) * sizeof(void *));
ZN_PLAIN_CT(znBoxLayout);
ZN_DECLARE_CLASS(znBoxLayout, znLayout)
