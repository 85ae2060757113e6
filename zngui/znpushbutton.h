// znPushButton: a decorator-drawn two-tone panel with an optional image at
// the left and a text, centred when there is no image.
#pragma once

#include "zngui/znbasebutton.h"

struct znPushButton : znBaseButton {};
ZN_PLAIN_VT(znPushButton, znBaseButton);
ZN_PLAIN_CT(znPushButton);
ZN_DECLARE_CLASS(znPushButton, znBaseButton)
