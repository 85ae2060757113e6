#include "zncore/znqueue.h"

ZN_DEFINE_CLASS(znQueue)

namespace {
struct Inner {
  static znSequenceContainer *inner(znContainer *o) { return static_cast<znQueue *>(o)->deque; }
};
}  // namespace

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  static_cast<znQueue *>(b)->deque = znDeque_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znQueue *>(b);
  if (o->deque) zn::unRef(o->deque);
  o->deque = nullptr;
  ZN_SUPER(znSequenceContainer, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znQueue *>(b);
  static_cast<znQueue *>(dst)->deque = src->deque ? zn::duplicate(src->deque) : nullptr;
  return dst;
}

static int32_t getSize(znContainer *o) { return ZN_CALL(static_cast<znQueue *>(o)->deque, getSize); }

static znListItem *push(znQueue *o, void *e) { return ZN_CALL(o->deque, pushBack, e); }
static znListItem *pop(znQueue *o) { return ZN_CALL(o->deque, popFront); }
static void *getBack(znQueue *o) { return ZN_CALL(o->deque, getBack); }
static void *getFront(znQueue *o) { return ZN_CALL(o->deque, getFront); }
static int isEmpty(znQueue *o) { return ZN_CALL(o->deque, isEmpty); }

static void install(znQueue_VT *vt, znQueue_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getSize = getSize;
  zn::Forward<Inner>::install(vt);
  vt->push = push;
  vt->pop = pop;
  vt->getBack = getBack;
  vt->getFront = getFront;
  vt->isEmpty = isEmpty;
}
