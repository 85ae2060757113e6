// znToolButton: a 21 x 21 image-only button; the tool bar makes one for
// every action it is given.
#pragma once

#include "zngui/znbasebutton.h"

struct znToolButton : znBaseButton {};
ZN_PLAIN_VT(znToolButton, znBaseButton);
ZN_PLAIN_CT(znToolButton);
ZN_DECLARE_CLASS(znToolButton, znBaseButton)
