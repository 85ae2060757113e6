// znMoveEvent: a new position.
#pragma once

#include "znapp/znevent.h"

struct znMoveEvent : znEvent {
  int32_t x, y;
};
struct znMoveEvent_VT : znEvent_VT {
  // Sets source and position together; the type stays as create set it.
  void (*moveEvent)(znMoveEvent *o, znBaseClass *source, int32_t x, int32_t y);
};
ZN_PLAIN_CT(znMoveEvent);
ZN_DECLARE_CLASS(znMoveEvent, znEvent)
