// znInteractor: one mouse-driven operation on the scene that takes a fixed
// number of steps (clicks). The 3D view drives its state machine with
// pointer records; every change of step is announced with
// "currentMessageChanged" and that step's message.
#pragma once

#include "zncore/znobject.h"
#include "znmath/znvector3.h"

struct zn3dRender;
struct znSceneManager;

// What a 3D view hands an interactor: p1 the pointer unprojected through
// the view's camera (camera coordinates), p3 the pick ray's hit on the
// camera's input plane ((0, 0, 0) on a miss); p2 and p4 zero.
struct znPointerRecord {
  znVector3 p1, p2, p3, p4;
};

// States.
enum {
  ZN_IA_IDLE = 0,
  ZN_IA_STARTED = 1,
  ZN_IA_IN_PROGRESS = 2,
  ZN_IA_ENDED = 3,
  ZN_IA_CLOSED = 4,
  ZN_IA_CANCELLED = 5
};

struct znInteractor : znObject {
  znSceneManager *scman;  // found at create; not owned
  int32_t numSteps;       // clicks that complete the interaction
  int32_t currentStep;    // completed steps (releases)
  int32_t persistent;
  int32_t moved;          // a move arrived while the button was down
  int32_t buttonDown;
  int32_t continuous;
  int32_t state;
  znPointerRecord startRecord;    // where the current step started
  znPointerRecord currentRecord;  // the latest one accepted
  int32_t inputProjection;
  znStringArray *messages;  // one per step, owned
};

struct znInteractor_VT : znObject_VT {
  int32_t (*getState)(znInteractor *o);
  void (*reset)(znInteractor *o);
  void (*goBack)(znInteractor *o);
  void (*start)(znInteractor *o);
  void (*move)(znInteractor *o, const znPointerRecord *record);
  void (*click)(znInteractor *o, const znPointerRecord *record);
  void (*release)(znInteractor *o, const znPointerRecord *record);
  void (*cancel)(znInteractor *o);
  void (*end)(znInteractor *o);
  void (*close)(znInteractor *o);
  // Nothing here; nothing calls it.
  void (*render)(znInteractor *o, zn3dRender *renderer);
  void (*setNumSteps)(znInteractor *o, int32_t n);
  int32_t (*getNumSteps)(znInteractor *o);
  int32_t (*getCurrentStep)(znInteractor *o);
  int32_t (*isPersistent)(znInteractor *o);
  void (*setPersistent)(znInteractor *o, int32_t flag);
  void (*setContinuos)(znInteractor *o, int32_t flag);
  int32_t (*isContinuos)(znInteractor *o);
  int32_t (*getInputProjection)(znInteractor *o);
  void (*setInputProjection)(znInteractor *o, int32_t value);
  znPointerRecord (*getCurrentPos)(znInteractor *o);
  // The message of the current step (the last one past the end), or the
  // shared temporary string, empty, without messages.
  znString *(*getCurrentMessage)(znInteractor *o);
  // Appends a copy; at most one message per step value 0 .. numSteps.
  void (*addStepMessage)(znInteractor *o, znString *message);
  // With the current message.
  void *sig_currentMessageChanged;
};
static_assert(sizeof(znInteractor_VT) == (37 + 24) * sizeof(void *));
ZN_PLAIN_CT(znInteractor);
ZN_DECLARE_CLASS(znInteractor, znObject)
