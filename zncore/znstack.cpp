#include "zncore/znstack.h"

ZN_DEFINE_CLASS(znStack)

namespace {
struct Inner {
  static znSequenceContainer *inner(znContainer *o) { return static_cast<znStack *>(o)->deque; }
};
}  // namespace

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  static_cast<znStack *>(b)->deque = znDeque_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znStack *>(b);
  if (o->deque) zn::unRef(o->deque);
  o->deque = nullptr;
  ZN_SUPER(znSequenceContainer, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znStack *>(b);
  static_cast<znStack *>(dst)->deque = src->deque ? zn::duplicate(src->deque) : nullptr;
  return dst;
}

static int32_t getSize(znContainer *o) { return ZN_CALL(static_cast<znStack *>(o)->deque, getSize); }

static znListItem *push(znStack *o, void *e) { return ZN_CALL(o->deque, pushBack, e); }
static znListItem *pop(znStack *o) { return ZN_CALL(o->deque, popBack); }
static void *getTop(znStack *o) { return ZN_CALL(o->deque, getBack); }
static int isEmpty(znStack *o) { return ZN_CALL(o->deque, isEmpty); }

static void install(znStack_VT *vt, znStack_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->getSize = getSize;
  zn::Forward<Inner>::install(vt);
  vt->push = push;
  vt->pop = pop;
  vt->getTop = getTop;
  vt->isEmpty = isEmpty;
}
