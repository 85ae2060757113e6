#include "zngui/znfocusmanager.h"

#include "znapp/znevent.h"
#include "zngui/znwidget.h"

ZN_DEFINE_CLASS(znFocusManager)

static znFocusManager *_focusmanager_ = nullptr;
// The last event the mouse step saw, by serial: a freed event's address may
// come back with another event.
static uint64_t oldev = 0;

// The first widget a press is delivered to takes the focus; the same press
// bubbling up its parents does not move it.
static void mouseStep(znEvent *event) {
  if (event->serial != oldev && event->type == ZN_EVENT_MOUSE_PRESSED) {
    if (auto *w = zn::as<znWidget>(event->source)) ZN_CALL(w, requestFocus);
  }
  oldev = event->serial;
}

static void processEvent(znFocusManager *, znEvent *event) {
  if (!event) return;
  switch (event->type) {
    case ZN_EVENT_MOUSE_PRESSED:
    case ZN_EVENT_MOUSE_ENTERED:
      mouseStep(event);
      break;
    case ZN_EVENT_KEY_PRESS:  // no key step
    default:
      break;
  }
}

static znFocusManager *getFocusManager(znClass *) {
  if (!_focusmanager_) _focusmanager_ = znFocusManager_ctor(nullptr, 1);
  return _focusmanager_;
}

static znFocusManager *setFocusManager(znClass *, znFocusManager *manager) {
  ZN_ASSERT(_focusmanager_, "znFocusManager::setFocusManager - null focus manager");
  if (manager == _focusmanager_) return manager;
  zn::releaseField(_focusmanager_);
  _focusmanager_ = manager;
  return manager;
}

static void classDestroy(znBaseClass *) {
  zn::releaseField(_focusmanager_);
  oldev = 0;
}

static void install(znFocusManager_VT *vt, znFocusManager_CT *ct) {
  vt->processEvent = processEvent;
  ct->getFocusManager = getFocusManager;
  ct->setFocusManager = setFocusManager;
  ct->classDestroy = classDestroy;
}
