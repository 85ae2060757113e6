// znEvent: the base of every event: type code, source and consumed flag.
#pragma once

#include "zncore/znbaseclass.h"
#include "znapp/zneventcodes.h"

// The source is not referenced and may be none. The serial tells events
// apart for the life of the process: every new event and every clone gets
// the next one, so a freed event's reused address is never the same event.
struct znEvent : znBaseClass {
  int32_t type;
  znBaseClass *source;
  int32_t consumed;
  uint64_t serial;
};
struct znEvent_VT : znBaseClass_VT {
  void (*setSource)(znEvent *o, znBaseClass *source);
  znBaseClass *(*getSource)(znEvent *o);
  void (*setType)(znEvent *o, int32_t type);
  int (*getType)(znEvent *o);
  int (*isConsumed)(znEvent *o);
  void (*consume)(znEvent *o);
};
ZN_PLAIN_CT(znEvent);
ZN_DECLARE_CLASS(znEvent, znBaseClass)
