// znTabBarItemList: the tab bar's tabs, kept by value: a list of its own
// copies of znTabBarItem, compared by id.
#pragma once

#include "zncore/znlist.h"

struct znTabBarItemList : znList {};
ZN_PLAIN_VT(znTabBarItemList, znList);
ZN_PLAIN_CT(znTabBarItemList);
ZN_DECLARE_CLASS(znTabBarItemList, znList)
