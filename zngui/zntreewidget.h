// znTreeWidget: the rows of a tree of elements in a scrollable view port:
// the root, then pre-order through expanded elements, indented per level,
// with connector lines and expander boxes. A left press on a box expands or
// collapses, on a label selects that row alone. Other libraries derive
// from it (its InitTable and class record are exported).
#pragma once

#include "zngui/znbasescrollable.h"
#include "zngui/zntreewidgetelement.h"

struct znTreeWidget : znBaseScrollable {
  znTreeWidgetElement *root;  // the caller's reference, taken over
  int32_t rowheight;          // the largest row of the last layout pass
  int32_t scrollx, scrolly;   // added to every row position
};

struct znTreeWidget_VT : znBaseScrollable_VT {
  // Takes over the caller's reference to a new root and releases the old
  // one; the current root changes nothing.
  void (*setRoot)(znTreeWidget *o, znTreeWidgetElement *root);
  // Slots of the base's signals.
  void (*updateViewPort)(znTreeWidget *o);
  void (*scrollView)(znTreeWidget *o, int32_t x, int32_t y);
  // Slot of the view port's "painted".
  void (*paintViewPort)(znTreeWidget *o, znWidget *viewport, znPainter *painter);
  // (x, y) in the tree widget's coordinates.
  znTreeWidgetElement *(*getElementAt)(znTreeWidget *o, int32_t x, int32_t y);
  // Only the rows shown: elements inside collapsed ones keep their flags.
  void (*clearSelection)(znTreeWidget *o);
  // Appends the selected rows, in row order, to a pointer list.
  void (*getSelectedElements)(znTreeWidget *o, znPtrList *list);
  void *sig_selectionChanged;
};
static_assert(sizeof(znTreeWidget_VT) == sizeof(znBaseScrollable_VT) + 8 * sizeof(void *));
ZN_PLAIN_CT(znTreeWidget);
ZN_DECLARE_CLASS(znTreeWidget, znBaseScrollable)
