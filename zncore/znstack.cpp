/*
 * Runs a stack on the deque it holds: push, pop and getTop all work at the deque's back, so the
 * last element in is the first out.
 */
#include "zncore/znstack.h"

ZN_DEFINE_CLASS(znStack)

using Level = zn::Adapter<znStack, znDeque, &znStack::deque, &znDeque_ctor>;

static znListItem *push(znStack *o, void *e) { return ZN_CALL(o->deque, pushBack, e); }
static znListItem *pop(znStack *o) { return ZN_CALL(o->deque, popBack); }
static void *getTop(znStack *o) { return ZN_CALL(o->deque, getBack); }
static int isEmpty(znStack *o) { return ZN_CALL(o->deque, isEmpty); }

static void install(znStack_VT *vt, znStack_CT *) {
  Level::install(vt);
  vt->push = push;
  vt->pop = pop;
  vt->getTop = getTop;
  vt->isEmpty = isEmpty;
}
