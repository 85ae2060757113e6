// Helpers of the demonstration's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "zngui/framedriver.h"
#include "zngui/windowtest.h"

namespace zntest {

// The bounding box of the pixels of one colour inside a rectangle of the
// surface; w = 0 when there is none.
inline znRect boundsOf(const FrameDriver &d, const Pixel &c, znRect in) {
  int x0 = in.x + in.w, y0 = in.y + in.h, x1 = -1, y1 = -1;
  for (int y = in.y; y < in.y + in.h; y++)
    for (int x = in.x; x < in.x + in.w; x++)
      if (d.at(x, y) == c) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return znRect{0, 0, 0, 0};
  return znRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A press and release at the centre of a widget, then one frame.
inline void clickOn(FrameDriver &d, znWidget *w) {
  znPoint p = ZN_CALL(w, getAbsolutePos);
  const int x = p.x + w->rect.w / 2, y = p.y + w->rect.h / 2;
  d.press(x, y);
  d.release(x, y);
  d.frame();
}

inline znWidget *lastChild(znWidget *w) {
  return w->children->tail ? static_cast<znWidget *>(w->children->tail->data) : nullptr;
}

}  // namespace zntest
