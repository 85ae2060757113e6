/*
 * Keeps the state that events share and gives created and cloned events their serials from one
 * counter. Derived creates run this one before they set their own fields, so a type they choose
 * replaces ZN_EVENT_NONE. The setters store what they get without checking it.
 */
#include "znapp/znevent.h"

ZN_DEFINE_CLASS(znEvent)

// The layout that other code relies on.
static_assert(offsetof(znEvent_VT, setSource) == 16 * sizeof(void *));

// The last serial given out, raised before use: the first event gets 1.
static uint64_t _lastserial_ = 0;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znEvent *>(b);
  o->type = ZN_EVENT_NONE;
  o->source = nullptr;
  o->consumed = 0;
  o->serial = ++_lastserial_;
  return 1;
}

// A copy is another event.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  // Set after the base clone, so the copy does not end up with the original's serial.
  static_cast<znEvent *>(dst)->serial = ++_lastserial_;
  return dst;
}

static void setSource(znEvent *o, znBaseClass *source) { o->source = source; }
static znBaseClass *getSource(znEvent *o) { return o->source; }
static void setType(znEvent *o, int32_t type) { o->type = type; }
static int getType(znEvent *o) { return o->type; }
static int isConsumed(znEvent *o) { return o->consumed; }
static void consume(znEvent *o) { o->consumed = 1; }

static void install(znEvent_VT *vt, znEvent_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->setSource = setSource;
  vt->getSource = getSource;
  vt->setType = setType;
  vt->getType = getType;
  vt->isConsumed = isConsumed;
  vt->consume = consume;
}
