// znTabBar: a row of tabs with texts, a current tab and a hover tab.
// Pressing a tab makes it current and emits "currentTabChanged" with its
// index. The tabs are laid out by getPreferredSize, which is also the bar's
// minimum and maximum size.
#pragma once

#include "zngui/znwidget.h"

struct znImage;
struct znTabBarItemList;

struct znTabBar : znWidget {
  znTabBarItemList *tabs;  // owned
  int32_t current;         // 0 at creation, also without tabs
  int32_t hover;           // the tab under the pointer, -1 for none
};

// After znWidget's entries: three operations, then "currentTabChanged"
// (the new current index).
struct znTabBar_VT : znWidget_VT {
  // Appends a tab with a copy of the text and a reference on the image;
  // returns its index. The current tab stays.
  int32_t (*addTab)(znTabBar *o, znString *text, znImage *image);
  // 0 when there is no such tab. Past the first tab the current index
  // becomes index - 1; no signal.
  int (*removeTab)(znTabBar *o, int32_t index);
  // Unchecked; always emits.
  void (*setCurrentTab)(znTabBar *o, int32_t index);
  void *sig_currentTabChanged;
};
static_assert(sizeof(znTabBar_VT) == sizeof(znWidget_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znTabBar);
ZN_DECLARE_CLASS(znTabBar, znWidget)
