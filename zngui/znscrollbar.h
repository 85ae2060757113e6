// znScrollBar: a horizontal (orientation 0) or vertical bar with two
// 16-pixel arrow buttons, a track and a thumb whose length is the page
// step's share of the range plus the page step, drawn through the widget's
// decorator. Vertical at creation.
#pragma once

#include "zngui/znbaseslider.h"

struct znScrollBar : znBaseSlider {
  int32_t dragx, dragy;  // thumb origin minus pointer when a drag starts
  int32_t dragging;
  int32_t firstpressed, secondpressed;  // the arrow buttons held
  int32_t thumbhovered;                 // the pointer is over the thumb
  int32_t parthovered;                  // over an arrow or the thumb
};
ZN_PLAIN_VT(znScrollBar, znBaseSlider);
ZN_PLAIN_CT(znScrollBar);
ZN_DECLARE_CLASS(znScrollBar, znBaseSlider)

extern "C" {
// Arrow 0 at the top or left end, 1 at the bottom or right end; any other
// index gives (0, 0, 0, 0).
ZN_EXPORT znRect znScrollBar_getArrowRect(znScrollBar *bar, int32_t index);
// The track between the arrows.
ZN_EXPORT znRect znScrollBar_getScrollRect(znScrollBar *bar);
// The thumb inside the track; of length 0 (neither drawn nor hit) when it
// would fill the track, when the page step is 0 or the range plus the page
// step is 0.
ZN_EXPORT znRect znScrollBar_getSliderRect(znScrollBar *bar);
}
