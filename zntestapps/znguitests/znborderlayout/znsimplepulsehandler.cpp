/*
 * On each pulse, a fresh record with one small turn is applied to the shared shape0, so the turns
 * add up.
 */
#include "znsimplepulsehandler.h"

ZN_DEFINE_CLASS(znSimplePulseHandler)

znShape *shape0 = nullptr;

static void pulse(znSimplePulseHandler *) {
  const znVector3 centre{0, 0, 0}, axis{0, 1, 0};
  znTransformRecord t;
  znM4_identity(&t.matrix);
  znM4_rotate(&t.matrix, &centre, &axis, 0.2f);
  t.mode = 1;
  ZN_CALL(shape0, transform, &t);
}

static void install(znSimplePulseHandler_VT *vt, znSimplePulseHandler_CT *) { vt->pulse = pulse; }
