/*
 * Lays out, paints and operates a strip of menu titles. znMenuBar_calcSize rebuilds the items map
 * of title rects; painting, pointer lookup and menu placement read that map, so a layout has to
 * run before they find a title. setParent hooks the bar to its parent's resize signal and to the
 * GUI manager's events, then runs a layout. Mouse moves set highlighted, a left press opens that
 * title's menu, and open makes later moves switch menus until globalEventDispatch closes the menu
 * and clears both fields.
 */
#include "zngui/znmenubar.h"

#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znguiapplication.h"
#include "zngui/znlayout.h"
#include "zngui/znmainwindow.h"
#include "zngui/znmenu.h"
#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znMenuBar)

static znMainWindow *mainWindow() {
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow);
}

// Null for an action added since the last layout. The rect lives in the map, so the pointer must
// not be kept across znMenuBar_calcSize, which empties it.
static const znRect *titleRect(znMenuBar *o, znAction *a) {
  return static_cast<const znRect *>(ZN_CALL(static_cast<znMap *>(o->items), findValue, a));
}

template <class Fn>
static void forEachAction(znWidget *o, Fn fn) {
  for (znListItem *it = o->actions->head; it; it = it->next) fn(static_cast<znAction *>(it->data));
}

// ---- Life cycle

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znMenuBar *>(b);
  o->items = znMenuBarItemMap_ctor(nullptr, 1);
  o->highlighted = nullptr;
  o->open = 0;
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znMenuBar *>(b)->items);
  ZN_SUPER(znWidget, destroy, b);
}

// ---- Titles

static znAction *addMenu(znMenuBar *o, znMenu *menu) {
  // This is the menu's own action, so a later setMenuName changes the title's text, while its rect
  // stays as measured until the next layout.
  znAction *a = ZN_CALL(menu, getMenuAction);
  ZN_ASSERT(a, "znMenuBar::addMenu - Menu action is null");
  ZN_CALL(static_cast<znWidget *>(o), addAction, a);
  return a;
}

static znAction *addSeparator(znMenuBar *o) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(a, setSeparator, 1);
  ZN_CALL(static_cast<znWidget *>(o), addAction, a);
  return a;
}

// The text 16 wider and 12 higher than the font sets it; a missing font
// measures 0.
static znSize znMenuBar_calcActionSize(znFont *f, znAction *a) {
  // An action without text still takes 16 of width; a text 40 wide in a font 14 high gives 56 by
  // 26.
  const int32_t tw = f && a->text ? ZN_CALL(f, calcTextWidth, a->text) : 0;
  return znSize{tw + 16, (f ? ZN_CALL(f, getHeight) : 0) + 12};
}

// Titles left to right, wrapping at the parent's content width; the first
// row starts at 0, every further row at the content rect's x.
static znSize znMenuBar_calcSize(znMenuBar *o) {
  znWidget *w = o;
  znFont *f = ZN_CALL(w, getFont);
  znWidget *parent = zn::parentWidget(w);
  const znRect area = ZN_CALL(parent ? parent : w, getContentRect);
  int32_t x = 0, y = 0, rowh = 0, height = 0, previous = 0;
  ZN_CALL(static_cast<znMap *>(o->items), empty);
  forEachAction(w, [&](znAction *a) {
    const znSize s = znMenuBar_calcActionSize(f, a);
    int32_t right = x + s.w;
    height = s.h > height ? s.h : height;
    // The rowh test keeps the first title in place however wide it is. With an area 100 wide at x
    // 0 and three titles of 60 by 26, each later title wraps: y goes 0, 26, 52 and height 26, 52,
    // 78.
    if (area.x + area.w < right && rowh > 0) {
      x = area.x;
      y += rowh;
      height += previous;
      right = x + s.w;
      rowh = 0;
    }
    const znRect r{x, y, s.w, s.h};
    ZN_CALL(static_cast<znMap *>(o->items), pushBack, a, const_cast<znRect *>(&r));
    x = right;
    rowh = s.h > rowh ? s.h : rowh;
    previous = s.h;
  });
  return znSize{area.w, height};
}

static znSize getPreferredSize(znWidget *w) {
  return znMenuBar_calcSize(static_cast<znMenuBar *>(w));
}

// The parent's layout keeps the bar's height free at its top.
static void growTopMargin(znRoot *parent, int32_t by) {
  // A negative amount gives space back. A parent that is no widget or has no layout is left as it
  // is.
  auto *p = zn::as<znWidget>(parent);
  znLayout *l = p ? ZN_CALL(p, getLayout) : nullptr;
  if (!l) return;
  znMargins m = ZN_CALL(l, getContentMargin);
  m.top += by;
  ZN_CALL(l, setContentMargin, &m);
}

// Lays the bar out across the parent and reserves its height.
static void znMenuBar_updateContent(znMenuBar *o) {
  znWidget *w = o;
  znWidget *parent = zn::parentWidget(w);
  if (!parent) return;
  const znRect area = ZN_CALL(parent, getContentRect);
  const znSize s = znMenuBar_calcSize(o);
  const znRect r{0, 0, area.w, s.h};
  ZN_CALL(w, setRect, &r);
  growTopMargin(parent, s.h);
}

static void parentSizeEvent(znMenuBar *o, znEvent *) { znMenuBar_updateContent(o); }

// ---- Attaching

// Removes the receiver's slots with that function from the sender's signal,
// and the signal itself when no slot is left.
static void disconnect(znObject *sender, const char *signal, znObject *receiver, znSlotFunc fn) {
  if (!sender || !sender->signalmap) return;
  auto *signals = static_cast<znMap *>(sender->signalmap);
  zn::Local<znString> name;
  ZN_CALL(name.get(), set, signal);
  auto *s = static_cast<znSignal *>(ZN_CALL(signals, findValue, name.get()));
  if (!s) return;
  auto *slots = static_cast<znMap *>(s->slotmap);
  znSlotMap *mine = znSlotMap_ctor(nullptr, 1);
  const int32_t n = ZN_CALL(slots, findAll, receiver, mine);
  // pop goes by receiver and cannot tell functions apart, so all n slots come off and those with
  // another function are added again: of three slots with one matching, two return.
  for (int32_t i = 0; i < n; i++) ZN_CALL(slots, pop, receiver);
  zn::avl::forEachAscending(static_cast<znMap *>(mine)->map, [&](znAvlTreeItem *it) {
    auto *slot = static_cast<znSlot *>(static_cast<znMapItem *>(it)->value);
    if (slot->function != fn)
      zn::vt(sender)->addSlot(sender->__class__, s, receiver, ZN_CALL(slot->name, get), slot->function);
  });
  zn::unRef(mine);
  if (ZN_CALL(static_cast<znContainer *>(slots), getSize) == 0) ZN_CALL(signals, pop, name.get());
}

static void globalEventDispatch(znMenuBar *o, znEvent *event);

template <class F>
static znSlotFunc slotFunc(F f) {
  // disconnect compares this address with the one stored in each slot, so both must have the same
  // type.
  return reinterpret_cast<znSlotFunc>(f);
}

// Follows the new parent's size and the GUI manager's events; the old
// parent gets its margin back and calls the bar no more.
static int setParent(znRoot *r, znRoot *parent) {
  auto *o = static_cast<znMenuBar *>(r);
  // Taken before the base call replaces the parent; if that call fails, the bar's connections and
  // the margins stay as they were.
  znRoot *old = r->parent;
  znMainWindow *mw = mainWindow();
  znGuiManager *gm = mw ? mw->guiManager : nullptr;
  if (!ZN_SUPER(znWidget, setParent, r, parent)) return 0;
  if (old && old != parent) {
    disconnect(old, "resize", o, slotFunc(&parentSizeEvent));
    disconnect(gm, "dispatchEvent", o, slotFunc(&globalEventDispatch));
    growTopMargin(old, -o->rect.h);
  }
  if (parent) {
    zn::connect(parent, "resize", o, "parentSizeEvent", &parentSizeEvent, 1);
    if (gm) zn::connect(gm, "dispatchEvent", o, "globalEventDispatch", &globalEventDispatch, 1);
    znMenuBar_updateContent(o);
  }
  return 1;
}

// ---- Menus

static znMenu *menuOf(znAction *a) { return a ? ZN_CALL(a, getMenu) : nullptr; }

// The highlighted title's menu, below the whole bar at the title's left edge.
static void znMenuBar_showCurrentActionMenu(znMenuBar *o) {
  // Nothing happens without a highlighted title or for a title without a menu, and open keeps its
  // value.
  znMenu *menu = menuOf(o->highlighted);
  if (!menu) return;
  znWidget *w = o;
  const znPoint a = ZN_CALL(w, getAbsolutePos);
  const znRect *r = titleRect(o, o->highlighted);
  ZN_ASSERT(r, "znMenuBar::processMouseEvent - Hilited item found but internal data is null");
  o->open = 1;
  // A bar at (10, 20) and 26 high with a title at x 56 opens its menu at (66, 46).
  ZN_CALL(menu, popupAt, a.x + r->x, a.y + w->rect.h);
}

static znAction *znMenuBar_findHilitedItem(znMenuBar *o, int32_t x, int32_t y) {
  // The map is walked in key order, not left to right; titles do not overlap, so at most one
  // matches. Separators have rects and can be found too.
  znAction *found = nullptr;
  zn::avl::forEachAscending(static_cast<znMap *>(o->items)->map, [&](znAvlTreeItem *it) {
    auto *item = static_cast<znMapItem *>(it);
    if (!found && znRect_pointInRect(static_cast<const znRect *>(item->value), x, y))
      found = static_cast<znAction *>(item->data);
  });
  return found;
}

static void moved(znMenuBar *o, znMouseEvent *e) {
  znAction *t = znMenuBar_findHilitedItem(o, e->x, e->y);
  // Staying on one title must not reopen its menu on every move, and a spot without a title keeps
  // the last highlight.
  if (!t || t == o->highlighted) return;
  // Only a target without a menu needs this close, since popupAt closes the open menu itself. open
  // stays as it is, so moving on to a title with a menu opens that one.
  if (!menuOf(t)) {
    if (znMenu *m = menuOf(o->highlighted)) ZN_CALL(m, close);
  }
  o->highlighted = t;
  if (o->open == 1) znMenuBar_showCurrentActionMenu(o);
}

// A press acts on the title under the pointer as the last move saw it.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znMenuBar *>(w);
  switch (e->type) {
    case ZN_EVENT_MOUSE_PRESSED:
      ZN_CALL(e, consume);
      if (e->buttons == ZN_BUTTON_LEFT) znMenuBar_showCurrentActionMenu(o);
      break;
    case ZN_EVENT_MOUSE_RELEASED: ZN_CALL(e, consume); break;
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(e, consume);
      moved(o, e);
      break;
    case ZN_EVENT_MOUSE_ENTERED:
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(e, consume);
      // While a menu is open the highlight has to survive the pointer leaving, because
      // globalEventDispatch finds the menu to close through it.
      if (o->open == 0) o->highlighted = nullptr;
      break;
    default: break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

static int processKeyEvent(znWidget *w, znKeyEvent *e) { return ZN_SUPER(znWidget, processKeyEvent, w, e); }

// Presses, releases, clicks and focus changes from elsewhere close the open
// menu; a highlighted title without a menu stays highlighted.
static void globalEventDispatch(znMenuBar *o, znEvent *event) {
  if (!o->visible || !event->source || event->source == static_cast<znBaseClass *>(o)) return;
  const int32_t t = event->type;
  // The range test keeps the shift defined. The mask has bits 5, 6, 7, 13 and 14, so type 6 (0x40)
  // passes and type 8 (0x100) returns; the menu's own mask lacks bit 6.
  if (t < 0 || t > 14 || !((1 << t) & 0x60e0)) return;
  if (znMenu *m = menuOf(o->highlighted)) {
    ZN_CALL(m, close);
    o->open = 0;
    o->highlighted = nullptr;
  }
}

// ---- Painting

static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znMenuBar *>(w);
  znPalette *pal = ZN_CALL(w, getPalette);
  if (!pal) return;
  znFont *f = ZN_CALL(p, getFont);
  const znRect all{0, 0, w->rect.w, w->rect.h};
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_Face));
  ZN_CALL(p, fillRect, &all);
  forEachAction(w, [&](znAction *a) {
    const znRect *found = titleRect(o, a);
    if (!found) return;
    const znRect r = *found;
    znIntColor text = *ZN_CALL(pal, getColor, znPaletteColor_WidgetText);
    if (a == o->highlighted) {
      const znRect h{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
      const znIntColor *sel = ZN_CALL(pal, getColor, znPaletteColor_Selection);
      const znIntColor fill = znIntColor_lighter(sel, 40), edge = znIntColor_darker(sel, 80);
      ZN_CALL(p, setColor, &fill);
      ZN_CALL(p, fillRect, &h);
      ZN_CALL(p, setColor, &edge);
      ZN_CALL(p, drawRect, &h);
      text = *ZN_CALL(pal, getColor, znPaletteColor_SelectionText);
    }
    if (!f || !a->text) return;
    ZN_CALL(p, pushClipRect, &r);
    ZN_CALL(p, setColor, &text);
    // Halves the padding that znMenuBar_calcActionSize added: for a title of 56 by 26 this is 28 -
    // 20 = 8 and 13 - 7 = 6, counted from the clip's corner.
    ZN_CALL(p, drawText, a->text, r.w / 2 - (r.w - 16) / 2, r.h / 2 - (r.h - 12) / 2, 0);
    ZN_CALL(p, popClipRect);
  });
}

static void install(znMenuBar_VT *vt, znMenuBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setParent = setParent;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->processMouseEvent = processMouseEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->addMenu = addMenu;
  vt->addSeparator = addSeparator;
  vt->parentSizeEvent = parentSizeEvent;
  vt->globalEventDispatch = globalEventDispatch;
}
