// znMenu: a pop-up menu: a column of rows, one per action (separators are
// actions with their separator flag set). While open it is a child of the
// main window, listens to the GUI manager's "dispatchEvent" and closes on a
// press, click or focus change elsewhere; one menu is open at a time. Its
// own menu action (sub-menu: the menu itself, text: the menu's name) stands
// for it in a menu bar.
#pragma once

#include "zngui/znaction.h"
#include "zngui/znmenuitemmap.h"
#include "zngui/znwidget.h"

struct znMenu : znWidget {
  znMenuItemMap *items;   // owned: each action's row, rebuilt by getPreferredSize
  znAction *highlighted;  // not referenced; none when none
  znAction *menuaction;   // owned; its menu is this menu
};

struct znMenu_VT : znWidget_VT {
  // Does nothing.
  void (*popup)(znMenu *o);
  // Opens the menu with its top-left corner at (x, y) of the main window.
  void (*popupAt)(znMenu *o, int32_t x, int32_t y);
  void (*addItem)(znMenu *o, znAction *action);
  void (*close)(znMenu *o);
  // Slot of the GUI manager's "dispatchEvent".
  void (*globalEventDispatch)(znMenu *o, znEvent *event);
  znAction *(*getMenuAction)(znMenu *o);
  void (*setMenuName)(znMenu *o, znString *name);
  // The new separator; the caller holds its creation reference.
  znAction *(*addSeparator)(znMenu *o);
};
static_assert(sizeof(znMenu_VT) == sizeof(znWidget_VT) + 8 * sizeof(void *));
ZN_PLAIN_CT(znMenu);
ZN_DECLARE_CLASS(znMenu, znWidget)
