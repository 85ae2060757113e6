/*
 * Describes pointer and button events on top of the modifier bits. After create all positions,
 * motion and buttons are zero; mouseEvent then fills in the type, source, bits and receiver
 * position.
 */
#include "znapp/znmouseevent.h"

ZN_DEFINE_CLASS(znMouseEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znInputEvent, create, b)) return 0;
  auto *o = static_cast<znMouseEvent *>(b);
  o->buttons = 0;
  o->wx = o->wy = 0;
  o->dx = o->dy = 0;
  o->x = o->y = 0;
  return 1;
}

// Window position and motion are left to the router.
static void mouseEvent(znMouseEvent *o, znBaseClass *source, int32_t type, int32_t modifiers,
                       int32_t buttons, int32_t x, int32_t y) {
  ZN_CALL(static_cast<znEvent *>(o), setType, type);
  o->source = source;
  o->modifiers = modifiers;
  o->buttons = buttons;
  // Only x and y change here: wx, wy, dx and dy keep their earlier values.
  o->x = x;
  o->y = y;
}

static int getButtons(znMouseEvent *o) { return o->buttons; }

static void install(znMouseEvent_VT *vt, znMouseEvent_CT *) {
  vt->create = create;
  vt->mouseEvent = mouseEvent;
  vt->getButtons = getButtons;
}
