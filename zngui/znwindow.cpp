/*
 * Draws and runs a framed window with a title bar, close and maximise buttons and an icon menu.
 * Pointer moves and presses turn a position into a zone kept in hitzone; the drag, release and
 * painting code then reads that field instead of testing the position again. The flags word
 * decides which parts exist and whether the window is maximised. A resize recomputes the content
 * rect from the frame and title sizes that painting also follows. The button and icon images are
 * shared by the windows and live from classInit to classDestroy.
 */
#include "zngui/znwindow.h"

#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znmenu.h"
#include "zngui/znpalette.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znWindow)

static znImage *_gcloseimg = nullptr;
static znImage *_gmaxrestimg = nullptr;
static znImage *_gminileftimg = nullptr;

// True when at least one of the given bits is set, so a mask of title bar and frame asks for
// either, not both.
static bool hasFlag(const znWindow *o, int32_t flag) { return (o->flags & flag) != 0; }
// The border of 3 and the title height of 20 also appear as plain numbers in the hit rects, the
// press strip and the painting code, so they must change together.
static int32_t border(const znWindow *o) { return hasFlag(o, ZN_WINDOW_FRAME) ? 3 : 0; }
static int32_t titleHeight(const znWindow *o) { return hasFlag(o, ZN_WINDOW_TITLEBAR) ? 20 : 0; }

// ---- Hit zones

static znRect znWindow_getHitRect(znWindow *o, int32_t zone) {
  const int32_t w = o->rect.w, h = o->rect.h;
  switch (zone) {
    case 1: return {3, 0, w - 6, 3};
    case 2: return {0, 3, 3, h - 6};
    case 4: return {w - 3, 3, 3, h - 6};
    case 8: return {3, h - 3, w - 6, 3};
    case 3: return {0, 0, 3, 3};
    case 5: return {w - 3, 0, 3, 3};
    case 10: return {0, h - 3, 3, 3};
    case 12: return {w - 3, h - 3, 3, 3};
    case ZN_WINDOW_HIT_CLOSE: return {w - 22, 3, 16, 16};
    case ZN_WINDOW_HIT_MAXIMIZE:
      return {hasFlag(o, ZN_WINDOW_MAXBUTTON_LEFT) ? w - 22 - 19 : w - 22, 3, 16, 16};
    case ZN_WINDOW_HIT_ICON: return {3, 3, 16, 16};
    default: return {0, 0, 0, 0};
  }
}

// A window with neither title bar nor frame (the main window) has no zone:
// a press on its background neither moves, resizes nor hides it.
static int32_t znWindow_checkBorderHit(znWindow *o, int32_t x, int32_t y) {
  if (!hasFlag(o, ZN_WINDOW_TITLEBAR | ZN_WINDOW_FRAME)) return 0;
  // The first match wins where zones overlap, as they can in a small window; with the size and
  // flags set by create they are disjoint.
  static const int32_t order[] = {2, 1, 4, 8, 3, 5, 10, 12, 16, 32, 128};
  for (int32_t zone : order) {
    const znRect r = znWindow_getHitRect(o, zone);
    if (znRect_pointInRect(&r, x, y)) return zone;
  }
  return 0;
}

// The painted button: 1 close, 2 maximise (two pixels right of its zone).
static znRect znWindow_getButtonRect(znWindow *o, int32_t button) {
  const int32_t w = o->rect.w;
  if (button == 2 && hasFlag(o, ZN_WINDOW_MAXBUTTON_LEFT)) return {w - 22 - 17, 3, 16, 16};
  return {w - 22, 3, 16, 16};
}

// ---- Life cycle

static znImage *loadImage(const char *path) {
  znImage *im = znImage_ctor(nullptr, 1);
  ZN_CALL(im, load, path);
  return im;
}

static void classInit(znClass *) {
  _gcloseimg = loadImage("images/closebut.png");
  _gmaxrestimg = loadImage("images/maxrest.png");
  _gminileftimg = loadImage("images/qv_mini_16x16.png");
}

static void classDestroy(znBaseClass *) {
  zn::releaseField(_gcloseimg);
  zn::releaseField(_gmaxrestimg);
  zn::releaseField(_gminileftimg);
}

// The icon menu's entries call through the method table.
static void maximizeRestoreSlot(znWindow *o) { ZN_CALL(o, maximizeRestore); }

// Needs o->iconmenu to exist already, since the new entry is added to it.
static znAction *iconMenuItem(znWindow *o, const char *text, bool toggles) {
  zn::Local<znString> s;
  ZN_CALL(s.get(), set, text);
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(a), setText, s.get());
  if (toggles) zn::connect(a, "activated", o, "maximizeRestore", &maximizeRestoreSlot, 0);
  ZN_CALL(o->iconmenu, addItem, a);
  return a;
}

// "Close" does nothing; "Maximize" and "Restore" both toggle.
static void znWindow_initIconMenu(znWindow *o) {
  if (o->iconmenu) return;
  o->iconmenu = znMenu_ctor(nullptr, 1);
  iconMenuItem(o, "Close", false);
  iconMenuItem(o, "Maximize", true);
  iconMenuItem(o, "Restore", true);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znWindow *>(b);
  znWidget *w = o;
  o->savedrect = znRect{0, 0, 0, 0};
  o->title = znString_ctor(nullptr, 1);
  o->dragging = 0;
  o->pressed = 0;
  // Must be null before znWindow_initIconMenu, whose early return reads this field.
  o->iconmenu = nullptr;
  ZN_CALL(w, setAcceptDrag, 1);
  ZN_CALL(w, setOpaque, 1);
  o->hitzone = 0;
  o->flags = ZN_WINDOW_MAXBUTTON_LEFT | ZN_WINDOW_FLAG_2 | ZN_WINDOW_TITLEBAR | ZN_WINDOW_FRAME;
  znWindow_initIconMenu(o);
  // Comes after the flags, because handling a resize event reads them to work out the content
  // rect.
  ZN_CALL(w, setSize, znSize{120, 120});
  return 1;
}

// An open icon menu is closed first, so the main window lets go of it.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znWindow *>(b);
  if (o->iconmenu && o->iconmenu->parent) ZN_CALL(o->iconmenu, close);
  zn::releaseField(o->title);
  zn::releaseField(o->iconmenu);
  ZN_SUPER(znWidget, destroy, b);
}

// ---- Title and state

static void setTitle(znWindow *o, znString *title) { ZN_CALL(o->title, set, ZN_CALL(title, get)); }
static znString *getTitle(znWindow *o) { return o->title; }

// Maximised to the parent's content rect exactly as it is returned.
static void maximizeRestore(znWindow *o) {
  znWidget *w = o;
  if (hasFlag(o, ZN_WINDOW_MAXIMIZED)) {
    const znRect saved = o->savedrect;
    ZN_CALL(w, setRect, &saved);
    // The flag changes after setRect and before the signal, so listeners find the rect and the
    // flag in agreement.
    o->flags &= ~ZN_WINDOW_MAXIMIZED;
    ZN_EMIT(o, znWindow, restored);
    return;
  }
  znWidget *parent = zn::parentWidget(w);
  if (!parent) return;
  // Saved before setRect replaces it; drag ignores a maximised window, so dragging cannot disturb
  // the rect to return to.
  o->savedrect = w->rect;
  const znRect full = ZN_CALL(parent, getContentRect);
  ZN_CALL(w, setRect, &full);
  o->flags |= ZN_WINDOW_MAXIMIZED;
  ZN_EMIT(o, znWindow, maximized);
}

static znSize getPreferredMinimumSize(znWidget *w) {
  auto *o = static_cast<znWindow *>(w);
  // With frame and title bar this is 6 by 26: two borders across, two borders plus the title down.
  return znSize{2 * border(o), 2 * border(o) + titleHeight(o)};
}

// ---- Events

static int processWidgetEvent(znWidget *w, znEvent *e) {
  auto *o = static_cast<znWindow *>(w);
  if (e->type == ZN_EVENT_RESIZE) {
    ZN_CALL(e, consume);
    const int32_t b = border(o), t = titleHeight(o);
    // A 120 by 120 window with frame and title bar gets {3, 23, 114, 94}; with neither, the
    // content covers the whole widget.
    const znRect content{b, t + b, w->rect.w - 2 * b, w->rect.h - t - 2 * b};
    ZN_CALL(w, setContentRect, &content);
  } else if (e->type == ZN_EVENT_ACTIVATE) {
    ZN_CALL(e, consume);
    ZN_CALL(w, requestActivate);
    ZN_CALL(w, moveToTop);
  }
  return ZN_SUPER(znWidget, processWidgetEvent, w, e);
}

static void press(znWindow *o, znMouseEvent *e) {
  znWidget *w = o;
  if (e->buttons != ZN_BUTTON_LEFT || !ZN_CALL(w, pointIn, e->x, e->y)) return;
  o->hitzone = znWindow_checkBorderHit(o, e->x, e->y);
  // Set even when no drag starts, because a title button is drawn sunken from hitzone and pressed
  // together.
  o->pressed = 1;
  // The strip is the title height plus the border, 20 + 3. At width 120, a press at (60, 12) has
  // zone 0 but lies in the strip, so it starts a move; (60, 60) starts nothing; (119, 60) hits the
  // right edge and starts a resize.
  const znRect strip{0, 0, w->rect.w, 23};
  const bool zoned = hasFlag(o, ZN_WINDOW_TITLEBAR | ZN_WINDOW_FRAME);
  if (!zoned || (!znRect_pointInRect(&strip, e->x, e->y) && o->hitzone == 0)) return;
  if (o->hitzone == ZN_WINDOW_HIT_ICON) {
    if (hasFlag(o, ZN_WINDOW_TITLEBAR)) {
      const znPoint a = ZN_CALL(w, getAbsolutePos);
      // Opens the menu just below the title bar, in root coordinates: a window at (100, 50) gives
      // (103, 73).
      ZN_CALL(o->iconmenu, popupAt, a.x + 3, a.y + 23);
    }
  } else if (o->hitzone != ZN_WINDOW_HIT_CLOSE && o->hitzone != ZN_WINDOW_HIT_MAXIMIZE) {
    o->dragging = 1;
  }
}

// Zone 0 moves the window; edges and corners move their sides. No minimum.
static void drag(znWindow *o, znMouseEvent *e) {
  znWidget *w = o;
  if (!o->dragging || hasFlag(o, ZN_WINDOW_MAXIMIZED)) return;
  const int32_t zone = o->hitzone, dx = e->dx, dy = e->dy;
  if (zone == 0) {
    ZN_CALL(w, setPos, znPoint{w->rect.x + dx, w->rect.y + dy});
    return;
  }
  znRect r = w->rect;
  // Moving the top or left side changes the size the other way, which holds the opposite side
  // still: {10, 10, 120, 120} dragged by (4, 5) at the top left corner becomes {14, 15, 116, 115},
  // still ending at 130 on both axes.
  if (zone & ZN_WINDOW_HIT_TOP) {
    r.y += dy;
    r.h -= dy;
  }
  if (zone & ZN_WINDOW_HIT_LEFT) {
    r.x += dx;
    r.w -= dx;
  }
  if (zone & ZN_WINDOW_HIT_RIGHT) r.w += dx;
  if (zone & ZN_WINDOW_HIT_BOTTOM) r.h += dy;
  ZN_CALL(w, setRect, &r);
}

// The zone of the press decides, wherever the release happens.
static void releaseButton(znWindow *o) {
  znWidget *w = o;
  o->dragging = 0;
  o->pressed = 0;
  if (o->hitzone == ZN_WINDOW_HIT_MAXIMIZE) {
    ZN_CALL(o, maximizeRestore);
    o->hitzone = 0;
  } else if (o->hitzone == ZN_WINDOW_HIT_CLOSE) {
    // Close hides the window through setVisible; it does not destroy it.
    ZN_CALL(w, setVisible, !ZN_CALL(w, isVisible));
    o->hitzone = 0;
  }
}

// Every move, leave, drag, press and release is consumed here.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znWindow *>(w);
  switch (e->type) {
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(e, consume);
      // The zone is frozen during a drag, otherwise the side being moved could change midway.
      if (!o->dragging) o->hitzone = znWindow_checkBorderHit(o, e->x, e->y);
      break;
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(e, consume);
      // Leaving cancels a held title button, since the release then finds zone 0; a drag keeps its
      // zone even when the pointer outruns the window.
      if (!o->dragging) {
        o->hitzone = 0;
        o->pressed = 0;
      }
      break;
    case ZN_EVENT_MOUSE_PRESSED:
      ZN_CALL(e, consume);
      press(o, e);
      break;
    case ZN_EVENT_MOUSE_DRAGGED:
      ZN_CALL(e, consume);
      drag(o, e);
      break;
    case ZN_EVENT_MOUSE_RELEASED:
      ZN_CALL(e, consume);
      releaseButton(o);
      break;
    default: break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

// ---- Painting

static znIntColor titleColor(znWindow *o) {
  znWidget *w = o;
  znPalette *pal = ZN_CALL(w, getPalette);
  const uint32_t r = ZN_CALL(w, isActive) ? znPaletteColor_TitleBarActive : znPaletteColor_TitleBarInactive;
  return *ZN_CALL(pal, getColor, r);
}

static void znWindow_drawTitleBar(znWindow *o, znPainter *p, const znIntColor &c) {
  znWidget *w = o;
  const znIntColor top = znIntColor_lighter(&c, 40);
  const znRect upper{0, 0, w->rect.w, 10}, lower{0, 10, w->rect.w, 10};
  ZN_CALL(p, setColor, &top);
  ZN_CALL(p, fillRect, &upper);
  ZN_CALL(p, setColor, &c);
  ZN_CALL(p, fillRect, &lower);
  znFont *f = ZN_CALL(w, getFont);
  ZN_CALL(p, setFont, f);
  if (f) {
    ZN_CALL(p, setColor, ZN_CALL(ZN_CALL(w, getPalette), getColor, znPaletteColor_WidgetText));
    // Centres the text on the middle of the 20 pixel bar: a font height of 14 gives y = 10 - 7 =
    // 3.
    ZN_CALL(p, drawText, o->title, 24, 10 - ZN_CALL(f, getHeight) / 2, 0);
  }
  if (_gminileftimg) ZN_CALL(p, drawImageAt, _gminileftimg, 4, 5);
}

// Light falls from the top left; sunken swaps the two colours. The first two lines stop one pixel
// short, leaving the last column and row to the second pair.
static void drawBevel(znPainter *p, const znRect &r, const znIntColor &base, bool sunken) {
  const znIntColor light = znIntColor_lighter(&base, 60), dark = znIntColor_darker(&base, 20);
  ZN_CALL(p, setColor, sunken ? &dark : &light);
  ZN_CALL(p, drawLine, r.x, r.y, r.x + r.w - 2, r.y);
  ZN_CALL(p, drawLine, r.x, r.y, r.x, r.y + r.h - 2);
  ZN_CALL(p, setColor, sunken ? &light : &dark);
  ZN_CALL(p, drawLine, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
  ZN_CALL(p, drawLine, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
}

static void znWindow_drawTitleButton(znWindow *o, znPainter *p, const znIntColor &c,
                                     int32_t button, int32_t zone, znImage *image) {
  const bool hover = o->hitzone == zone, sunken = hover && o->pressed;
  const znRect at = znWindow_getButtonRect(o, button);
  const znIntColor base = hover ? znIntColor_lighter(&c, 20) : c;
  const znRect face{1, 0, 15, 16}, all{0, 0, 16, 16};
  // Drawing from here on counts from the button's corner, hence the rects at 0. The matching
  // popClipRect must follow, or later painting stays confined to the button.
  ZN_CALL(p, pushClipRect, &at);
  ZN_CALL(p, setColor, &base);
  ZN_CALL(p, fillRect, &face);
  drawBevel(p, all, base, sunken);
  // Centres the image in the 16 pixel button: a width of 10 gives x = 3.
  if (image)
    ZN_CALL(p, drawImageAt, image, (16 - ZN_CALL(image, getWidth)) / 2,
            (16 - ZN_CALL(image, getHeight)) / 2);
  ZN_CALL(p, popClipRect);
}

static void znWindow_drawTitleButtons(znWindow *o, znPainter *p, const znIntColor &c) {
  znWindow_drawTitleButton(o, p, c, 1, ZN_WINDOW_HIT_CLOSE, _gcloseimg);
  znWindow_drawTitleButton(o, p, c, 2, ZN_WINDOW_HIT_MAXIMIZE, _gmaxrestimg);
}

static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znWindow *>(w);
  ZN_SUPER(znWidget, paint, w, p);
  if (!hasFlag(o, ZN_WINDOW_TITLEBAR) || !ZN_CALL(w, getPalette)) return;
  const znIntColor c = titleColor(o);
  znWindow_drawTitleBar(o, p, c);
  znWindow_drawTitleButtons(o, p, c);
}

// Three outlines below the title, then the zone under the pointer.
static void paintBorder(znWidget *w, znPainter *p) {
  auto *o = static_cast<znWindow *>(w);
  if (!hasFlag(o, ZN_WINDOW_FRAME) || !ZN_CALL(w, getPalette)) return;
  const znIntColor c = titleColor(o);
  const int32_t width = w->rect.w, height = w->rect.h;
  ZN_CALL(p, setColor, &c);
  // At 120 by 120 the outlines are {0, 20, 120, 100}, {1, 21, 118, 98} and {2, 22, 116, 96}, so
  // they end just above the content, which starts at y = 23.
  for (int32_t i = 0; i < 3; i++) {
    const znRect r{i, 20 + i, width - 2 * i, height - 20 - 2 * i};
    ZN_CALL(p, drawRect, &r);
  }
  const int32_t z = o->hitzone;
  // Title buttons show hover in their own drawing and a maximised window cannot be resized, so
  // only edges and corners light up.
  if (z == 0 || z == ZN_WINDOW_HIT_CLOSE || z == ZN_WINDOW_HIT_MAXIMIZE || z == ZN_WINDOW_HIT_ICON ||
      hasFlag(o, ZN_WINDOW_MAXIMIZED))
    return;
  const znRect zone = znWindow_getHitRect(o, z);
  // At a width or height of 6 or less, an edge strip has no area left.
  if (zone.w <= 0 || zone.h <= 0) return;
  const znIntColor light = znIntColor_lighter(&c, 80);
  ZN_CALL(p, setColor, &light);
  ZN_CALL(p, fillRect, &zone);
}

// Slots not set here keep what the table already holds.
static void install(znWindow_VT *vt, znWindow_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
  vt->processWidgetEvent = processWidgetEvent;
  vt->setTitle = setTitle;
  vt->getTitle = getTitle;
  vt->maximizeRestore = maximizeRestore;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
