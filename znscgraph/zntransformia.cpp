/*
 * Turns pointer moves with the button down into small translations of one shape. click stores the
 * starting record, and move applies the difference from it and then makes the current record the
 * new start.
 */
#include "znscgraph/zntransformia.h"

#include "znscgraph/znscenemanager.h"
#include "znscgraph/znscmatrix.h"
#include "znscgraph/znshapemanager.h"
#include "znshape/znshp.h"

ZN_DEFINE_CLASS(znTransformIA)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znInteractor, create, b)) return 0;
  ZN_CALL(static_cast<znInteractor *>(b), setNumSteps, 1);
  return 1;
}

static void click(znInteractor *o, const znPointerRecord *r) {
  ZN_SUPER(znInteractor, click, o, r);
  o->startRecord = *r;
}

// Moves the earliest selected shape by the input-plane step, in world
// coordinates.
static void move(znInteractor *o, const znPointerRecord *r) {
  ZN_SUPER(znInteractor, move, o, r);
  // A move that arrives while idle counts as a click first, so the step is not measured from an
  // old start.
  if (o->state == ZN_IA_IDLE) ZN_CALL(o, click, r);
  if (!o->buttonDown) return;
  znVector3 d;
  znV3_sub(&d, &o->currentRecord.p3, &o->startRecord.p3);
  znTransformRecord t{zn::translation(d.x, d.y, d.z), 2};
  znPtrList *selection = o->scman ? o->scman->shapeManager->selection : nullptr;
  if (selection && selection->head) ZN_CALL(static_cast<znShape *>(selection->head->data), transform, &t);
  // Keeps steps incremental: for x going from 1 to 3 to 4, the shape moves by 2 and then by 1, not
  // by 2 and then 3.
  o->startRecord = *r;
}

static void install(znTransformIA_VT *vt, znTransformIA_CT *) {
  vt->create = create;
  vt->move = move;
  vt->click = click;
}
