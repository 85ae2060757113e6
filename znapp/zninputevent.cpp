/*
 * Adds modifier bits to znEvent: create clears them, getModifiers reads them, and the key and
 * mouse events write the field directly.
 */
#include "znapp/zninputevent.h"

ZN_DEFINE_CLASS(znInputEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znEvent, create, b)) return 0;
  static_cast<znInputEvent *>(b)->modifiers = 0;
  return 1;
}

static int getModifiers(znInputEvent *o) { return o->modifiers; }

static void install(znInputEvent_VT *vt, znInputEvent_CT *) {
  vt->create = create;
  vt->getModifiers = getModifiers;
}
