// znFlatDecorator: flat filled panels with an outline, and no arrows.
#pragma once

#include "zngui/zndecorator.h"

struct znFlatDecorator : znDecorator {};
ZN_PLAIN_VT(znFlatDecorator, znDecorator);
ZN_PLAIN_CT(znFlatDecorator);
ZN_DECLARE_CLASS(znFlatDecorator, znDecorator)
