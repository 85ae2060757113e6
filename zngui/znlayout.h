// znLayout: the abstract layout: a list of elements placed inside the
// rectangle its widget hands it, with a margin, a spacing and four content
// margins. Each concrete layout keeps its own element list.
#pragma once

#include "zngui/znlayoutelement.h"

struct znWidget;

// Space kept free on each side, in pixels.
struct znMargins {
  int32_t left, top, right, bottom;
};
static_assert(sizeof(znMargins) == 16);

struct znLayout : znLayoutElement {
  znWidget *parentwidget;  // not referenced; set once
  int32_t margin;          // 0 at creation
  int32_t spacing;         // 2 at creation
  znMargins contentmargin;  // zeroed by the widget on every size change
};

struct znLayout_VT : znLayoutElement_VT {
  // The four element-list operations are abstract here. addElement takes
  // over the caller's reference; removeElementAt hands the layout's back.
  void (*addElement)(znLayout *o, znLayoutElement *element);
  znLayoutElement *(*getElementAt)(znLayout *o, uint32_t index);
  znLayoutElement *(*removeElementAt)(znLayout *o, uint32_t index);
  uint32_t (*getCount)(znLayout *o);
  // Wraps the widget in a widget element that takes over the caller's
  // reference, parents it to the parent widget and invalidates that.
  void (*addWidget)(znLayout *o, znWidget *widget);
  void (*setParentWidget)(znLayout *o, znWidget *widget);
  znWidget *(*getParentWidget)(znLayout *o);
  void (*setMargin)(znLayout *o, int32_t margin);
  int32_t (*getMargin)(znLayout *o);
  void (*setSpacing)(znLayout *o, int32_t spacing);
  int32_t (*getSpacing)(znLayout *o);
  znMargins (*getContentMargin)(znLayout *o);
  void (*setContentMargin)(znLayout *o, const znMargins *margins);
};
static_assert(sizeof(znLayout_VT) == (37 + 5 + 13) * sizeof(void *));
ZN_PLAIN_CT(znLayout);
ZN_DECLARE_CLASS(znLayout, znLayoutElement)
