/*
 * Keeps elements in a doubly linked chain with a pointer to each end and a running count. Items
 * are made and deleted through itemmanager, while the functions here do all the linking. The
 * inserts and removals hand work at either end to the push and pop methods, so that head and tail
 * are updated there. An empty list has both ends null, and a single item is both head and tail.
 */
#include "zncore/znlist.h"

ZN_DEFINE_CLASS(znList)

using Item = znListItem;

static inline Item *newItem(znList *o, void *element) {
  return static_cast<Item *>(ZN_CALL(o->itemmanager, newItem, element));
}
static inline void deleteItem(znList *o, Item *item) { ZN_CALL(o->itemmanager, deleteItem, item); }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  auto *o = static_cast<znList *>(b);
  o->head = o->tail = nullptr;
  o->count = 0;
  ZN_CALL(o, setItemConstructor, ZN_CTOR_FUNC(znListItem));
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znSequenceContainer, destroy, b);
  auto *o = static_cast<znList *>(b);
  ZN_CALL(o, empty);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znList *>(b);
  auto *d = static_cast<znList *>(dst);
  // pushBack links onto whatever tail holds, so the copy must start out empty before the loop
  // fills it in source order.
  d->head = d->tail = nullptr;
  d->count = 0;
  for (Item *it = src->head; it; it = it->next) ZN_CALL(d, pushBack, it->data);
  return dst;
}

// The base class check only; no element is copied.
static int assign(znBaseClass *b, znBaseClass *src) { return ZN_SUPER(znSequenceContainer, assign, b, src); }

static int32_t getSize(znContainer *o) { return static_cast<znList *>(o)->count; }

static Item *pushBack(znList *o, void *element) {
  Item *n = newItem(o, element);
  n->prev = o->tail;
  n->next = nullptr;
  o->tail = n;
  if (n->prev) n->prev->next = n;
  // The first item pushed becomes both ends.
  if (!o->head) o->head = n;
  o->count += 1;
  return n;
}

static Item *pushFront(znList *o, void *element) {
  Item *n = newItem(o, element);
  n->prev = nullptr;
  n->next = o->head;
  o->head = n;
  if (n->next) n->next->prev = n;
  if (!o->tail) o->tail = n;
  o->count += 1;
  return n;
}

static Item *insertPrev(znList *o, Item *item, void *element) {
  // Before the first item this is a push, which also moves head; the code below can then rely on a
  // previous neighbour. item must belong to this list.
  if (!item->prev) return ZN_CALL(o, pushFront, element);
  Item *n = newItem(o, element);
  item->prev->next = n;
  n->prev = item->prev;
  n->next = item;
  item->prev = n;
  o->count += 1;
  return n;
}

static Item *insertNext(znList *o, Item *item, void *element) {
  // After the last item the push moves tail as well.
  if (!item->next) return ZN_CALL(o, pushBack, element);
  Item *n = newItem(o, element);
  item->next->prev = n;
  n->next = item->next;
  n->prev = item;
  item->next = n;
  o->count += 1;
  return n;
}

static Item *popFront(znList *o) {
  if (!o->head || !o->tail) return nullptr;
  Item *old = o->head;
  o->head = old->next;
  // When the last remaining item goes, the other end must be cleared too, or tail would point to a
  // deleted item.
  if (o->head) o->head->prev = nullptr;
  else o->tail = nullptr;
  deleteItem(o, old);
  o->count -= 1;
  // Null here means that the list is now empty, the same result as a pop from an empty list.
  return o->head;
}

static Item *popBack(znList *o) {
  if (!o->head || !o->tail) return nullptr;
  Item *old = o->tail;
  o->tail = old->prev;
  if (o->tail) o->tail->next = nullptr;
  else o->head = nullptr;
  deleteItem(o, old);
  o->count -= 1;
  return o->tail;
}

static Item *removeItem(znList *o, Item *item) {
  ZN_ASSERT(o->head || o->tail, "znList::remove - head or tail is null");
  // The result depends on the position: in a list A, B, C, removing A returns B, removing C
  // returns B, and removing B returns A. A caller that removes while walking must allow for this.
  if (item == o->head) return ZN_CALL(o, popFront);
  if (item == o->tail) return ZN_CALL(o, popBack);
  Item *before = item->prev;
  before->next = item->next;
  // Both neighbours exist here, because the two ends were handled above.
  item->next->prev = before;
  deleteItem(o, item);
  o->count -= 1;
  return before;
}

static Item *find(znList *o, void *element) {
  ZN_ASSERT(o->cmpf, "znList::find - cmpf is null");
  for (Item *it = o->head; it; it = it->next)
    if (o->cmpf(it->data, element) == 0) return it;
  return nullptr;
}

static void *getBack(znList *o) { return o->tail ? o->tail->data : nullptr; }
static void *getFront(znList *o) { return o->head ? o->head->data : nullptr; }

static void empty(znList *o) {
  while (o->head) {
    Item *it = o->head;
    // head moves on before the deletion, as the link cannot be read afterwards.
    o->head = it->next;
    deleteItem(o, it);
  }
  o->head = o->tail = nullptr;
  o->count = 0;
}

static Item *getItemAt(znList *o, int32_t index) {
  if (index < 0) return nullptr;
  Item *it = o->head;
  // Walks from the head, so the cost grows with the index; in a list of 3 items index 2 gives the
  // last and index 3 gives null.
  for (int32_t i = 0; it && i < index; i++) it = it->next;
  return it;
}

static void *getAt(znList *o, int32_t index) {
  Item *it = ZN_CALL(o, getItemAt, index);
  return it ? it->data : nullptr;
}

static void install(znList_VT *vt, znList_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->getSize = getSize;
  vt->pushBack = pushBack;
  vt->pushFront = pushFront;
  vt->insertPrev = insertPrev;
  vt->insertNext = insertNext;
  vt->popFront = popFront;
  vt->popBack = popBack;
  vt->removeItem = removeItem;
  vt->find = find;
  vt->getBack = getBack;
  vt->getFront = getFront;
  vt->empty = empty;
  vt->getAt = getAt;
  vt->getItemAt = getItemAt;
}
