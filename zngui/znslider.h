// znSlider: a horizontal groove with a 10 x 16 knob that is dragged or
// paged. Always horizontal, whatever its orientation.
#pragma once

#include "zngui/znbaseslider.h"

struct znSlider : znBaseSlider {
  int32_t dragx, dragy;  // knob origin minus pointer when a drag starts
  int32_t dragging;
};

struct znSlider_VT : znBaseSlider_VT {
  // The knob's left edge: 0 at the minimum, width - 10 at the maximum.
  int32_t (*getSliderPos)(znSlider *o);
  // Not implemented: stops the program.
  void (*setSliderPos)(znSlider *o, int32_t pos);
};
static_assert(sizeof(znSlider_VT) == sizeof(znBaseSlider_VT) + 2 * sizeof(void *));
ZN_PLAIN_CT(znSlider);
ZN_DECLARE_CLASS(znSlider, znBaseSlider)

extern "C" {
// (getSliderPos, (height - 16) / 2, 10, 16) in the slider's coordinates.
ZN_EXPORT znRect znSlider_getKnobRect(znSlider *slider);
}
