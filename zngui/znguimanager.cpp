/*
 * Turns queued window events into deliveries to widgets and drives the painting of the widget
 * tree. peek calls the application's own peek, drains the queue through dispatchEvent, then pulses
 * the main widget. For mouse and key events dispatchEvent updates the pointer, button or modifier
 * state, and a handler picks the receiver and delivers a copy through sendCopy and sendEvent. The
 * capture widget, while set, takes mouse input in place of the widget under the pointer. A main
 * widget must be set before init, peek or paint, and a painter before paint or a resize event.
 */
#include "zngui/znguimanager.h"

#include "znapp/znsizeevent.h"
#include "zngraphics/znpainter.h"
#include "zngui/znguiapplication.h"
#include "zngui/znoswindow.h"
#include "zngui/znwidget.h"

ZN_DEFINE_CLASS(znGuiManager)

static znApplication *_gapp = nullptr;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znGuiManager *>(b);
  // Kept for the whole file rather than per manager: peek reads it later, so creating a manager
  // needs an existing application.
  _gapp = zn::classCall<znApplication>(&znApplication_CT::getApplication);
  ZN_ASSERT(_gapp, "znGuiManager::create - No Application");
  o->lastMousePos = {0, 0};
  o->mousePos = {0, 0};
  o->modifiers = 0;
  o->mouseButtons = 0;
  o->windowRect = {0, 0, 0, 0};
  o->mainwidget = nullptr;
  o->captureWidget = nullptr;
  o->painter = nullptr;
  o->eventQueue = znPtrQueue_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znGuiManager *>(b);
  if (o->eventQueue) {
    ZN_CALL(o, flushEventQueue);
    zn::releaseField(o->eventQueue);
  }
  ZN_SUPER(znObject, destroy, b);
}

// The capture is held without a reference: a destroyed capture widget
// gives it up.
static void captureDestroyed(znGuiManager *o, znObject *dead) {
  // setCapture does not disconnect earlier capture widgets, so the comparison is needed: the end
  // of a former capture widget must not clear the present one.
  if (static_cast<znObject *>(o->captureWidget) == dead) o->captureWidget = nullptr;
}

static void setCapture(znGuiManager *o, znWidget *widget) {
  o->captureWidget = widget;
  if (widget) zn::connect(widget, "destroyed", o, "captureDestroyed", &captureDestroyed, 1);
}

static int init(znGuiManager *o, int32_t x, int32_t y, int32_t width, int32_t height, int32_t flag) {
  znRect_set(&o->windowRect, x, y, width, height);
  int result = znOSWindow_createWindow(o, flag);
  znRect r;
  // The main widget fills the window from 0, 0 whatever the window's own position: init at 100, 50
  // with 800 by 600 gives it 0, 0, 800, 600.
  znRect_set(&r, 0, 0, width, height);
  znWidget *main = ZN_CALL(o, getMainWidget);
  ZN_CALL(main, setRect, &r);
  return result;
}

static void setMainWidget(znGuiManager *o, znWidget *widget) {
  ZN_ASSERT(!o->mainwidget, "znGuiManager::setMainWidget - There is already a main widget set");
  o->mainwidget = widget;
}

static znWidget *getMainWidget(znGuiManager *o) {
  ZN_ASSERT(o->mainwidget, "znGuiManager::getMainWidget - There is not a main widget set");
  return o->mainwidget;
}

static void setPainter(znGuiManager *o, znPainter *painter) {
  ZN_ASSERT(!o->painter, "znGuiManager::setPainter - There is already a painter set");
  o->painter = painter;
}

static znPainter *getPainter(znGuiManager *o) {
  ZN_ASSERT(o->painter, "znGuiManager::getPainter - There is not a painter set");
  return o->painter;
}

static void peek(znGuiManager *o) {
  ZN_ASSERT(o->mainwidget, "znGuiManager::peek - No mainwidget set");
  ZN_CALL(_gapp, peek);
  // Events pushed while one is dispatched are handled in the same call, since the queue is tested
  // again each round.
  while (!ZN_CALL(o->eventQueue, isEmpty)) {
    znEvent *event = ZN_CALL(o, popEvent);
    ZN_CALL(o, dispatchEvent, event);
    zn::unRef(event);
  }
  ZN_CALL(o->mainwidget, dispatchPulse);
}

static void paint(znGuiManager *o) {
  znPainter *painter = ZN_CALL(o, getPainter);
  ZN_CALL(painter, beginPaint);
  ZN_CALL(ZN_CALL(o, getMainWidget), dispatchPaint, painter);
  ZN_CALL(painter, endPaint);
}

static void pushEvent(znGuiManager *o, znEvent *event) { ZN_CALL(o->eventQueue, push, event); }

// The queue's reference passes to the caller: peek and flushEventQueue each release the event they
// get here.
static znEvent *popEvent(znGuiManager *o) {
  auto *event = static_cast<znEvent *>(ZN_CALL(o->eventQueue, getFront));
  if (event) ZN_CALL(o->eventQueue, pop);
  return event;
}

static void flushEventQueue(znGuiManager *o) {
  while (znEvent *event = ZN_CALL(o, popEvent)) zn::unRef(event);
}

// The source is the receiver before the signal runs, so listeners can tell
// where the event goes.
static int sendEvent(znGuiManager *o, znWidget *receiver, znEvent *event) {
  ZN_CALL(event, setSource, receiver);
  // Emitted with a null receiver too, as for ZN_EVENT_ACCELERATE, so listeners can see events that
  // go to no widget.
  ZN_EMIT(o, znGuiManager, dispatchEvent, event);
  if (receiver) ZN_CALL(receiver, dispatchEvent, event);
  return ZN_CALL(event, isConsumed);
}

// A copy of the queued event, of the given type (0 keeps it), in the
// receiver's coordinates; 1 when its delivery consumed it.
template <class E>
static int sendCopy(znGuiManager *o, znWidget *receiver, E *event, int32_t type = 0) {
  // A copy is sent because the type and coordinates can differ per receiver. A pointer at 120, 80
  // over a widget whose absolute position is 100, 50 arrives as 20, 30, while wx and wy still hold
  // 120, 80.
  E *copy = zn::duplicate(event);
  if (!copy) return 0;
  copy->refcnt = 1;
  if (type) ZN_CALL(copy, setType, type);
  if constexpr (std::is_same_v<E, znMouseEvent>) {
    if (receiver) {
      znPoint abs = ZN_CALL(receiver, getAbsolutePos);
      copy->x -= abs.x;
      copy->y -= abs.y;
    }
  }
  int consumed = ZN_CALL(o, sendEvent, receiver, copy);
  zn::unRef(copy);
  if (consumed) ZN_CALL(event, consume);
  return consumed;
}

// The distance between two positions, cut to the 32-bit range.
static int32_t motionDelta(int32_t to, int32_t from) {
  // Subtracted in 64 bits because the difference can pass the 32-bit range: 2147483647 minus -1 is
  // 2147483648, returned as 2147483647.
  const int64_t d = (int64_t)to - (int64_t)from;
  return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : (int32_t)d;
}

// Types 1 to 7 travel in mouse events, 9 and 10 in key events, 12 in size
// events; an event of another class is not routed.
static void dispatchEvent(znGuiManager *o, znEvent *event) {
  switch (event->type) {
    case ZN_EVENT_MOUSE_MOVED:
    case ZN_EVENT_MOUSE_ENTERED:
    case ZN_EVENT_MOUSE_LEFT:
    case ZN_EVENT_MOUSE_DRAGGED:
      if (auto *m = zn::as<znMouseEvent>(event)) {
        // From 10, 10 to 14, 9 the deltas are 4 and -1. mousePos moves on before the handler runs
        // and lastMousePos only after it, so the handler can still look up the widget the pointer
        // came from.
        m->dx = motionDelta(m->x, o->mousePos.x);
        m->dy = motionDelta(m->y, o->mousePos.y);
        o->mousePos = {m->x, m->y};
        m->wx = m->x;
        m->wy = m->y;
        ZN_CALL(o, handleMouseMotionEvent, m);
        o->lastMousePos = o->mousePos;
      }
      break;
    case ZN_EVENT_MOUSE_PRESSED:
    case ZN_EVENT_MOUSE_RELEASED:
    case ZN_EVENT_MOUSE_CLICKED:
      if (auto *m = zn::as<znMouseEvent>(event)) {
        m->wx = m->x;
        m->wy = m->y;
        ZN_CALL(o, processMouseButtons, m);
        ZN_CALL(o, handleMouseInputEvent, m);
      }
      break;
    case ZN_EVENT_KEY_PRESS:
    case ZN_EVENT_KEY_RELEASE:
      if (auto *k = zn::as<znKeyEvent>(event)) {
        ZN_CALL(o, processModifiers, k);
        ZN_CALL(o, handleKeyEvent, k);
      }
      break;
    case ZN_EVENT_RESIZE:
      if (auto *s = zn::as<znSizeEvent>(event)) {
        ZN_CALL(ZN_CALL(o, getPainter), setSize, s->width, s->height);
        ZN_CALL(ZN_CALL(o, getMainWidget), setSize, znSize{s->width, s->height});
      }
      break;
    case ZN_EVENT_ACCELERATE: sendCopy(o, nullptr, event); break;
    default: break;
  }
}

static void handleMouseMotionEvent(znGuiManager *o, znMouseEvent *event) {
  znWidget *target = ZN_CALL(o, getWidgetAt, event->x, event->y);
  znWidget *previous = ZN_CALL(o, getWidgetAt, o->lastMousePos.x, o->lastMousePos.y);
  if (o->captureWidget) sendCopy(o, o->captureWidget, event, ZN_EVENT_MOUSE_DRAGGED);
  else sendCopy(o, target, event);
  // Crossing is judged by the widgets under the two positions, capture or not; when nothing was
  // under the old position, neither event is sent.
  if (previous && previous != target) {
    sendCopy(o, previous, event, ZN_EVENT_MOUSE_LEFT);
    sendCopy(o, target, event, ZN_EVENT_MOUSE_ENTERED);
  }
}

static void handleMouseInputEvent(znGuiManager *o, znMouseEvent *event) {
  znWidget *target = o->captureWidget;
  if (!target) target = ZN_CALL(o, getWidgetAt, event->x, event->y);
  if (event->type == ZN_EVENT_MOUSE_PRESSED && target) {
    // Activation reaches the target ahead of the press itself, which goes out at the end.
    znEvent *activate = znEvent_ctor(nullptr, 1);
    ZN_CALL(activate, setType, ZN_EVENT_ACTIVATE);
    ZN_CALL(activate, setSource, target);
    ZN_CALL(o, sendEvent, target, activate);
    zn::unRef(activate);
    if (ZN_CALL(target, acceptDrag)) setCapture(o, target);
  } else if (event->type == ZN_EVENT_MOUSE_RELEASED) {
    // A release of any button ends the capture, but target was chosen above, so the capturing
    // widget still receives this release.
    o->captureWidget = nullptr;
  }
  sendCopy(o, target, event);
}

static void handleMouseWheelEvent(znGuiManager *, znEvent *) {}

static void handleKeyEvent(znGuiManager *o, znKeyEvent *event) {
  sendCopy(o, zn::classCall<znWidget>(&znWidget_CT::getInputFocusedWidget), event);
}

static znWidget *getWidgetAt(znGuiManager *o, int32_t x, int32_t y) {
  // Null until a main widget is set, where getMainWidget would assert.
  return o->mainwidget ? ZN_CALL(o->mainwidget, getWidgetAt, x, y) : nullptr;
}

static uint32_t getModifiers(znGuiManager *o) { return o->modifiers; }
static uint32_t getMouseButtons(znGuiManager *o) { return o->mouseButtons; }

// Key codes 4 to 9 pair up on the three modifier bits.
static void processModifiers(znGuiManager *o, znKeyEvent *event) {
  if (event->type == ZN_EVENT_KEY_PRESS || event->type == ZN_EVENT_KEY_RELEASE) {
    static const uint32_t bits[10] = {0, 0, 0, 0, 4, 4, 1, 1, 2, 2};
    uint32_t key = (uint32_t)event->key;
    // Pressing 6 then 8 from 0 gives 1 then 3, and releasing 6 leaves 2. Codes above 9, and
    // negative ones, which become large when unsigned, change nothing.
    uint32_t bit = key <= 9 ? bits[key] : 0;
    if (event->type == ZN_EVENT_KEY_PRESS) o->modifiers |= bit;
    else o->modifiers &= ~bit;
  }
  event->modifiers = (int32_t)o->modifiers;
}

static void processMouseButtons(znGuiManager *o, znMouseEvent *event) {
  uint32_t button = (uint32_t)event->buttons;
  if (button == ZN_BUTTON_LEFT || button == ZN_BUTTON_2 || button == ZN_BUTTON_3) {
    if (event->type == ZN_EVENT_MOUSE_PRESSED) {
      o->mouseButtons |= button;
      // Buttons are kept in modifiers as well, so key events sent while one is held carry its bit.
      o->modifiers |= button;
    } else if (event->type == ZN_EVENT_MOUSE_RELEASED) {
      o->mouseButtons &= ~button;
      o->modifiers &= ~button;
    }
  }
  // Merged, not assigned: a release event keeps its own button although the bit has just left
  // mouseButtons.
  event->buttons |= (int32_t)o->mouseButtons;
  event->modifiers |= (int32_t)o->modifiers;
}

static void install(znGuiManager_VT *vt, znGuiManager_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->init = init;
  vt->setMainWidget = setMainWidget;
  vt->getMainWidget = getMainWidget;
  vt->setPainter = setPainter;
  vt->getPainter = getPainter;
  vt->peek = peek;
  vt->paint = paint;
  vt->pushEvent = pushEvent;
  vt->popEvent = popEvent;
  vt->flushEventQueue = flushEventQueue;
  vt->sendEvent = sendEvent;
  vt->dispatchEvent = dispatchEvent;
  vt->handleMouseMotionEvent = handleMouseMotionEvent;
  vt->handleMouseInputEvent = handleMouseInputEvent;
  vt->handleMouseWheelEvent = handleMouseWheelEvent;
  vt->handleKeyEvent = handleKeyEvent;
  vt->getWidgetAt = getWidgetAt;
  vt->getModifiers = getModifiers;
  vt->getMouseButtons = getMouseButtons;
  vt->processModifiers = processModifiers;
  vt->processMouseButtons = processMouseButtons;
}
