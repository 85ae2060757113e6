// Helpers of the layout tests: elements of fixed sizes that keep the rect
// they were given, and widgets of fixed sizes.
#pragma once

#include <string>

#include "guitest.h"
#include "testclasses.h"

namespace zntest {

// Sizes of one element: minimum, preferred, maximum.
struct Sizes {
  znSize min, pref, max;
};

// A test layout without elements answers the sizes and getRect gives back the
// last rect placed.
inline tstLayout *fixed(Sizes s) {
  tstLayout *e = tstLayout_ctor(nullptr, 1);
  e->min = s.min;
  e->pref = s.pref;
  e->max = s.max;
  return e;
}

// A widget with minimum and maximum sizes, so preferred and maximum are max.
inline znWidget *sizedWidget(znSize min, znSize max) {
  znWidget *w = widget(0, 0, 0, 0);
  ZN_CALL(w, setMinimumSize, min);
  ZN_CALL(w, setMaximumSize, max);
  return w;
}

template <class L>
inline znLayout *base(L *l) {
  return static_cast<znLayout *>(l);
}

inline std::string sizes(znLayoutElement *e) {
  return str(ZN_CALL(e, getMinimumSize)) + " " + str(ZN_CALL(e, getPreferredSize)) + " " +
         str(ZN_CALL(e, getMaximumSize));
}

}  // namespace zntest
