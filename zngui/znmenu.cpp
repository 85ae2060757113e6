#include "zngui/znmenu.h"

#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znguiapplication.h"
#include "zngui/znmainwindow.h"
#include "zngui/znpalette.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znMenu)

// The open menu, not referenced; a destroyed menu stops being it.
static znMenu *__currmenu__ = nullptr;

static znMainWindow *mainWindow() {
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow);
}

// A missing font measures 0 and draws nothing.
static int32_t textWidth(znFont *f, znString *text) {
  return f && text ? ZN_CALL(f, calcTextWidth, text) : 0;
}
static int32_t fontHeight(znFont *f) { return f ? ZN_CALL(f, getHeight) : 0; }

template <class Fn>
static void forEachAction(znWidget *o, Fn fn) {
  for (znListItem *it = o->actions->head; it; it = it->next) fn(static_cast<znAction *>(it->data));
}

static const znRect *rowOf(znMenu *o, znAction *a) {
  return static_cast<const znRect *>(ZN_CALL(static_cast<znMap *>(o->items), findValue, a));
}

// ---- Life cycle

// The menu action's reference on the menu is the one extra reference a
// closed menu keeps; opening takes none. The menu holds its action with a
// reference of its own, so a menu bar that also holds it can let go first.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znMenu *>(b);
  o->items = znMenuItemMap_ctor(nullptr, 1);
  o->highlighted = nullptr;
  o->menuaction = znAction_ctor(nullptr, 1);
  zn::ref(o->menuaction);
  ZN_CALL(o->menuaction, setMenu, o);
  ZN_CALL(static_cast<znWidget *>(o), setVisible, 0);
  ZN_CALL(static_cast<znWidget *>(o), setFocusable, 1);
  return 1;
}

// The action may outlive the menu in a menu bar: it forgets the menu, whose
// reference is already spent.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znMenu *>(b);
  if (__currmenu__ == o) __currmenu__ = nullptr;
  zn::releaseField(o->items);
  if (o->menuaction) {
    if (o->menuaction->menu == o) o->menuaction->menu = nullptr;
    zn::releaseField(o->menuaction);
  }
  ZN_SUPER(znWidget, destroy, b);
}

// ---- Opening and closing

static void popup(znMenu *) {}

// The preferred size, stored without a size event, then moved back inside
// the main window (no lower limit).
static void znMenu_adjustBounds(znMenu *o, znWidget *mw) {
  znWidget *w = o;
  const znSize p = ZN_CALL(w, getPreferredSize);
  w->rect.w = p.w;
  w->rect.h = p.h;
  if (mw->rect.w < w->rect.x + w->rect.w) {
    znRect r = w->rect;
    r.x = mw->rect.w - r.w;
    ZN_CALL(w, setRect, &r);
  }
  if (mw->rect.h < w->rect.y + w->rect.h) {
    znRect r = w->rect;
    r.y = mw->rect.h - r.h;
    ZN_CALL(w, setRect, &r);
  }
}

static void globalEventDispatch(znMenu *o, znEvent *event);

static void popupAt(znMenu *o, int32_t x, int32_t y) {
  znMainWindow *mw = mainWindow();
  if (!mw) return;
  if (__currmenu__) ZN_CALL(__currmenu__, close);
  zn::connect(mw->guiManager, "dispatchEvent", o, "globalEventDispatch", &globalEventDispatch, 1);
  ZN_CALL(static_cast<znRoot *>(mw), addChild, o);
  znWidget *w = o;
  ZN_CALL(w, setPos, znPoint{x, y});
  znMenu_adjustBounds(o, mw);
  ZN_CALL(w, setVisible, 1);
  ZN_CALL(w, requestFocus);
  __currmenu__ = o;
}

// The state goes first: leaving the main window may release the menu's
// last reference.
static void close(znMenu *o) {
  ZN_CALL(static_cast<znWidget *>(o), setVisible, 0);
  o->highlighted = nullptr;
  __currmenu__ = nullptr;
  znMainWindow *mw = mainWindow();
  if (mw && o->parent == static_cast<znRoot *>(mw)) ZN_CALL(static_cast<znRoot *>(mw), deleteChild, o);
}

// Presses, clicks and focus changes from elsewhere close the menu.
static void globalEventDispatch(znMenu *o, znEvent *event) {
  if (!o->visible || !event->source || event->source == static_cast<znBaseClass *>(o)) return;
  const int32_t t = event->type;
  if (t >= 0 && t <= 14 && ((1 << t) & 0x60a0)) ZN_CALL(o, close);
}

// ---- Items

static void addItem(znMenu *o, znAction *action) { ZN_CALL(static_cast<znWidget *>(o), addAction, action); }

static znAction *addSeparator(znMenu *o) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(a, setSeparator, 1);
  ZN_CALL(static_cast<znWidget *>(o), addAction, a);
  return a;
}

static znAction *getMenuAction(znMenu *o) { return o->menuaction; }

static void setMenuName(znMenu *o, znString *name) {
  ZN_CALL(static_cast<znBaseElement *>(o->menuaction), setText, name);
}

// Rows top down: text rows at least 20 high and as wide as the widest text
// row so far, separators 5 high; separators do not widen the menu.
static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znMenu *>(w);
  znFont *f = ZN_CALL(w, getFont);
  int32_t width = 0, height = 0;
  ZN_CALL(static_cast<znMap *>(o->items), empty);
  forEachAction(w, [&](znAction *a) {
    znRect row;
    if (!ZN_CALL(a, isSeparator)) {
      const int32_t tw = textWidth(f, a->text) + 80, th = fontHeight(f);
      width = tw > width ? tw : width;
      znRect_set(&row, 0, height, width, th > 20 ? th : 20);
    } else {
      znRect_set(&row, 0, height, w->rect.w > width ? w->rect.w : width, 5);
    }
    ZN_CALL(static_cast<znMap *>(o->items), pushBack, a, &row);
    height += row.h;
  });
  return znSize{width, height};
}

// The row under (x, y), each row taken at the menu's full width; none over
// a separator.
static znAction *znMenu_findHilitedItem(znMenu *o, int32_t x, int32_t y) {
  znAction *found = nullptr;
  forEachAction(o, [&](znAction *a) {
    const znRect *r = rowOf(o, a);
    if (found || !r) return;
    const znRect full{r->x, r->y, o->rect.w, r->h};
    if (znRect_pointInRect(&full, x, y)) found = a;
  });
  return found && !ZN_CALL(found, isSeparator) ? found : nullptr;
}

// ---- Events

static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znMenu *>(w);
  switch (e->type) {
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(e, consume);
      o->highlighted = znMenu_findHilitedItem(o, e->x, e->y);
      break;
    case ZN_EVENT_MOUSE_ENTERED:
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(e, consume);
      o->highlighted = nullptr;
      break;
    case ZN_EVENT_MOUSE_PRESSED:
    case ZN_EVENT_MOUSE_RELEASED:
      ZN_CALL(e, consume);
      if (e->buttons == ZN_BUTTON_LEFT) {
        o->highlighted = znMenu_findHilitedItem(o, e->x, e->y);
        if (znAction *a = o->highlighted) {
          ZN_CALL(a, doAction);
          ZN_CALL(o, close);
        }
      }
      break;
    default: break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

static int processKeyEvent(znWidget *w, znKeyEvent *e) {
  if (e->type == ZN_EVENT_KEY_PRESS && e->key == 20) ZN_CALL(static_cast<znMenu *>(w), close);
  return ZN_SUPER(znWidget, processKeyEvent, w, e);
}

// The activation of a press stops here, short of the main window.
static int processWidgetEvent(znWidget *w, znEvent *e) {
  if (e->type == ZN_EVENT_ACTIVATE) ZN_CALL(e, consume);
  return ZN_SUPER(znWidget, processWidgetEvent, w, e);
}

// ---- Painting

static const znIntColor *role(znPalette *pal, uint32_t r) { return ZN_CALL(pal, getColor, r); }

static void paintRow(znMenu *o, znPainter *p, znPalette *pal, znFont *f, znAction *a,
                     const znRect &row) {
  znIntColor text = *role(pal, znPaletteColor_WidgetText);
  if (a == o->highlighted) {
    const znRect band{0, row.y, o->rect.w, row.h};
    const znIntColor fill = znIntColor_lighter(role(pal, znPaletteColor_Selection), 40);
    const znIntColor edge = znIntColor_darker(role(pal, znPaletteColor_Selection), 80);
    ZN_CALL(p, setColor, &fill);
    ZN_CALL(p, fillRect, &band);
    ZN_CALL(p, setColor, &edge);
    ZN_CALL(p, drawRect, &band);
    text = *role(pal, znPaletteColor_SelectionText);
  }
  if (znImage *im = a->image) {
    const znRect clip{1, row.y + 1, 19, 19};
    ZN_CALL(p, pushClipRect, &clip);
    ZN_CALL(p, drawImageAt, im, 0, (row.h - ZN_CALL(im, getHeight) - 2) / 2);
    ZN_CALL(p, popClipRect);
  }
  if (!f || !a->text) return;
  const znRect clip{row.x + 24, row.y, row.w, row.h};
  ZN_CALL(p, pushClipRect, &clip);
  ZN_CALL(p, setColor, &text);
  ZN_CALL(p, drawText, a->text, 0, (row.h - fontHeight(f)) / 2, 0);
  ZN_CALL(p, popClipRect);
}

static void paintSeparator(znPainter *p, znPalette *pal, const znRect &row) {
  const znRect clip{4, row.y + 1, row.w - 4, row.h - 2};
  ZN_CALL(p, pushClipRect, &clip);
  ZN_CALL(p, setColor, role(pal, znPaletteColor_WidgetText));
  ZN_CALL(p, drawLine, 0, clip.h / 2, clip.w, clip.h / 2);
  ZN_CALL(p, popClipRect);
}

// Actions added after the last layout have no row and are not painted.
static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znMenu *>(w);
  znFont *f = ZN_CALL(w, getFont);
  znPalette *pal = ZN_CALL(w, getPalette);
  ZN_SUPER(znWidget, paint, w, p);
  if (!pal) return;
  const znRect all{0, 0, w->rect.w, w->rect.h};
  ZN_CALL(p, setColor, role(pal, znPaletteColor_Face));
  ZN_CALL(p, fillRect, &all);
  forEachAction(w, [&](znAction *a) {
    const znRect *row = rowOf(o, a);
    if (!row) return;
    if (ZN_CALL(a, isSeparator)) paintSeparator(p, pal, *row);
    else paintRow(o, p, pal, f, a, *row);
  });
}

static void paintBorder(znWidget *w, znPainter *p) {
  znPalette *pal = ZN_CALL(w, getPalette);
  if (!pal) return;
  const int32_t width = w->rect.w, height = w->rect.h;
  const znIntColor c = znIntColor_darker(role(pal, znPaletteColor_Face), 50);
  ZN_CALL(p, setColor, &c);
  ZN_CALL(p, drawLine, 0, 0, width - 2, 0);
  ZN_CALL(p, drawLine, 0, 0, 0, height - 2);
  ZN_CALL(p, drawLine, width - 1, 0, width - 1, height - 2);
  ZN_CALL(p, drawLine, 0, height - 1, width - 1, height - 1);
}

static void install(znMenu_VT *vt, znMenu_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->processMouseEvent = processMouseEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->processWidgetEvent = processWidgetEvent;
  vt->popup = popup;
  vt->popupAt = popupAt;
  vt->addItem = addItem;
  vt->close = close;
  vt->globalEventDispatch = globalEventDispatch;
  vt->getMenuAction = getMenuAction;
  vt->setMenuName = setMenuName;
  vt->addSeparator = addSeparator;
}
