// znBaseElement: the light item that lists, trees, menus and tool bars show:
// a text, an optional image and an optional font.
#pragma once

#include "zncore/znobject.h"
#include "zncore/znstring.h"

struct znImage;
struct znFont;

struct znBaseElement : znObject {
  znString *text;  // owned copy; none after setText(none)
  znImage *image;  // referenced
  znFont *font;    // referenced
};

struct znBaseElement_VT : znObject_VT {
  // Stores a copy of the string, or none.
  void (*setText)(znBaseElement *o, znString *text);
  znString *(*getText)(znBaseElement *o);
  void (*setImage)(znBaseElement *o, znImage *image);
  znImage *(*getImage)(znBaseElement *o);
  // The own font, else the application font.
  znFont *(*getFont)(znBaseElement *o);
  void (*setFont)(znBaseElement *o, znFont *font);
};
static_assert(sizeof(znBaseElement_VT) == (37 + 6) * sizeof(void *));
ZN_PLAIN_CT(znBaseElement);
ZN_DECLARE_CLASS(znBaseElement, znObject)
