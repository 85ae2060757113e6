// znRibbonWidgetTitleBar: the title strip of a ribbon group. It keeps the
// title and sizes itself to it, but paints as a plain widget: the title is
// not drawn.
#pragma once

#include "zncore/znstring.h"
#include "zngui/znwidget.h"

struct znRibbonWidgetTitleBar : znWidget {
  znString *title;  // owned; empty at creation
};

struct znRibbonWidgetTitleBar_VT : znWidget_VT {
  // Copies the text; nothing without one.
  void (*setTitle)(znRibbonWidgetTitleBar *o, znString *text);
  // Still owned by the title bar.
  znString *(*getTitle)(znRibbonWidgetTitleBar *o);
};
static_assert(sizeof(znRibbonWidgetTitleBar_VT) == sizeof(znWidget_VT) + 2 * sizeof(void *));
ZN_PLAIN_CT(znRibbonWidgetTitleBar);
ZN_DECLARE_CLASS(znRibbonWidgetTitleBar, znWidget)
