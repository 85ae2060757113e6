// znMenuBar: a strip of menu titles at the top of its parent. The titles
// are actions (menus' menu actions, or separators), laid out left to right
// in rows that wrap at the parent's content width. The bar spans that width
// and reserves its height as the top content margin of the parent's
// layout. A left press opens the title's menu below the bar; while one is
// open, moving over another title opens that title's menu.
#pragma once

#include "zngui/znaction.h"
#include "zngui/znmenubaritemmap.h"
#include "zngui/znwidget.h"

struct znMenu;

struct znMenuBar : znWidget {
  znMenuBarItemMap *items;  // owned: each title's rect in the bar
  znAction *highlighted;    // not referenced; none when none
  int32_t open;             // 1 from opening a title's menu until the bar closes it
};

struct znMenuBar_VT : znWidget_VT {
  // Adds the menu's menu action and returns it.
  znAction *(*addMenu)(znMenuBar *o, znMenu *menu);
  // The new separator; the caller holds its creation reference.
  znAction *(*addSeparator)(znMenuBar *o);
  void *unused;  // declared, never filled
  // Slot of the parent's "resize".
  void (*parentSizeEvent)(znMenuBar *o, znEvent *event);
  // Slot of the GUI manager's "dispatchEvent".
  void (*globalEventDispatch)(znMenuBar *o, znEvent *event);
};
static_assert(sizeof(znMenuBar_VT) == sizeof(znWidget_VT) + 5 * sizeof(void *));
ZN_PLAIN_CT(znMenuBar);
ZN_DECLARE_CLASS(znMenuBar, znWidget)
