// znRadioButton: a checkable, auto-exclusive button drawn as a 16 x 16
// square indicator followed by its text.
#pragma once

#include "zngui/znbasebutton.h"

struct znRadioButton : znBaseButton {};
ZN_PLAIN_VT(znRadioButton, znBaseButton);
ZN_PLAIN_CT(znRadioButton);
ZN_DECLARE_CLASS(znRadioButton, znBaseButton)
