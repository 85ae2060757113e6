/*
 * Adapts the AVL iterator to maps: first and last pass the map's tree to start, with 0 and 1
 * choosing the end, and next and prev call move with the direction. A null map is passed on as
 * null.
 */
#include "zncore/znmap.h"

ZN_DEFINE_CLASS(znMapIterator)

static znContainer *treeOf(znContainer *c) { return c ? static_cast<znMap *>(c)->map : nullptr; }

static znContainerItem *first(znIterator *o, znContainer *c) { return ZN_CALL(o, start, treeOf(c), 0); }
static znContainerItem *last(znIterator *o, znContainer *c) { return ZN_CALL(o, start, treeOf(c), 1); }
static znContainerItem *next(znIterator *o) { return ZN_CALL(o, move, 1); }
static znContainerItem *prev(znIterator *o) { return ZN_CALL(o, move, 0); }

static void install(znMapIterator_VT *vt, znMapIterator_CT *) {
  vt->first = first;
  vt->last = last;
  vt->next = next;
  vt->prev = prev;
}
