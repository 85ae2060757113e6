// znGuiManager: the input router and frame driver of one main widget. The
// platform glue queues input with pushEvent; every frame it calls peek
// (the application's hook, every queued event routed, then the pulse) and
// paint. Positions are view coordinates: top left, y down.
#pragma once

#include "znapp/znkeyevent.h"
#include "znapp/znmouseevent.h"
#include "zncore/znobject.h"
#include "zncore/znptrqueue.h"
#include "zngraphics/znrect.h"

struct znPainter;
struct znWidget;

struct znGuiManager : znObject {
  znPoint lastMousePos;    // the last motion handled
  znPoint mousePos;        // set from each motion before it is handled
  uint32_t modifiers;      // modifier keys (1, 2, 4) and buttons held (8, 16, 32)
  uint32_t mouseButtons;   // buttons held (8, 16, 32)
  znRect windowRect;       // as given to init
  znWidget *mainwidget;    // not referenced
  znWidget *captureWidget;  // not referenced; cleared when it is destroyed
  znPainter *painter;      // not released here
  znPtrQueue *eventQueue;  // owned; holds one reference per event
};

struct znGuiManager_VT : znObject_VT {
  int (*init)(znGuiManager *o, int32_t x, int32_t y, int32_t width, int32_t height, int32_t flag);
  void (*setMainWidget)(znGuiManager *o, znWidget *widget);
  znWidget *(*getMainWidget)(znGuiManager *o);
  void (*setPainter)(znGuiManager *o, znPainter *painter);
  znPainter *(*getPainter)(znGuiManager *o);
  void (*peek)(znGuiManager *o);
  void (*paint)(znGuiManager *o);
  // The queue takes over the caller's reference.
  void (*pushEvent)(znGuiManager *o, znEvent *event);
  // The caller gets the queue's reference; none when empty.
  znEvent *(*popEvent)(znGuiManager *o);
  void (*flushEventQueue)(znGuiManager *o);
  // Emits "dispatchEvent", then hands the event to the receiver (or none);
  // returns the event's consumed flag.
  int (*sendEvent)(znGuiManager *o, znWidget *receiver, znEvent *event);
  void (*dispatchEvent)(znGuiManager *o, znEvent *event);
  void (*handleMouseMotionEvent)(znGuiManager *o, znMouseEvent *event);
  void (*handleMouseInputEvent)(znGuiManager *o, znMouseEvent *event);
  void (*handleMouseWheelEvent)(znGuiManager *o, znEvent *event);
  void (*handleKeyEvent)(znGuiManager *o, znKeyEvent *event);
  znWidget *(*getWidgetAt)(znGuiManager *o, int32_t x, int32_t y);
  uint32_t (*getModifiers)(znGuiManager *o);
  uint32_t (*getMouseButtons)(znGuiManager *o);
  void (*processModifiers)(znGuiManager *o, znKeyEvent *event);
  void (*processMouseButtons)(znGuiManager *o, znMouseEvent *event);
  // With the event about to be delivered.
  void *sig_dispatchEvent;
};
static_assert(sizeof(znGuiManager_VT) == (37 + 21 + 1) * sizeof(void *));
ZN_PLAIN_CT(znGuiManager);
ZN_DECLARE_CLASS(znGuiManager, znObject)
