// znSizeEvent: a new size.
#pragma once

#include "znapp/znevent.h"

struct znSizeEvent : znEvent {
  int32_t width, height;  // ZN_SIZE_NONE when not given
};
struct znSizeEvent_VT : znEvent_VT {
  void (*sizeEvent)(znSizeEvent *o, znBaseClass *source, int32_t width, int32_t height);
};
ZN_PLAIN_CT(znSizeEvent);
ZN_DECLARE_CLASS(znSizeEvent, znEvent)
