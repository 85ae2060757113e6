// znAccelerateEvent: the three components of an acceleration.
#pragma once

#include "znapp/znevent.h"

struct znAccelerateEvent : znEvent {
  float x, y, z;
};
struct znAccelerateEvent_VT : znEvent_VT {
  void (*accelerateEvent)(znAccelerateEvent *o, znBaseClass *source, float x, float y, float z);
};
ZN_PLAIN_CT(znAccelerateEvent);
ZN_DECLARE_CLASS(znAccelerateEvent, znEvent)
