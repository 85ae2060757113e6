// znCheckBox: a checkable button drawn as a 16 x 16 box, with the check
// mark image "images/zncheck.png" while checked, followed by its text.
#pragma once

#include "zngui/znbasebutton.h"

struct znCheckBox : znBaseButton {};
ZN_PLAIN_VT(znCheckBox, znBaseButton);
ZN_PLAIN_CT(znCheckBox);
ZN_DECLARE_CLASS(znCheckBox, znBaseButton)
