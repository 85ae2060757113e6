// znMenuBarItemMap: a menu bar's title rectangles, the same map as the
// menu's under its own name.
#pragma once

#include "zngui/znmenuitemmap.h"

ZN_DECLARE_ACTION_RECT_MAP(znMenuBarItemMap)
