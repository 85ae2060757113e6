/*
 * Forwards the two-ended operations to an owned list, while Level supplies creation, cloning,
 * destruction, size and the element settings. install lets Level fill its entries first, then adds
 * the deque's own.
 */
#include "zncore/zndeque.h"

ZN_DEFINE_CLASS(znDeque)

using Level = zn::Adapter<znDeque, znList, &znDeque::list, &znList_ctor>;

static znListItem *pushBack(znDeque *o, void *e) { return ZN_CALL(o->list, pushBack, e); }
static znListItem *pushFront(znDeque *o, void *e) { return ZN_CALL(o->list, pushFront, e); }
static znListItem *popBack(znDeque *o) { return ZN_CALL(o->list, popBack); }
static znListItem *popFront(znDeque *o) { return ZN_CALL(o->list, popFront); }
// Without a tail item the answer is null, the same as for an item whose data is null; isEmpty
// tells the two apart.
static void *getBack(znDeque *o) { return o->list->tail ? o->list->tail->data : nullptr; }
static void *getFront(znDeque *o) { return o->list->head ? o->list->head->data : nullptr; }
static int isEmpty(znDeque *o) { return o->list->count == 0; }

static void install(znDeque_VT *vt, znDeque_CT *) {
  Level::install(vt);
  vt->pushBack = pushBack;
  vt->pushFront = pushFront;
  vt->popBack = popBack;
  vt->popFront = popFront;
  vt->getBack = getBack;
  vt->getFront = getFront;
  vt->isEmpty = isEmpty;
}
