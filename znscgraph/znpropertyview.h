// znPropertyView: a frame listing the properties of objects, one row per
// property in index order: labels for integers and floats, line edits for
// texts, strings and 3-vectors, check boxes for booleans. The rows are a
// snapshot; only the check box of a static boolean with a setter writes
// back, calling the setter on "toggled".
#pragma once

#include "zncore/znlist.h"
#include "zngui/znboxlayout.h"
#include "zngui/znframe.h"

struct znPropertyView : znFrame {
  znBoxLayout *layout;  // vertical; the widget's layout, owned by the widget
};

struct znPropertyView_VT : znFrame_VT {
  // Replaces the rows with those of every object in the list (entries that
  // are not objects are skipped), then a stretch.
  void (*setObjectList)(znPropertyView *o, znList *objects);
};
static_assert(sizeof(znPropertyView_VT) == sizeof(znFrame_VT) + sizeof(void *));
ZN_PLAIN_CT(znPropertyView);
ZN_DECLARE_CLASS(znPropertyView, znFrame)
