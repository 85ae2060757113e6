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

// A widget at (0, 0, w, h) that owns the layout.
template <class L>
inline znWidget *host(L *layout, int32_t w, int32_t h) {
  znWidget *o = widget(0, 0, w, h);
  ZN_CALL(o, setLayout, base(layout));
  return o;
}

// Validates until the layouts place everything where it already is.
inline void settle(znWidget *w) {
  ZN_CALL(w, validate);
  ZN_CALL(w, validate);
  ASSERT_EQ(ZN_CALL(w, needRefit), 0);
}

// Destroys the layout and checks that it released the element once (two
// extra references keep the element alive to be counted).
template <class L>
inline void expectReleasedWith(L *layout, tstLayout *element) {
  zn::ref(element);
  zn::ref(element);
  zn::unRef(layout);
  EXPECT_EQ(element->refcnt, 2);
  zn::unRef(element);
}

inline std::string sizes(znLayoutElement *e) {
  return str(ZN_CALL(e, getMinimumSize)) + " " + str(ZN_CALL(e, getPreferredSize)) + " " +
         str(ZN_CALL(e, getMaximumSize));
}

}  // namespace zntest
