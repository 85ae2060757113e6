// znDecorator: paints the button-like parts of controls (button panels,
// scroll-bar arrow buttons, spin buttons) in the Face colour of the
// application palette, as two-tone bevelled panels with arrow images.
#pragma once

#include "zncore/znobject.h"
#include "zngraphics/znrect.h"

struct znPainter;

struct znDecorator : znObject {};

// The integer flags are booleans. Each operation draws inside rect, pushed
// as the painter's clip rectangle while it draws.
struct znDecorator_VT : znObject_VT {
  void (*drawButtonPanel)(znDecorator *o, znPainter *painter, const znRect *rect, int vertical,
                          int hover, int down);
  void (*drawScrollButton)(znDecorator *o, znPainter *painter, const znRect *rect, int forward,
                           int vertical, int hover, int down);
  void (*drawSpinButton)(znDecorator *o, znPainter *painter, const znRect *rect, int downArrow,
                         int hover, int down);
};
static_assert(sizeof(znDecorator_VT) == (37 + 3) * sizeof(void *));
ZN_PLAIN_CT(znDecorator);
ZN_DECLARE_CLASS(znDecorator, znObject)
