// znEvent: the base of every event: type code, source and consumed flag.
#pragma once

#include "zncore/znbaseclass.h"
#include "znapp/zneventcodes.h"

// The source is not referenced and may be none.
struct znEvent : znBaseClass {
  int32_t type;
  znBaseClass *source;
  int32_t consumed;
};
struct znEvent_VT : znBaseClass_VT {
  void (*setSource)(znEvent *o, znBaseClass *source);
  znBaseClass *(*getSource)(znEvent *o);
  void (*setType)(znEvent *o, int32_t type);
  int (*getType)(znEvent *o);
  int (*isConsumed)(znEvent *o);
  void (*consume)(znEvent *o);
};
static_assert(offsetof(znEvent_VT, setSource) == 16 * sizeof(void *));
ZN_PLAIN_CT(znEvent);
ZN_DECLARE_CLASS(znEvent, znBaseClass)
