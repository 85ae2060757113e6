// Classes made for the GUI tests: a small layout whose sizes the test sets
// (its first added entries are the box layout's orientation pair, which the
// spring element reads), and a widget that logs its hooks.
#pragma once

#include <string>
#include <vector>

#include "zngui/znclassmap.h"

// Places every element at the whole rectangle it is given; reports the
// sizes the test stored in it. Holds one reference per element.
struct tstLayout : znLayout {
  znPtrList *elements;
  int32_t orientation;
  znSize pref, min, max;
  znRect placed;       // the last rectangle given to setRect
  int32_t placements;  // setRect calls
};
struct tstLayout_VT : znLayout_VT {
  void (*setOrientation)(znLayout *o, int32_t orientation);
  int32_t (*getOrientation)(znLayout *o);
};
ZN_PLAIN_CT(tstLayout);
ZN_DECLARE_CLASS(tstLayout, znLayout)

// A widget whose pulse, paintBorder and destroy append "<name>.<hook>" to
// tstProbeWidget_log, and whose preferred and preferred minimum sizes the
// test may set.
struct tstProbeWidget : znWidget {
  int32_t ownPreferred;  // 1: answer preferred, else znWidget's answer
  znSize preferred;
  int32_t ownPreferredMinimum;
  znSize preferredMinimum;
};
ZN_PLAIN_VT(tstProbeWidget, znWidget);
ZN_PLAIN_CT(tstProbeWidget);
ZN_DECLARE_CLASS(tstProbeWidget, znWidget)

std::vector<std::string> &tstProbeWidget_log();
