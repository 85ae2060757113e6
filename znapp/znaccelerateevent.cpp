/*
 * Builds acceleration events: create fixes the type and zeroes x, y and z, then accelerateEvent
 * stores the source and the three values in one call.
 */
#include "znapp/znaccelerateevent.h"

ZN_DEFINE_CLASS(znAccelerateEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znEvent, create, b)) return 0;
  auto *o = static_cast<znAccelerateEvent *>(b);
  // Must follow znEvent's create, which sets the type to ZN_EVENT_NONE.
  ZN_CALL(static_cast<znEvent *>(o), setType, ZN_EVENT_ACCELERATE);
  o->x = o->y = o->z = 0.0f;
  return 1;
}

static void accelerateEvent(znAccelerateEvent *o, znBaseClass *source, float x, float y,
                            float z) {
  ZN_CALL(static_cast<znEvent *>(o), setSource, source);
  o->x = x;
  o->y = y;
  o->z = z;
}

static void install(znAccelerateEvent_VT *vt, znAccelerateEvent_CT *) {
  vt->create = create;
  vt->accelerateEvent = accelerateEvent;
}
