/*
 * Keeps interactors on a stack and decides when each one ends. A push makes the new interactor
 * current; peek looks at the current one's state and either resets it or leaves it to
 * popInteractor, which makes the one below current again. The stack carries the references and
 * current is a plain pointer, so the two have to change together. The shape manager must be set
 * before the first push.
 */
#include "znscgraph/zniamanager.h"

#include "znscgraph/znshapemanager.h"
#include "znshape/znshp.h"

ZN_DEFINE_CLASS(znIaManager)

static znInteractor *top(znIaManager *o) { return static_cast<znInteractor *>(ZN_CALL(o->stack, getTop)); }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znIaManager *>(b);
  o->shapemanager = nullptr;
  o->current = nullptr;
  o->stack = znPtrStack_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znIaManager *>(b);
  // Needs the stack, so it comes before the stack is released.
  ZN_CALL(o, removeAllInteractors);
  zn::releaseField(o->stack);
  ZN_SUPER(znObject, destroy, b);
}

static znShapeManager *getShapeManager(znIaManager *o) { return o->shapemanager; }
static void setShapeManager(znIaManager *o, znShapeManager *m) { o->shapemanager = m; }
static void setCurInteractor(znIaManager *o, znInteractor *i) { o->current = i; }
static znInteractor *getCurInteractor(znIaManager *o) { return o->current; }

static void pushInteractor(znIaManager *o, znInteractor *i) {
  ZN_ASSERT(o->shapemanager, "znIaManager::pushInteractor - No shape manager set");
  ZN_CALL(o->stack, push, i);
  // Set before the signal, so that a listener asking for the current interactor, as the bar
  // manager does, finds the new one.
  ZN_CALL(o, setCurInteractor, i);
  ZN_EMIT(o, znIaManager, interactorStarted);
}

static void popInteractor(znIaManager *o) {
  if (ZN_CALL(o->stack, isEmpty)) {
    ZN_CALL(o, setCurInteractor, nullptr);
    return;
  }
  znInteractor *t = top(o);
  // A persistent interactor stays on the stack even when peek finds it closed or cancelled.
  if (ZN_CALL(t, isPersistent)) return;
  // Emitted while the interactor is still current and referenced, so listeners can still read its
  // state. The reference goes last, after the pop and the clearing of its shapes.
  ZN_EMIT(o, znIaManager, interactorFinished);
  ZN_CALL(o->stack, pop);
  ZN_CALL(ZN_CALL(o->shapemanager, getInteractiveRoot), deleteAllChild);
  zn::unRef(t);
  ZN_CALL(o, setCurInteractor, ZN_CALL(o->stack, isEmpty) ? nullptr : top(o));
}

static void peek(znIaManager *o) {
  znInteractor *i = ZN_CALL(o, getCurInteractor);
  if (!i) return;
  int32_t state = ZN_CALL(i, getState);
  if (state != ZN_IA_ENDED && state != ZN_IA_CLOSED && state != ZN_IA_CANCELLED) return;
  int32_t persistent = ZN_CALL(i, isPersistent), continuous = ZN_CALL(i, isContinuos);
  // Reset instead of removed. A continuous interactor is also started again at once and moved to
  // the position read before the reset, so it goes on from where the pointer was; one that is
  // merely persistent is left as reset leaves it.
  if (state == ZN_IA_ENDED && (persistent || continuous)) {
    znPointerRecord kept = ZN_CALL(i, getCurrentPos);
    ZN_CALL(i, reset);
    if (continuous) {
      ZN_CALL(i, start);
      ZN_CALL(i, move, &kept);
    }
    return;
  }
  ZN_CALL(o, popInteractor);
}

static void cancelCurrentInteractor(znIaManager *o) {
  if (znInteractor *i = ZN_CALL(o, getCurInteractor)) ZN_CALL(i, cancel);
}
static void closeCurrentInteractor(znIaManager *o) {
  if (znInteractor *i = ZN_CALL(o, getCurInteractor)) ZN_CALL(i, close);
}

// Persistent interactors go too, and the shapes under the interactive root are left in place.
static void removeAllInteractors(znIaManager *o) {
  while (!ZN_CALL(o->stack, isEmpty)) {
    if (znInteractor *t = top(o)) zn::unRef(t);
    ZN_CALL(o->stack, pop);
  }
  ZN_CALL(o, setCurInteractor, nullptr);
}

static void install(znIaManager_VT *vt, znIaManager_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getShapeManager = getShapeManager;
  vt->setShapeManager = setShapeManager;
  vt->setCurInteractor = setCurInteractor;
  vt->getCurInteractor = getCurInteractor;
  vt->pushInteractor = pushInteractor;
  vt->popInteractor = popInteractor;
  vt->peek = peek;
  vt->cancelCurrentInteractor = cancelCurrentInteractor;
  vt->closeCurrentInteractor = closeCurrentInteractor;
  vt->removeAllInteractors = removeAllInteractors;
}
