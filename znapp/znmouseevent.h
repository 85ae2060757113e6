// znMouseEvent: a pointer or button event.
#pragma once

#include "znapp/zninputevent.h"

// wx, wy: the position in the whole view's coordinates; dx, dy: the motion
// since the previous pointer event; x, y: the position in the receiver's
// coordinates.
struct znMouseEvent : znInputEvent {
  int32_t buttons;
  int32_t wx, wy;
  int32_t dx, dy;
  int32_t x, y;
};
struct znMouseEvent_VT : znInputEvent_VT {
  void (*mouseEvent)(znMouseEvent *o, znBaseClass *source, int32_t type, int32_t modifiers,
                     int32_t buttons, int32_t x, int32_t y);
  int (*getButtons)(znMouseEvent *o);
};
ZN_PLAIN_CT(znMouseEvent);
ZN_DECLARE_CLASS(znMouseEvent, znInputEvent)
