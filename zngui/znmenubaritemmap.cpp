/*
 * Builds the title map's class and comparison functions from the shared macro.
 */
#include "zngui/znmenubaritemmap.h"

ZN_DEFINE_ACTION_RECT_MAP(znMenuBarItemMap)
