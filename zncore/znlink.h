// znLink: names another object by a numeric id that survives object streams.
#pragma once

#include "zncore/znbaseclass.h"

struct znLink : znBaseClass {
  void *ptr;  // not owned, never referenced, never streamed
  int32_t id;
};
ZN_PLAIN_VT(znLink, znBaseClass);
ZN_PLAIN_CT(znLink);
ZN_DECLARE_CLASS(znLink, znBaseClass)
