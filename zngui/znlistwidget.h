// znListWidget: a vertical list of rows (znListWidgetElement) in a
// scrollable view port. Its layout pass stacks the rows, each at least as
// wide and as tall as every row above it; the rows that meet the view port
// are painted into it; a left press on a row makes it the only selected
// one. Adding, inserting or clearing rows neither lays them out nor updates
// the bars: the next layout pass does.
#pragma once

#include "zncore/znptrlist.h"
#include "zngui/znbasescrollable.h"
#include "zngui/znlistwidgetelement.h"

struct znListWidget : znBaseScrollable {
  znPtrList *elements;  // display order; one reference held on each
  int32_t scrollx;      // offsets added to every row, set by scrollView
  int32_t scrolly;
  int32_t rowheight;  // the tallest row of the last layout pass, at least 1
};

struct znListWidget_VT : znBaseScrollable_VT {
  // Slot of the view port's "painted": the background and the rows in view.
  void (*paintViewPort)(znListWidget *o, znWidget *viewport, znPainter *painter);
  // Takes over the caller's reference.
  void (*addElement)(znListWidget *o, znListWidgetElement *element);
  // Into an empty list: appended whatever the index. Otherwise at an index
  // from 0 to the count less one, the rows from there moving down; any
  // other index adopts nothing.
  void (*insertElement)(znListWidget *o, int32_t index, znListWidgetElement *element);
  // Slot of "viewPortSizeChanged": the layout pass, then the bars.
  void (*updateViewPort)(znListWidget *o);
  // Slot of "scrollView".
  void (*scrollView)(znListWidget *o, int32_t x, int32_t y);
  // Empties the caller's list, then appends the selected rows in order.
  void (*getSelectedElements)(znListWidget *o, znPtrList *out);
  // (x, y) in the list's own coordinates; none outside every row.
  znListWidgetElement *(*getElementAt)(znListWidget *o, int32_t x, int32_t y);
  // Emits nothing.
  void (*clearSelection)(znListWidget *o);
  // -1 for an element not in the list.
  int32_t (*getIndexFromElement)(znListWidget *o, znListWidgetElement *element);
  znListWidgetElement *(*getElementFromIndex)(znListWidget *o, int32_t index);
  // Releases every row; offsets, row height and bars stay.
  void (*clear)(znListWidget *o);
  // No argument.
  void *sig_selectionChanged;
};
static_assert(sizeof(znListWidget_VT) == sizeof(znBaseScrollable_VT) + 12 * sizeof(void *));
ZN_PLAIN_CT(znListWidget);
ZN_DECLARE_CLASS(znListWidget, znBaseScrollable)
