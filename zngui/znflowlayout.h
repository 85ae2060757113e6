// znFlowLayout: its elements at their preferred sizes, left to right in rows
// that wrap at the right edge. It reports the size of its largest element and
// is the only layout that answers getRect (an empty rect).
#pragma once

#include "zncore/znptrlist.h"
#include "zngui/znlayout.h"

struct znFlowLayout : znLayout {
  znPtrList *elements;  // one reference held on each
};
ZN_PLAIN_VT(znFlowLayout, znLayout);
ZN_PLAIN_CT(znFlowLayout);
ZN_DECLARE_CLASS(znFlowLayout, znLayout)
