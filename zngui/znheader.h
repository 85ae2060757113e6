// znHeader: an empty widget class with no fields and no operations of its
// own.
#pragma once

#include "zngui/znwidget.h"

struct znHeader : znWidget {};
ZN_PLAIN_VT(znHeader, znWidget);
ZN_PLAIN_CT(znHeader);
ZN_DECLARE_CLASS(znHeader, znWidget)
