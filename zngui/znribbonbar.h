// znRibbonBar: an empty widget class reserved for a bar of ribbon groups.
#pragma once

#include "zngui/znwidget.h"

struct znRibbonBar : znWidget {};
ZN_PLAIN_VT(znRibbonBar, znWidget);
ZN_PLAIN_CT(znRibbonBar);
ZN_DECLARE_CLASS(znRibbonBar, znWidget)
