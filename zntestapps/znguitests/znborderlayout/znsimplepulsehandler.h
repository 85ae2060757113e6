// znSimplePulseHandler: turns the demonstration's model by 0.2 radian about
// its own vertical axis on every pulse.
#pragma once

#include "zncore/znroot.h"
#include "znshape/znshp.h"

// The loaded model, set by the start-up before the first pulse.
extern "C" ZN_EXPORT znShape *shape0;

struct znSimplePulseHandler : znRoot {};

struct znSimplePulseHandler_VT : znRoot_VT {
  // Slot of the main window's "pulsing".
  void (*pulse)(znSimplePulseHandler *o);
};
static_assert(sizeof(znSimplePulseHandler_VT) == sizeof(znRoot_VT) + sizeof(void *));
ZN_PLAIN_CT(znSimplePulseHandler);
ZN_DECLARE_CLASS(znSimplePulseHandler, znRoot)
