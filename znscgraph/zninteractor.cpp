/*
 * Drives a step-counted pointer interaction as a small state machine. start arms it, click puts it
 * in progress, and release counts one step and calls end when the count equals numSteps. end,
 * reset and getCurrentMessage are called through the method table, so an override in a derived
 * class takes part. Each announce sends the message that currentStep picks at that moment, so its
 * place before or after a change of step decides what listeners receive.
 */
#include "znscgraph/zninteractor.h"

#include "znscgraph/znscenemanager.h"

ZN_DEFINE_CLASS(znInteractor)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znInteractor *>(b);
  // Null when no scene manager exists yet; it is not looked up again here.
  o->scman = zn::sceneManager();
  o->persistent = o->numSteps = o->currentStep = o->buttonDown = o->moved = 0;
  o->continuous = o->state = 0;
  o->startRecord = o->currentRecord = znPointerRecord{};
  o->inputProjection = 0;
  o->messages = znStringArray_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znInteractor *>(b)->messages);
  ZN_SUPER(znObject, destroy, b);
}

// The copy has messages of its own.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *d = static_cast<znInteractor *>(dst);
  d->messages = zn::duplicate(static_cast<znInteractor *>(b)->messages);
  // The copy holds the only reference to its array, which destroy gives back.
  if (d->messages) d->messages->refcnt = 1;
  return dst;
}

static znString *getCurrentMessage(znInteractor *o) {
  int32_t n = o->messages->size;
  if (n == 0) return zn::ops<znString>()->newString(zn::Traits<znString>::record(), "");
  // Clamped to the last message: with two messages, steps 0, 1, 2 and 3 give messages 0, 1, 1 and
  // 1.
  int32_t i = o->currentStep < n - 1 ? o->currentStep : n - 1;
  return static_cast<znString *>(ZN_CALL(o->messages, getAt, i));
}

static void announce(znInteractor *o) {
  ZN_EMIT(o, znInteractor, currentMessageChanged, ZN_CALL(o, getCurrentMessage));
}

static void addStepMessage(znInteractor *o, znString *message) {
  // Tested before the append, so numSteps must be set first. With numSteps 2 it accepts three
  // messages: one for each step and one for the count of 2 that end announces.
  ZN_ASSERT(o->messages->size <= o->numSteps, "");
  ZN_CALL(o->messages, pushBack, message);
}

static int32_t getState(znInteractor *o) { return o->state; }

static void reset(znInteractor *o) {
  o->currentStep = 0;
  o->buttonDown = 0;
  o->state = ZN_IA_IDLE;
  o->moved = 0;
}

static void start(znInteractor *o) {
  o->state = ZN_IA_STARTED;
  o->currentStep = 0;
  // startRecord is not cleared, so a restarted interactor reports its previous start point until
  // the first click; move leaves the record alone in this state.
  o->currentRecord = o->startRecord;
  o->buttonDown = 0;
  o->moved = 0;
  announce(o);
}

// Started, ended and cancelled interactors keep their record.
static void move(znInteractor *o, const znPointerRecord *r) {
  if (o->state != ZN_IA_STARTED && o->state != ZN_IA_ENDED && o->state != ZN_IA_CANCELLED)
    o->currentRecord = *r;
  // Noted even when the record was not accepted. release leaves the flag set; start and reset
  // clear it.
  if (o->buttonDown) o->moved = 1;
}

static void click(znInteractor *o, const znPointerRecord *r) {
  // Later clicks find the state in progress and keep this record, which is the one goBack returns
  // to.
  if (o->state == ZN_IA_STARTED) o->startRecord = *r;
  o->state = ZN_IA_IN_PROGRESS;
  o->currentRecord = *r;
  // Reached with numSteps 0, where the first click already ends the interaction; with more steps,
  // release has called end at the full count. The state is set above so that it does not overwrite
  // ZN_IA_ENDED.
  if (o->currentStep == o->numSteps) ZN_CALL(o, end);
  o->buttonDown = 1;
  announce(o);
}

static void release(znInteractor *o, const znPointerRecord *r) {
  o->buttonDown = 0;
  // With numSteps 2, the first release makes the count 1 and announces message 1; the second makes
  // it 2 and calls end, which announces.
  o->currentStep += 1;
  o->currentRecord = *r;
  if (o->currentStep == o->numSteps) ZN_CALL(o, end);
  else announce(o);
}

static void goBack(znInteractor *o) {
  if (o->currentStep > 0) o->currentStep -= 1;
  o->currentRecord = o->startRecord;
  // Going back from step 2 leaves step 1 with the state unchanged; from step 1 or 0 the interactor
  // becomes idle and needs start again to be armed.
  if (o->currentStep == 0) ZN_CALL(o, reset);
  announce(o);
}

static void cancel(znInteractor *o) {
  // Announced before reset can zero the step, so listeners get the message of the step that was
  // cancelled.
  announce(o);
  if (!o->persistent) o->state = ZN_IA_CANCELLED;
  else ZN_CALL(o, reset);
}

static void end(znInteractor *o) {
  // currentStep still holds the full count here, so the closing message goes out before the step
  // returns to 0.
  announce(o);
  o->state = ZN_IA_ENDED;
  o->currentStep = 0;
}

static void close(znInteractor *o) {
  announce(o);
  o->state = ZN_IA_CLOSED;
}

static void render(znInteractor *, zn3dRender *) {}
static void setNumSteps(znInteractor *o, int32_t n) { o->numSteps = n; }
static int32_t getNumSteps(znInteractor *o) { return o->numSteps; }
static int32_t getCurrentStep(znInteractor *o) { return o->currentStep; }
static int32_t isPersistent(znInteractor *o) { return o->persistent; }
static void setPersistent(znInteractor *o, int32_t f) { o->persistent = f; }
static void setContinuos(znInteractor *o, int32_t f) { o->continuous = f; }
static int32_t isContinuos(znInteractor *o) { return o->continuous; }
static int32_t getInputProjection(znInteractor *o) { return o->inputProjection; }
static void setInputProjection(znInteractor *o, int32_t v) { o->inputProjection = v; }
static znPointerRecord getCurrentPos(znInteractor *o) { return o->currentRecord; }

static void install(znInteractor_VT *vt, znInteractor_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->getState = getState;
  vt->reset = reset;
  vt->goBack = goBack;
  vt->start = start;
  vt->move = move;
  vt->click = click;
  vt->release = release;
  vt->cancel = cancel;
  vt->end = end;
  vt->close = close;
  vt->render = render;
  vt->setNumSteps = setNumSteps;
  vt->getNumSteps = getNumSteps;
  vt->getCurrentStep = getCurrentStep;
  vt->isPersistent = isPersistent;
  vt->setPersistent = setPersistent;
  vt->setContinuos = setContinuos;
  vt->isContinuos = isContinuos;
  vt->getInputProjection = getInputProjection;
  vt->setInputProjection = setInputProjection;
  vt->getCurrentPos = getCurrentPos;
  vt->getCurrentMessage = getCurrentMessage;
  vt->addStepMessage = addStepMessage;
}
