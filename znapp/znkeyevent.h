// znKeyEvent: a key press or release.
#pragma once

#include "znapp/zninputevent.h"

struct znKeyEvent : znInputEvent {
  int32_t key;
  int32_t character;  // ZN_CHAR_NONE for none
};
struct znKeyEvent_VT : znInputEvent_VT {
  void (*keyEvent)(znKeyEvent *o, int32_t type, int32_t modifiers, int32_t key, int32_t character);
  int (*getCharacter)(znKeyEvent *o);
  int (*getKey)(znKeyEvent *o);
};
ZN_PLAIN_CT(znKeyEvent);
ZN_DECLARE_CLASS(znKeyEvent, znInputEvent)
