// znInputEvent: an event with modifier bits; the base of key and mouse events.
#pragma once

#include "znapp/znevent.h"

struct znInputEvent : znEvent {
  int32_t modifiers;
};
struct znInputEvent_VT : znEvent_VT {
  int (*getModifiers)(znInputEvent *o);
};
ZN_PLAIN_CT(znInputEvent);
ZN_DECLARE_CLASS(znInputEvent, znEvent)
