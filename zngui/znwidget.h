// znWidget: the base of every GUI element. A widget's rect is in its
// parent's content coordinates; its own coordinates start at the rect's
// top-left corner; its content rect (own coordinates) holds the children and
// the layout. The method table below is copied by subclasses in other
// libraries: its slot order is fixed.
#pragma once

#include "znapp/znfocusevent.h"
#include "znapp/znkeyevent.h"
#include "znapp/znmouseevent.h"
#include "zncore/znptrlist.h"
#include "zncore/znroot.h"
#include "zngraphics/znrect.h"

struct znAction;
struct znDecorator;
struct znFont;
struct znLayout;
struct znPainter;
struct znPalette;

struct znWidget : znRoot {
  znPtrList *actions;  // one reference held on each
  int32_t needrefit;   // set by invalidate, cleared by validate
  int32_t visible;     // 1
  int32_t opaque;      // 0
  int32_t enabled;     // 1
  int32_t focusable;   // 0
  int32_t acceptdrag;  // 0
  znRect rect;         // in the parent's content coordinates
  znRect contentrect;  // in own coordinates
  znSize minsize;      // (1, 1)
  znSize maxsize;      // (65535, 65535)
  znPalette *palette;  // own copy, or none for the application's
  znDecorator *decorator;  // referenced, or none for the application's
  znFont *font;        // referenced, or none for the ancestors' or application's
  znLayout *layout;    // owned
  int32_t orientation;  // 0 horizontal, 1 vertical
  int32_t opacity;      // 0 to 255
  int32_t sizeflagsx;   // 5; stored only
  int32_t sizeflagsy;   // 5; stored only
};

// After znRoot's 48 entries: 85 operations, then the 20 signals.
struct znWidget_VT : znRoot_VT {
  int (*dispatchPaint)(znWidget *o, znPainter *painter);
  void (*paintChildren)(znWidget *o, znPainter *painter);
  void (*paint)(znWidget *o, znPainter *painter);
  void (*paintBorder)(znWidget *o, znPainter *painter);
  void (*dispatchPulse)(znWidget *o);
  void (*pulseChildren)(znWidget *o);
  void (*pulse)(znWidget *o);
  const znRect *(*getRect)(znWidget *o);
  znRect (*getContentRect)(znWidget *o);
  void (*setContentRect)(znWidget *o, const znRect *rect);
  void (*setRect)(znWidget *o, const znRect *rect);
  int (*isVisible)(znWidget *o);
  void (*setVisible)(znWidget *o, int flag);
  int (*isOpaque)(znWidget *o);
  void (*setOpaque)(znWidget *o, int flag);
  void (*setOpacity)(znWidget *o, int32_t opacity);
  int32_t (*getOpacity)(znWidget *o);
  int (*isEnabled)(znWidget *o);
  void (*setEnabled)(znWidget *o, int flag);
  int (*isFocusable)(znWidget *o);
  void (*setFocusable)(znWidget *o, int flag);
  int (*haveInputFocus)(znWidget *o);
  int (*haveMouseFocus)(znWidget *o);
  int (*isActive)(znWidget *o);
  // Returns the widget active before the call.
  znWidget *(*requestActivate)(znWidget *o);
  int (*acceptDrag)(znWidget *o);
  void (*setAcceptDrag)(znWidget *o, int flag);
  znPalette *(*getPalette)(znWidget *o);
  void (*setPalette)(znWidget *o, znPalette *palette);
  znDecorator *(*getDecorator)(znWidget *o);
  void (*setDecorator)(znWidget *o, znDecorator *decorator);
  znFont *(*getFont)(znWidget *o);
  void (*setFont)(znWidget *o, znFont *font);
  void (*refit)(znWidget *o);
  void (*setWidth)(znWidget *o, int32_t width);
  int32_t (*getWidth)(znWidget *o);
  void (*setHeight)(znWidget *o, int32_t height);
  int32_t (*getHeight)(znWidget *o);
  znSize (*getSize)(znWidget *o);
  void (*setSize)(znWidget *o, znSize size);
  znSize (*getPreferredSize)(znWidget *o);
  znSize (*getPreferredMinimumSize)(znWidget *o);
  void (*setMinimumSize)(znWidget *o, znSize size);
  znSize (*getMinimumSize)(znWidget *o);
  void (*setMaximumSize)(znWidget *o, znSize size);
  znSize (*getMaximumSize)(znWidget *o);
  // Top-left corner in the root widget's coordinates.
  znPoint (*getAbsolutePos)(znWidget *o);
  void (*setPos)(znWidget *o, znPoint pos);
  znPoint (*getPos)(znWidget *o);
  void (*setPosX)(znWidget *o, int32_t x);
  int32_t (*getPosX)(znWidget *o);
  void (*setPosY)(znWidget *o, int32_t y);
  int32_t (*getPosY)(znWidget *o);
  // (x, y) in the parent's content coordinates: the deepest visible widget.
  znWidget *(*getWidgetAt)(znWidget *o, int32_t x, int32_t y);
  // Returns the widget that held the focus before.
  znWidget *(*requestFocus)(znWidget *o);
  int (*releaseFocus)(znWidget *o);
  void (*clearFocus)(znWidget *o);
  // Callers read the event's consumed flag.
  int (*dispatchEvent)(znWidget *o, znEvent *event);
  int (*processEvent)(znWidget *o, znEvent *event);
  int (*processMouseEvent)(znWidget *o, znMouseEvent *event);
  int (*processFocusEvent)(znWidget *o, znFocusEvent *event);
  int (*processKeyEvent)(znWidget *o, znKeyEvent *event);
  int (*processWidgetEvent)(znWidget *o, znEvent *event);
  void (*moveToTop)(znWidget *o);
  void (*moveToBottom)(znWidget *o);
  // Takes over the caller's reference to the first layout; returns the
  // layout the widget then has.
  znLayout *(*setLayout)(znWidget *o, znLayout *layout);
  znLayout *(*getLayout)(znWidget *o);
  void (*validate)(znWidget *o);
  void (*invalidate)(znWidget *o);
  int (*needRefit)(znWidget *o);
  void (*addAction)(znWidget *o, znAction *action);
  void (*removeAction)(znWidget *o, znAction *action);
  void (*removeAllActions)(znWidget *o);
  int (*dispatchMouseEvent)(znWidget *o, znMouseEvent *event);
  int (*dispatchFocusEvent)(znWidget *o, znFocusEvent *event);
  int (*dispatchKeyEvent)(znWidget *o, znKeyEvent *event);
  int (*dispatchWidgetEvent)(znWidget *o, znEvent *event);
  int (*pointIn)(znWidget *o, int32_t x, int32_t y);
  void (*setSizeFlagsX)(znWidget *o, int32_t flags);
  void (*setSizeFlagsY)(znWidget *o, int32_t flags);
  int32_t (*getSizeFlagsX)(znWidget *o);
  int32_t (*getSizeFlagsY)(znWidget *o);
  void (*setSizeFlags)(znWidget *o, int32_t x, int32_t y);
  void (*setOrientation)(znWidget *o, int32_t orientation);
  int32_t (*getOrientation)(znWidget *o);
  // Signals: each of these with the event.
  void *sig_mousePressed;
  void *sig_mouseReleased;
  void *sig_mouseClicked;
  void *sig_mouseMoved;
  void *sig_mouseDragged;
  void *sig_mouseEntered;
  void *sig_mouseLeaved;
  void *sig_focusIn;
  void *sig_focusOut;
  void *sig_keyPress;
  void *sig_keyRelease;
  void *sig_resize;
  void *sig_move;
  void *sig_show;
  void *sig_hide;
  void *sig_activate;
  void *sig_deactivate;
  // With the action.
  void *sig_actionAdded;
  void *sig_actionRemoved;
  // With the widget and the painter.
  void *sig_painted;
};
static_assert(sizeof(znWidget_VT) == (48 + 85 + 20) * sizeof(void *));

struct znWidget_CT : znClassOps {
  znWidget *(*getInputFocusedWidget)(znClass *record);
  znWidget *(*getMouseFocusedWidget)(znClass *record);
  // Not implemented: stops the program.
  void (*mapToAbsolutePos)(znClass *record, znWidget *widget, znPoint *point);
};
ZN_DECLARE_CLASS(znWidget, znRoot)

namespace zn {
// The parent when it is a widget, else none.
inline znWidget *parentWidget(znWidget *o) {
  znRoot *p = o->parent;
  return p && isA(p, "znWidget") ? static_cast<znWidget *>(p) : nullptr;
}
}  // namespace zn
