/*
 * Reports a new size: create fixes the type and marks both sides as not given, then sizeEvent
 * stores the source and size.
 */
#include "znapp/znsizeevent.h"

ZN_DEFINE_CLASS(znSizeEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znEvent, create, b)) return 0;
  auto *o = static_cast<znSizeEvent *>(b);
  ZN_CALL(static_cast<znEvent *>(o), setType, ZN_EVENT_RESIZE);
  // ZN_SIZE_NONE rather than 0, which could be a real size.
  o->width = ZN_SIZE_NONE;
  o->height = ZN_SIZE_NONE;
  return 1;
}

static void sizeEvent(znSizeEvent *o, znBaseClass *source, int32_t width, int32_t height) {
  ZN_CALL(static_cast<znEvent *>(o), setSource, source);
  o->width = width;
  o->height = height;
}

static void install(znSizeEvent_VT *vt, znSizeEvent_CT *) {
  vt->create = create;
  vt->sizeEvent = sizeEvent;
}
