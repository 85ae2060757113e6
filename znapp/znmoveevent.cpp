/*
 * Reports a new position: create fixes the type, and moveEvent stores the source with the
 * coordinates.
 */
#include "znapp/znmoveevent.h"

ZN_DEFINE_CLASS(znMoveEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znEvent, create, b)) return 0;
  auto *o = static_cast<znMoveEvent *>(b);
  // Replaces the ZN_EVENT_NONE set by znEvent's create, so it comes after it.
  ZN_CALL(static_cast<znEvent *>(o), setType, ZN_EVENT_MOVE);
  o->x = 0;
  o->y = 0;
  return 1;
}

// There is nothing to release at this level.
static void destroy(znBaseClass *b) { ZN_SUPER(znEvent, destroy, b); }

static void moveEvent(znMoveEvent *o, znBaseClass *source, int32_t x, int32_t y) {
  ZN_CALL(static_cast<znEvent *>(o), setSource, source);
  o->x = x;
  o->y = y;
}

static void install(znMoveEvent_VT *vt, znMoveEvent_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->moveEvent = moveEvent;
}
