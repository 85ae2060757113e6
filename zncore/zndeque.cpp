#include "zncore/zndeque.h"

ZN_DEFINE_CLASS(znDeque)

namespace {
struct Inner {
  static znSequenceContainer *inner(znContainer *o) { return static_cast<znDeque *>(o)->list; }
};
}  // namespace

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  static_cast<znDeque *>(b)->list = znList_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znDeque *>(b);
  if (o->list) zn::unRef(o->list);
  o->list = nullptr;
  ZN_SUPER(znSequenceContainer, destroy, b);
}

// The copy owns a copy of the list.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znDeque *>(b);
  static_cast<znDeque *>(dst)->list = src->list ? zn::duplicate(src->list) : nullptr;
  return dst;
}

static int32_t getSize(znContainer *o) { return static_cast<znDeque *>(o)->list->count; }

static znListItem *pushBack(znDeque *o, void *e) { return ZN_CALL(o->list, pushBack, e); }
static znListItem *pushFront(znDeque *o, void *e) { return ZN_CALL(o->list, pushFront, e); }
static znListItem *popBack(znDeque *o) { return ZN_CALL(o->list, popBack); }
static znListItem *popFront(znDeque *o) { return ZN_CALL(o->list, popFront); }
static void *getBack(znDeque *o) { return o->list->tail ? o->list->tail->data : nullptr; }
static void *getFront(znDeque *o) { return o->list->head ? o->list->head->data : nullptr; }
static int isEmpty(znDeque *o) { return o->list->count == 0; }

static void install(znDeque_VT *vt, znDeque_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getSize = getSize;
  zn::Forward<Inner>::install(vt);
  vt->pushBack = pushBack;
  vt->pushFront = pushFront;
  vt->popBack = popBack;
  vt->popFront = popFront;
  vt->getBack = getBack;
  vt->getFront = getFront;
  vt->isEmpty = isEmpty;
}
