// znListWidgetElement: a row of a list widget: a text and an optional image
// that measure and paint themselves. The list writes the row's rect in its
// layout pass.
#pragma once

#include "zngraphics/znrect.h"
#include "zngui/znbaseelement.h"

struct znListWidget;
struct znPainter;

struct znListWidgetElement : znBaseElement {
  znListWidget *listwidget;  // the owning list, not referenced
  znSize prefsize;           // stored by setPreferredSize; (0, 0) measures
  znRect rect;               // the row in the list's unscrolled coordinates
  int32_t selected;
};

struct znListWidgetElement_VT : znBaseElement_VT {
  void (*setPreferredSize)(znListWidgetElement *o, znSize size);
  // The text's width and the font's height (with the image beside the
  // text), 4 higher; a stored size other than (0, 0) instead.
  znSize (*getPreferredSize)(znListWidgetElement *o);
  // The painter's origin is the row's top-left corner; the element must
  // belong to a list.
  void (*paint)(znListWidgetElement *o, znPainter *painter);
  // Stored only: no repaint.
  void (*setSelected)(znListWidgetElement *o, int32_t flag);
  int32_t (*isSelected)(znListWidgetElement *o);
};
static_assert(sizeof(znListWidgetElement_VT) == sizeof(znBaseElement_VT) + 5 * sizeof(void *));
ZN_PLAIN_CT(znListWidgetElement);
ZN_DECLARE_CLASS(znListWidgetElement, znBaseElement)
