/*
 * Forwards each queue operation to the owned deque: push adds at the back and pop takes from the
 * front, so elements leave in the order they came. Pop returns the list item, not the element
 * pointer.
 */
#include "zncore/znqueue.h"

ZN_DEFINE_CLASS(znQueue)

using Level = zn::Adapter<znQueue, znDeque, &znQueue::deque, &znDeque_ctor>;

static znListItem *push(znQueue *o, void *e) { return ZN_CALL(o->deque, pushBack, e); }
static znListItem *pop(znQueue *o) { return ZN_CALL(o->deque, popFront); }
static void *getBack(znQueue *o) { return ZN_CALL(o->deque, getBack); }
static void *getFront(znQueue *o) { return ZN_CALL(o->deque, getFront); }
static int isEmpty(znQueue *o) { return ZN_CALL(o->deque, isEmpty); }

static void install(znQueue_VT *vt, znQueue_CT *) {
  Level::install(vt);
  vt->push = push;
  vt->pop = pop;
  vt->getBack = getBack;
  vt->getFront = getFront;
  vt->isEmpty = isEmpty;
}
