/*
 * Implements what widgets share: painting, geometry, event routing, focus, layout and actions,
 * with the steps called through the table so that a derived class can replace them. A changed rect
 * or size flag marks the widget and its ancestors through invalidate; the next dispatchPaint
 * validates them, and refit hands the content area to the layout. Events enter at dispatchEvent,
 * pass through processEvent to a process function for their kind and end in a dispatch function
 * that emits the signal; unconsumed input then climbs to the parent. Focus and activation rest on
 * three pointers shared by all widgets.
 */
#include "zngui/znwidget.h"

#include "znapp/znmoveevent.h"
#include "znapp/znsizeevent.h"
#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znaction.h"
#include "zngui/zndecorator.h"
#include "zngui/znfocusmanager.h"
#include "zngui/znguiapplication.h"
#include "zngui/znlayout.h"
#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znWidget)

// None of the three holds a reference; a widget clears them when it goes.
static znWidget *_inputFocusWidget_ = nullptr;
static znWidget *_mouseFocusWidget_ = nullptr;
static znWidget *_activeWidget_ = nullptr;

static znList *listOf(znPtrList *l) { return l; }
static znList *listOf(znRootPtrList *l) { return l; }

template <class Fn>
static void forEachChildWidget(znWidget *o, Fn fn) {
  zn::forEachChild(o, [&](znRoot *c) {
    if (auto *w = zn::as<znWidget>(c)) fn(w);
  });
}

// ---- Life cycle

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znRoot, create, b)) return 0;
  auto *o = static_cast<znWidget *>(b);
  o->actions = znPtrList_ctor(nullptr, 1);
  o->needrefit = 0;
  o->visible = 1;
  o->opaque = 0;
  o->enabled = 1;
  o->focusable = 0;
  o->acceptdrag = 0;
  o->rect = znRect{0, 0, 0, 0};
  o->contentrect = znRect{0, 0, 0, 0};
  o->minsize = znSize{1, 1};
  // Without a layout this is also the preferred size, so a plain widget asks for as much room as
  // it may have.
  o->maxsize = znSize{65535, 65535};
  o->palette = nullptr;
  o->decorator = nullptr;
  o->font = nullptr;
  o->layout = nullptr;
  o->orientation = 0;
  o->opacity = 255;
  o->sizeflagsx = 5;
  o->sizeflagsy = 5;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znWidget *>(b);
  // Done before anything is released, so that slots of actionRemoved no longer find this widget
  // focused or active.
  for (znWidget **w : {&_inputFocusWidget_, &_mouseFocusWidget_, &_activeWidget_})
    if (*w == o) *w = nullptr;
  // Each listed action carries a reference taken by addAction. Removing them one by one gives it
  // back and emits actionRemoved while the widget is still whole; releasing the list alone would
  // leave those references behind.
  if (o->actions) ZN_CALL(o, removeAllActions);
  zn::releaseField(o->actions);
  zn::releaseField(o->palette);
  zn::releaseField(o->decorator);
  zn::releaseField(o->font);
  zn::releaseField(o->layout);
  ZN_SUPER(znRoot, destroy, b);
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  znBaseClass *copy = ZN_SUPER(znRoot, clone, b, dst);
  ZN_ASSERT(!copy, "znWidget::clone - Widgets Cannot be Cloned");
  return nullptr;
}

static int initProperties(znClass *) { return 1; }

// ---- Painting and pulse

// The smallest opacity of the widget and its ancestors.
static int32_t effectiveOpacity(znWidget *o) {
  // A minimum, not a product: 200 inside 128 inside 255 gives 128. Ancestors that are not widgets
  // are skipped.
  int32_t a = o->opacity;
  for (znRoot *r = o->parent; r; r = r->parent)
    if (auto *w = zn::as<znWidget>(r)) a = w->opacity < a ? w->opacity : a;
  return a;
}

static int dispatchPaint(znWidget *o, znPainter *p) {
  if (!ZN_CALL(o, isVisible)) return 1;
  // Layout is done late, just before drawing. It can change the rects of the widgets below, so it
  // has to come before paintChildren.
  if (o->needrefit) ZN_CALL(o, validate);
  // The rect is in the parent's content coordinates; after the push, drawing is relative to the
  // widget's own corner.
  ZN_CALL(p, pushClipRect, ZN_CALL(o, getRect));
  ZN_CALL(p, setFont, ZN_CALL(o, getFont));
  const int32_t opacity = effectiveOpacity(o);
  ZN_CALL(p, setOpacity, opacity);
  ZN_CALL(o, paint, p);
  // Emitted between the widget's own drawing and its children's, so what a slot draws lies under
  // the children.
  ZN_EMIT(o, znWidget, painted, o, p);
  ZN_CALL(o, paintChildren, p);
  // The children have set their own opacity on the shared painter, so this widget's value is put
  // back.
  ZN_CALL(p, setOpacity, opacity);
  ZN_CALL(p, popClipRect);
  return 1;
}

static void paintChildren(znWidget *o, znPainter *p) {
  const znRect content = ZN_CALL(o, getContentRect);
  // Child rects are relative to the content rect, and the clip keeps children out of any frame
  // around it.
  ZN_CALL(p, pushClipRect, &content);
  forEachChildWidget(o, [p](znWidget *w) { ZN_CALL(w, dispatchPaint, p); });
  ZN_CALL(p, popClipRect);
}

// Without any palette there is no colour to fill with.
static void paint(znWidget *o, znPainter *p) {
  if (!ZN_CALL(o, isOpaque) || ZN_CALL(o, getOpacity) < 1) return;
  znPalette *palette = ZN_CALL(o, getPalette);
  if (!palette) return;
  ZN_CALL(p, setColor, ZN_CALL(palette, getColor, znPaletteColor_Widget));
  const znRect all{0, 0, o->rect.w, o->rect.h};
  ZN_CALL(p, fillRect, &all);
}

static void paintBorder(znWidget *, znPainter *) {}

static void dispatchPulse(znWidget *o) {
  if (!ZN_CALL(o, isVisible)) return;
  ZN_CALL(o, pulse);
  ZN_CALL(o, pulseChildren);
}

static void pulseChildren(znWidget *o) {
  forEachChildWidget(o, [](znWidget *w) { ZN_CALL(w, dispatchPulse); });
}

static void pulse(znWidget *) {}

// ---- Geometry

static const znRect *getRect(znWidget *o) { return &o->rect; }
static znRect getContentRect(znWidget *o) { return o->contentrect; }
static void setContentRect(znWidget *o, const znRect *r) { o->contentrect = *r; }

// The move first, then the size; each new value is stored before its event
// is processed.
static void setRect(znWidget *o, const znRect *given) {
  // Copied because the argument may point to a live rect, such as getRect returns, which handlers
  // can change before the size is compared.
  const znRect r = *given;
  // An unchanged position or size sends no event and invalidates nothing, which lets repeated
  // layout passes come to rest.
  if (r.x != o->rect.x || r.y != o->rect.y) {
    znMoveEvent *e = znMoveEvent_ctor(nullptr, 1);
    o->rect.x = r.x;
    o->rect.y = r.y;
    ZN_CALL(e, moveEvent, o, r.x, r.y);
    // Sent straight to processWidgetEvent, so it reaches a disabled widget too and does not climb
    // to the parent.
    ZN_CALL(o, processWidgetEvent, e);
    zn::unRef(e);
    ZN_CALL(o, invalidate);
  }
  if (r.w != o->rect.w || r.h != o->rect.h) {
    znSizeEvent *e = znSizeEvent_ctor(nullptr, 1);
    o->rect.w = r.w;
    o->rect.h = r.h;
    ZN_CALL(e, sizeEvent, o, r.w, r.h);
    // A resize to 200 x 100 resets the content rect to 0, 0, 200, 100 and the layout's content
    // margin to none. This precedes the event, so a resize handler can set a smaller content area
    // without having it overwritten.
    const znRect content{0, 0, r.w, r.h};
    ZN_CALL(o, setContentRect, &content);
    if (znLayout *l = ZN_CALL(o, getLayout)) {
      const znMargins none{0, 0, 0, 0};
      ZN_CALL(l, setContentMargin, &none);
    }
    ZN_CALL(o, processWidgetEvent, e);
    zn::unRef(e);
    ZN_CALL(o, invalidate);
  }
}

// The size and position setters all end in setRect, so an override of setRect sees each of these
// changes.
static void setWidth(znWidget *o, int32_t w) {
  znRect r = o->rect;
  r.w = w;
  ZN_CALL(o, setRect, &r);
}

static void setHeight(znWidget *o, int32_t h) {
  znRect r = o->rect;
  r.h = h;
  ZN_CALL(o, setRect, &r);
}

static void setSize(znWidget *o, znSize s) {
  const znRect r{o->rect.x, o->rect.y, s.w, s.h};
  ZN_CALL(o, setRect, &r);
}

static void setPos(znWidget *o, znPoint p) {
  const znRect r{p.x, p.y, o->rect.w, o->rect.h};
  ZN_CALL(o, setRect, &r);
}

static void setPosX(znWidget *o, int32_t x) { ZN_CALL(o, setPos, znPoint{x, o->rect.y}); }
static void setPosY(znWidget *o, int32_t y) { ZN_CALL(o, setPos, znPoint{o->rect.x, y}); }
static int32_t getWidth(znWidget *o) { return o->rect.w; }
static int32_t getHeight(znWidget *o) { return o->rect.h; }
static znSize getSize(znWidget *o) { return znSize{o->rect.w, o->rect.h}; }
static znPoint getPos(znWidget *o) { return znPoint{o->rect.x, o->rect.y}; }
static int32_t getPosX(znWidget *o) { return o->rect.x; }
static int32_t getPosY(znWidget *o) { return o->rect.y; }

static znPoint getAbsolutePos(znWidget *o) {
  znPoint p{o->rect.x, o->rect.y};
  if (znWidget *parent = zn::parentWidget(o)) {
    // The recursion adds up the chain: a child at 5, 5 in a parentless widget at 10, 20 whose
    // content starts at 2, 24 comes to 17, 49.
    const znPoint a = ZN_CALL(parent, getAbsolutePos);
    const znRect c = ZN_CALL(parent, getContentRect);
    p.x += a.x + c.x;
    p.y += a.y + c.y;
  }
  return p;
}

static int pointIn(znWidget *o, int32_t x, int32_t y) {
  return x >= 0 && x < o->rect.w && y >= 0 && y < o->rect.h ? 1 : 0;
}

// The last child is the topmost.
static znWidget *getWidgetAt(znWidget *o, int32_t x, int32_t y) {
  if (!ZN_CALL(o, isVisible) || !znRect_pointInRect(&o->rect, x, y)) return nullptr;
  // The point given counts from the parent's content corner. With the rect at 10, 20 and the
  // content at 2, 24, the point 50, 60 becomes 40, 40 here and 38, 16 for the children.
  const int32_t ox = x - o->rect.x, oy = y - o->rect.y;
  const znRect &c = o->contentrect;
  // On the frame outside the content rect the widget itself is hit, even if a child's rect reaches
  // there.
  if (!znRect_pointInRect(&c, ox, oy)) return o;
  for (znListItem *it = o->children->tail; it; it = it->prev)
    if (auto *w = zn::as<znWidget>(static_cast<znRoot *>(it->data)))
      if (znWidget *found = ZN_CALL(w, getWidgetAt, ox - c.x, oy - c.y)) return found;
  return o;
}

// ---- Sizes

static znSize getPreferredSize(znWidget *o) {
  if (znLayout *l = ZN_CALL(o, getLayout)) return ZN_CALL(l, getPreferredSize);
  return ZN_CALL(o, getMaximumSize);
}

static znSize getPreferredMinimumSize(znWidget *o) { return o->minsize; }
static void setMinimumSize(znWidget *o, znSize s) { o->minsize = s; }
static znSize getMinimumSize(znWidget *o) { return o->minsize; }
static void setMaximumSize(znWidget *o, znSize s) { o->maxsize = s; }
static znSize getMaximumSize(znWidget *o) { return o->maxsize; }

// ---- State and look

static int isVisible(znWidget *o) { return o->visible; }

static void setVisible(znWidget *o, int flag) {
  // The flags are compared as numbers, so 1 and 2 count as different and send a show event.
  if (flag == o->visible) return;
  o->visible = flag;
  znEvent *e = znEvent_ctor(nullptr, 1);
  ZN_CALL(e, setSource, o);
  ZN_CALL(e, setType, flag ? ZN_EVENT_SHOW : ZN_EVENT_HIDE);
  // Called directly, since processEvent does not pass show and hide events on.
  ZN_CALL(o, processWidgetEvent, e);
  zn::unRef(e);
}

static int isOpaque(znWidget *o) { return o->opaque; }
static void setOpaque(znWidget *o, int flag) { o->opaque = flag; }
static void setOpacity(znWidget *o, int32_t v) { o->opacity = v; }
static int32_t getOpacity(znWidget *o) { return o->opacity; }
static int isEnabled(znWidget *o) { return o->enabled; }
static void setEnabled(znWidget *o, int flag) { o->enabled = flag; }
static int isFocusable(znWidget *o) { return o->focusable; }
static void setFocusable(znWidget *o, int flag) { o->focusable = flag; }
static int acceptDrag(znWidget *o) { return o->acceptdrag; }
static void setAcceptDrag(znWidget *o, int flag) { o->acceptdrag = flag; }
static void setOrientation(znWidget *o, int32_t v) { o->orientation = v; }
static int32_t getOrientation(znWidget *o) { return o->orientation; }

static void setSizeFlags(znWidget *o, int32_t x, int32_t y) {
  o->sizeflagsx = x;
  o->sizeflagsy = y;
  ZN_CALL(o, invalidate);
}

static void setSizeFlagsX(znWidget *o, int32_t x) { ZN_CALL(o, setSizeFlags, x, o->sizeflagsy); }
static void setSizeFlagsY(znWidget *o, int32_t y) { ZN_CALL(o, setSizeFlags, o->sizeflagsx, y); }
static int32_t getSizeFlagsX(znWidget *o) { return o->sizeflagsx; }
static int32_t getSizeFlagsY(znWidget *o) { return o->sizeflagsy; }

static znPalette *getPalette(znWidget *o) {
  // Ancestors are not asked, unlike for the font. The result can be null, which paint allows for.
  if (o->palette) return o->palette;
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette);
}

// The copy is made before the own palette goes, so it may be handed in.
static void setPalette(znWidget *o, znPalette *palette) {
  // A private copy: later changes to the caller's palette do not show here, and the caller keeps
  // its reference.
  znPalette *copy = palette ? zn::duplicate(palette) : nullptr;
  // The widget holds the copy's one reference, whatever count the duplicate came with.
  if (copy) copy->refcnt = 1;
  zn::releaseField(o->palette);
  o->palette = copy;
}

static znDecorator *getDecorator(znWidget *o) {
  if (o->decorator) return o->decorator;
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getDecorator);
}

static void setDecorator(znWidget *o, znDecorator *decorator) {
  // Referenced before the old one is released: if the same decorator comes in and the widget held
  // its last reference, the other order would destroy it.
  if (decorator) zn::ref(decorator);
  zn::releaseField(o->decorator);
  o->decorator = decorator;
}

// The own font, else the nearest ancestor's own font, else the application's.
static znFont *getFont(znWidget *o) {
  if (o->font) return o->font;
  for (znRoot *r = o->parent; r; r = r->parent)
    if (auto *w = zn::as<znWidget>(r); w && w->font) return w->font;
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getFont);
}

static void setFont(znWidget *o, znFont *font) {
  if (font) zn::ref(font);
  zn::releaseField(o->font);
  o->font = font;
}

// ---- Layout

static znLayout *setLayout(znWidget *o, znLayout *layout) {
  // A widget keeps its first layout. The caller's reference is taken over only when the layout is,
  // so the caller has to compare the result with what it passed in.
  if (o->layout) return o->layout;
  o->layout = layout;
  if (layout) ZN_CALL(layout, setParentWidget, o);
  return layout;
}

static znLayout *getLayout(znWidget *o) { return o->layout; }
static int needRefit(znWidget *o) { return o->needrefit; }

static void invalidate(znWidget *o) {
  // Climbs to the top even through ancestors already marked, so that the topmost widget learns at
  // its next paint that something below needs a refit.
  if (znWidget *parent = zn::parentWidget(o)) ZN_CALL(parent, invalidate);
  o->needrefit = 1;
}

static void validate(znWidget *o) {
  if (o->needrefit) {
    // Cleared before refit, not after: moving a child calls invalidate, which marks this widget
    // again, and that mark must survive for the next pass.
    o->needrefit = 0;
    ZN_CALL(o, refit);
  }
  forEachChildWidget(o, [](znWidget *w) { ZN_CALL(w, validate); });
}

// The layout's rectangle is in content coordinates: the content rect's own
// origin is not added.
static void refit(znWidget *o) {
  znLayout *l = ZN_CALL(o, getLayout);
  if (!l) return;
  const int32_t m = ZN_CALL(l, getMargin);
  const znMargins cm = ZN_CALL(l, getContentMargin);
  const znRect c = ZN_CALL(o, getContentRect);
  // A margin of 2, no content margin and a content rect of 300 x 25 give 2, 2, 296, 21, as the
  // margin counts on both sides.
  const znRect r{m + cm.left, m + cm.top, c.w - 2 * m - cm.left - cm.right,
                 c.h - 2 * m - cm.top - cm.bottom};
  ZN_CALL(l, setRect, &r);
}

// ---- Events

// Presses, releases, motion, drags and keys climb in the parent's own
// coordinates until consumed; type 17 climbs unchanged; the rest stops.
static int dispatchEvent(znWidget *o, znEvent *e) {
  // Type and parent are read before the handlers run, so the climb does not depend on what they
  // change.
  const int32_t type = e->type;
  znWidget *parent = zn::parentWidget(o);
  // A disabled widget does not process the event, yet the event still climbs.
  if (ZN_CALL(o, isEnabled)) ZN_CALL(o, processEvent, e);
  if (ZN_CALL(e, isConsumed) || !parent) return 1;
  if (zn::isA(e, "znInputEvent") && type != ZN_EVENT_MOUSE_ENTERED && type != ZN_EVENT_MOUSE_LEFT) {
    ZN_CALL(e, setSource, parent);
    if (auto *m = zn::as<znMouseEvent>(e)) {
      // An event at 3, 4 in a child placed at 5, 5, with the parent's content at 2, 24, is at 10,
      // 33 for the parent. The event itself is changed, so after the dispatch it holds the
      // coordinates of the last widget reached.
      const znRect c = ZN_CALL(parent, getContentRect);
      m->x += o->rect.x + c.x;
      m->y += o->rect.y + c.y;
    }
    ZN_CALL(parent, dispatchEvent, e);
  } else if (type == ZN_EVENT_ACTIVATE) {
    ZN_CALL(parent, dispatchEvent, e);
  }
  return 1;
}

static void toFocusManager(znEvent *e) {
  znFocusManager *fm = zn::classCall<znFocusManager>(&znFocusManager_CT::getFocusManager);
  ZN_CALL(fm, processEvent, e);
}

static int processEvent(znWidget *o, znEvent *e) {
  if (auto *m = zn::as<znMouseEvent>(e)) {
    ZN_CALL(o, processMouseEvent, m);
    // The focus manager gets the event even when it was consumed, and again for each enabled
    // widget the event climbs to.
    toFocusManager(e);
  } else if (auto *k = zn::as<znKeyEvent>(e)) {
    ZN_CALL(o, processKeyEvent, k);
    toFocusManager(e);
  } else if (auto *f = zn::as<znFocusEvent>(e)) {
    ZN_CALL(o, processFocusEvent, f);
  } else if (zn::isA(e, "znSizeEvent") || zn::isA(e, "znMoveEvent") ||
             e->type == ZN_EVENT_ACTIVATE) {
    ZN_CALL(o, processWidgetEvent, e);
  }
  return ZN_CALL(e, isConsumed);
}

static int processMouseEvent(znWidget *o, znMouseEvent *e) {
  // Set before the signal, so a slot already gets the new answer from haveMouseFocus. A leave
  // clears the pointer only for its holder: if B is entered before A is left, B keeps it.
  if (e->type == ZN_EVENT_MOUSE_ENTERED) _mouseFocusWidget_ = o;
  else if (e->type == ZN_EVENT_MOUSE_LEFT && _mouseFocusWidget_ == o) _mouseFocusWidget_ = nullptr;
  return ZN_CALL(o, dispatchMouseEvent, e);
}

// A derived class reacts by overriding a process function; the dispatch functions emit the
// signals. An override that does not call the base, or the matching dispatch function, emits none
// of them.
static int processFocusEvent(znWidget *o, znFocusEvent *e) { return ZN_CALL(o, dispatchFocusEvent, e); }
static int processKeyEvent(znWidget *o, znKeyEvent *e) { return ZN_CALL(o, dispatchKeyEvent, e); }
static int processWidgetEvent(znWidget *o, znEvent *e) { return ZN_CALL(o, dispatchWidgetEvent, e); }

static int dispatchMouseEvent(znWidget *o, znMouseEvent *e) {
  switch (e->type) {
    case ZN_EVENT_MOUSE_PRESSED: ZN_EMIT(o, znWidget, mousePressed, e); break;
    case ZN_EVENT_MOUSE_RELEASED: ZN_EMIT(o, znWidget, mouseReleased, e); break;
    case ZN_EVENT_MOUSE_CLICKED: ZN_EMIT(o, znWidget, mouseClicked, e); break;
    case ZN_EVENT_MOUSE_MOVED: ZN_EMIT(o, znWidget, mouseMoved, e); break;
    case ZN_EVENT_MOUSE_DRAGGED: ZN_EMIT(o, znWidget, mouseDragged, e); break;
    case ZN_EVENT_MOUSE_ENTERED: ZN_EMIT(o, znWidget, mouseEntered, e); break;
    case ZN_EVENT_MOUSE_LEFT: ZN_EMIT(o, znWidget, mouseLeaved, e); break;
    default: break;
  }
  return ZN_CALL(static_cast<znEvent *>(e), isConsumed);
}

static int dispatchFocusEvent(znWidget *o, znFocusEvent *e) {
  if (e->type == ZN_EVENT_FOCUS_IN) ZN_EMIT(o, znWidget, focusIn, e);
  else if (e->type == ZN_EVENT_FOCUS_OUT) ZN_EMIT(o, znWidget, focusOut, e);
  return ZN_CALL(static_cast<znEvent *>(e), isConsumed);
}

static int dispatchKeyEvent(znWidget *o, znKeyEvent *e) {
  if (e->type == ZN_EVENT_KEY_PRESS) ZN_EMIT(o, znWidget, keyPress, e);
  else if (e->type == ZN_EVENT_KEY_RELEASE) ZN_EMIT(o, znWidget, keyRelease, e);
  return ZN_CALL(static_cast<znEvent *>(e), isConsumed);
}

static int dispatchWidgetEvent(znWidget *o, znEvent *e) {
  switch (e->type) {
    case ZN_EVENT_RESIZE: ZN_EMIT(o, znWidget, resize, e); break;
    case ZN_EVENT_MOVE: ZN_EMIT(o, znWidget, move, e); break;
    case ZN_EVENT_SHOW: ZN_EMIT(o, znWidget, show, e); break;
    case ZN_EVENT_HIDE: ZN_EMIT(o, znWidget, hide, e); break;
    case ZN_EVENT_ACTIVATE: ZN_EMIT(o, znWidget, activate, e); break;
    case ZN_EVENT_DEACTIVATE: ZN_EMIT(o, znWidget, deactivate, e); break;
    default: break;
  }
  return ZN_CALL(e, isConsumed);
}

// ---- Focus and activation

static znFocusEvent *focusEvent(znWidget *o, int32_t type) {
  znFocusEvent *e = znFocusEvent_ctor(nullptr, 1);
  ZN_CALL(e, setType, type);
  ZN_CALL(e, setSource, o);
  return e;
}

// The holder, this widget included, gives the focus up first.
static znWidget *requestFocus(znWidget *o) {
  znWidget *previous = _inputFocusWidget_;
  // The former holder is returned on refusal as on success, so the result does not tell whether
  // the focus was granted; haveInputFocus does.
  if (!ZN_CALL(o, isFocusable)) return previous;
  // An override of releaseFocus that returns 0 keeps the focus where it is.
  if (previous && !ZN_CALL(previous, releaseFocus)) return previous;
  znFocusEvent *e = focusEvent(o, ZN_EVENT_FOCUS_IN);
  // Set before the event, so a focusIn slot finds the widget focused.
  _inputFocusWidget_ = o;
  ZN_CALL(o, processFocusEvent, e);
  zn::unRef(e);
  return previous;
}

// Leaves no widget focused, whoever held the focus.
static int releaseFocus(znWidget *o) {
  znFocusEvent *e = focusEvent(o, ZN_EVENT_FOCUS_OUT);
  // The pointer is cleared after the event, so during focusOut the holder still counts as focused.
  ZN_CALL(o, processFocusEvent, e);
  _inputFocusWidget_ = nullptr;
  zn::unRef(e);
  return 1;
}

static void clearFocus(znWidget *) {}
static int haveInputFocus(znWidget *o) { return _inputFocusWidget_ == o ? 1 : 0; }
static int haveMouseFocus(znWidget *o) { return _mouseFocusWidget_ == o ? 1 : 0; }
static int isActive(znWidget *o) { return _activeWidget_ == o ? 1 : 0; }

// The widget active before is told; the new one gets nothing here.
static znWidget *requestActivate(znWidget *o) {
  znWidget *previous = _activeWidget_;
  if (!ZN_CALL(o, isEnabled) || previous == o) return previous;
  if (previous) {
    znEvent *e = znEvent_ctor(nullptr, 1);
    ZN_CALL(e, setType, ZN_EVENT_DEACTIVATE);
    ZN_CALL(e, setSource, previous);
    // The previous widget is told while it is still the active one; the pointer changes
    // afterwards.
    ZN_CALL(previous, processWidgetEvent, e);
    zn::unRef(e);
  }
  _activeWidget_ = o;
  return previous;
}

// ---- Stacking order

static void moveInParent(znWidget *o, bool top) {
  znRoot *p = o->parent;
  if (!p || !p->children) return;
  // The child list is the stacking order, which getWidgetAt searches from the tail, so the entry
  // is taken out and put back at one end. No refit is requested.
  znListItem *item = ZN_CALL(listOf(p->children), find, o);
  if (!item) return;
  ZN_CALL(listOf(p->children), removeItem, item);
  if (top) ZN_CALL(listOf(p->children), pushBack, o);
  else ZN_CALL(listOf(p->children), pushFront, o);
}

static void moveToTop(znWidget *o) { moveInParent(o, true); }
static void moveToBottom(znWidget *o) { moveInParent(o, false); }

// ---- Actions

static void addAction(znWidget *o, znAction *action) {
  // An action is listed once and holds one reference for it, however often it is added.
  if (!action || ZN_CALL(listOf(o->actions), find, action)) return;
  zn::ref(action);
  ZN_CALL(listOf(o->actions), pushBack, action);
  ZN_EMIT(o, znWidget, actionAdded, action);
}

static void removeAction(znWidget *o, znAction *action) {
  znListItem *item = action ? ZN_CALL(listOf(o->actions), find, action) : nullptr;
  if (!item) return;
  // Emitted while the action is still listed and referenced; the release below may be its last.
  ZN_EMIT(o, znWidget, actionRemoved, action);
  ZN_CALL(listOf(o->actions), removeItem, item);
  zn::unRef(action);
}

static void removeAllActions(znWidget *o) {
  // The loop ends only if removeAction really takes the action out, so an override of it has to
  // call the base.
  while (o->actions->tail)
    ZN_CALL(o, removeAction, static_cast<znAction *>(o->actions->tail->data));
}

// ---- Class level

static znWidget *getInputFocusedWidget(znClass *) { return _inputFocusWidget_; }
static znWidget *getMouseFocusedWidget(znClass *) { return _mouseFocusWidget_; }

static void mapToAbsolutePos(znClass *, znWidget *, znPoint *) {
  ZN_ASSERT(0, "znWidget::mapToAbsolutePos - Not Implemented");
}

static void classInit(znClass *) {
  // Static, so the array outlives the call. It names the class whose getFocusManager
  // toFocusManager calls.
  static const znClassListEntry focus[] = {ZN_CLASS_ENTRY(znFocusManager), ZN_CLASS_LIST_END};
  znOOP_registerClassList(focus);
}

// Functions entered here can be overridden; helpers such as effectiveOpacity, toFocusManager and
// moveInParent have no entry and stay as they are.
static void install(znWidget_VT *vt, znWidget_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->initProperties = initProperties;
  vt->dispatchPaint = dispatchPaint;
  vt->paintChildren = paintChildren;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->dispatchPulse = dispatchPulse;
  vt->pulseChildren = pulseChildren;
  vt->pulse = pulse;
  vt->getRect = getRect;
  vt->getContentRect = getContentRect;
  vt->setContentRect = setContentRect;
  vt->setRect = setRect;
  vt->isVisible = isVisible;
  vt->setVisible = setVisible;
  vt->isOpaque = isOpaque;
  vt->setOpaque = setOpaque;
  vt->setOpacity = setOpacity;
  vt->getOpacity = getOpacity;
  vt->isEnabled = isEnabled;
  vt->setEnabled = setEnabled;
  vt->isFocusable = isFocusable;
  vt->setFocusable = setFocusable;
  vt->haveInputFocus = haveInputFocus;
  vt->haveMouseFocus = haveMouseFocus;
  vt->isActive = isActive;
  vt->requestActivate = requestActivate;
  vt->acceptDrag = acceptDrag;
  vt->setAcceptDrag = setAcceptDrag;
  vt->getPalette = getPalette;
  vt->setPalette = setPalette;
  vt->getDecorator = getDecorator;
  vt->setDecorator = setDecorator;
  vt->getFont = getFont;
  vt->setFont = setFont;
  vt->refit = refit;
  vt->setWidth = setWidth;
  vt->getWidth = getWidth;
  vt->setHeight = setHeight;
  vt->getHeight = getHeight;
  vt->getSize = getSize;
  vt->setSize = setSize;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->setMinimumSize = setMinimumSize;
  vt->getMinimumSize = getMinimumSize;
  vt->setMaximumSize = setMaximumSize;
  vt->getMaximumSize = getMaximumSize;
  vt->getAbsolutePos = getAbsolutePos;
  vt->setPos = setPos;
  vt->getPos = getPos;
  vt->setPosX = setPosX;
  vt->getPosX = getPosX;
  vt->setPosY = setPosY;
  vt->getPosY = getPosY;
  vt->getWidgetAt = getWidgetAt;
  vt->requestFocus = requestFocus;
  vt->releaseFocus = releaseFocus;
  vt->clearFocus = clearFocus;
  vt->dispatchEvent = dispatchEvent;
  vt->processEvent = processEvent;
  vt->processMouseEvent = processMouseEvent;
  vt->processFocusEvent = processFocusEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->processWidgetEvent = processWidgetEvent;
  vt->moveToTop = moveToTop;
  vt->moveToBottom = moveToBottom;
  vt->setLayout = setLayout;
  vt->getLayout = getLayout;
  vt->validate = validate;
  vt->invalidate = invalidate;
  vt->needRefit = needRefit;
  vt->addAction = addAction;
  vt->removeAction = removeAction;
  vt->removeAllActions = removeAllActions;
  vt->dispatchMouseEvent = dispatchMouseEvent;
  vt->dispatchFocusEvent = dispatchFocusEvent;
  vt->dispatchKeyEvent = dispatchKeyEvent;
  vt->dispatchWidgetEvent = dispatchWidgetEvent;
  vt->pointIn = pointIn;
  vt->setSizeFlagsX = setSizeFlagsX;
  vt->setSizeFlagsY = setSizeFlagsY;
  vt->getSizeFlagsX = getSizeFlagsX;
  vt->getSizeFlagsY = getSizeFlagsY;
  vt->setSizeFlags = setSizeFlags;
  vt->setOrientation = setOrientation;
  vt->getOrientation = getOrientation;
  ct->getInputFocusedWidget = getInputFocusedWidget;
  ct->getMouseFocusedWidget = getMouseFocusedWidget;
  ct->mapToAbsolutePos = mapToAbsolutePos;
  ct->classInit = classInit;
}
