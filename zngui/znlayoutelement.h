// znLayoutElement: the abstract item a layout places: three sizes and a
// rectangle in the content coordinates of the layout's widget.
#pragma once

#include "zncore/znobject.h"
#include "zngraphics/znrect.h"

struct znLayoutElement : znObject {};

// All five are abstract here.
struct znLayoutElement_VT : znObject_VT {
  znSize (*getPreferredSize)(znLayoutElement *o);
  znSize (*getMinimumSize)(znLayoutElement *o);
  znSize (*getMaximumSize)(znLayoutElement *o);
  void (*setRect)(znLayoutElement *o, const znRect *rect);
  znRect (*getRect)(znLayoutElement *o);
};
static_assert(sizeof(znLayoutElement_VT) == (37 + 5) * sizeof(void *));
ZN_PLAIN_CT(znLayoutElement);
ZN_DECLARE_CLASS(znLayoutElement, znObject)
