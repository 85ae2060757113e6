/*
 * Adds nothing to znEvent: the empty install leaves its methods unchanged.
 */
#include "znapp/znfocusevent.h"

ZN_DEFINE_CLASS(znFocusEvent)

static void install(znFocusEvent_VT *, znFocusEvent_CT *) {}
