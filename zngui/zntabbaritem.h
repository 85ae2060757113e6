// znTabBarItem: one tab of a tab bar: a unique id (tabs are compared by it),
// a text, an image kept but not drawn, and the tab's rectangle in the bar's
// coordinates, set when the bar computes its preferred size.
#pragma once

#include "zncore/znbaseclass.h"
#include "zncore/znstring.h"
#include "zngraphics/znrect.h"

struct znImage;

struct znTabBarItem : znBaseClass {
  uint32_t id;      // from znCu_genUniqueId at create
  znString *text;   // owned copy, or none
  znImage *image;   // referenced, or none
  znRect rect;      // (0, 0, 0, 0) until laid out
};

// After znBaseClass's entries: init.
struct znTabBarItem_VT : znBaseClass_VT {
  // Stores a copy of the text (none without one) and references the image;
  // returns 1.
  int (*init)(znTabBarItem *o, znString *text, znImage *image);
};
static_assert(sizeof(znTabBarItem_VT) == sizeof(znBaseClass_VT) + sizeof(void *));
ZN_PLAIN_CT(znTabBarItem);
ZN_DECLARE_CLASS(znTabBarItem, znBaseClass)
