/*
 * Expands the shared action-to-rectangle macro into the row map's class and comparisons.
 */
#include "zngui/znmenuitemmap.h"

ZN_DEFINE_ACTION_RECT_MAP(znMenuItemMap)
