// znFocusEvent: focus gained or lost.
#pragma once

#include "znapp/znevent.h"

// The sender sets the type (focus in or out).
struct znFocusEvent : znEvent {};
ZN_PLAIN_VT(znFocusEvent, znEvent);
ZN_PLAIN_CT(znFocusEvent);
ZN_DECLARE_CLASS(znFocusEvent, znEvent)
