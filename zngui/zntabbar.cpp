/*
 * Keeps tab items in a list, paints them and turns pointer positions into tab indexes.
 * getPreferredSize also lays the tabs out: it writes each item's rect, which paint and tabAt then
 * read, so it has to run after addTab or removeTab before the new row can be drawn and hit. A
 * press goes through tabAt to setCurrentTab, which stores the index and emits the signal.
 */
#include "zngui/zntabbar.h"

#include "zngui/zncontrolpaint.h"
#include "zngui/zntabbaritem.h"
#include "zngui/zntabbaritemlist.h"

ZN_DEFINE_CLASS(znTabBar)

using namespace zn::ctl;

template <class Fn>
static void eachTab(znTabBar *o, Fn fn) {
  // fn must not remove its tab, as the node's next is read after the call.
  int32_t i = 0;
  for (znListItem *it = o->tabs->head; it; it = it->next) fn(static_cast<znTabBarItem *>(it->data), i++);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znTabBar *>(b);
  o->tabs = znTabBarItemList_ctor(nullptr, 1);
  o->current = 0;
  o->hover = -1;
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znTabBar *>(b)->tabs);
  ZN_SUPER(znWidget, destroy, b);
}

// Each tab one and a half times (text + 8) wide and font height + 8 high,
// 1 pixel apart; the gaps are not counted. A missing font leaves the
// margins only.
static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znTabBar *>(w);
  znFont *font = ZN_CALL(w, getFont);
  int32_t x = 0;
  znSize total{0, 0};
  eachTab(o, [&](znTabBarItem *t, int32_t) {
    // Text 40 wide in a font 12 high gives 48 + 24 = 72 by 12 + 8 = 20, and the next tab starts at
    // x 73. A tab without text is 8 + 4 = 12 wide.
    int32_t tw = (t->text ? textWidth(font, t->text) : 0) + 8;
    tw = tw + tw / 2;
    const int32_t th = fontHeight(font) + 8;
    t->rect = znRect{x, 0, tw, th};
    x += tw + 1;
    total.w += tw;
    if (th > total.h) total.h = th;
  });
  return total;
}

// The current tab in Selection, the hover tab (unless current) lighter.
static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znWidget, paint, w, p);
  auto *o = static_cast<znTabBar *>(w);
  const Look look(w);
  if (!o->tabs->count || !look) return;
  znFont *font = ZN_CALL(w, getFont);
  const int32_t fh = fontHeight(font);
  const znIntColor light = look.lighter(znPaletteColor_Face, 40);
  eachTab(o, [&](znTabBarItem *t, int32_t i) {
    if (i == o->hover && o->hover != o->current) color(p, light);
    else color(p, look.role(i == o->current ? znPaletteColor_Selection : znPaletteColor_Face));
    ZN_CALL(p, fillRect, &t->rect);
    if (font && t->text) {
      color(p, look.role(znPaletteColor_WidgetText));
      // x is the tab's middle, and y leaves equal space above and below: (20 - 12) / 2 = 4.
      ZN_CALL(p, drawText, t->text, t->rect.x + t->rect.w / 2, (t->rect.h - fh) / 2, 2);
    }
    color(p, light);
    ZN_CALL(p, drawRect, &t->rect);
  });
}

// The first tab whose rectangle holds the point, -1 for none.
static int32_t tabAt(znTabBar *o, int32_t x, int32_t y) {
  int32_t hit = -1;
  eachTab(o, [&](znTabBarItem *t, int32_t i) {
    // eachTab does not stop early; hit < 0 keeps a later tab from replacing the first.
    if (hit < 0 && znRect_pointInRect(&t->rect, x, y)) hit = i;
  });
  return hit;
}

static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znTabBar *>(w);
  switch (e->type) {
    case ZN_EVENT_MOUSE_ENTERED:
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(e, consume);
      o->hover = tabAt(o, e->x, e->y);
      break;
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(e, consume);
      o->hover = -1;
      break;
    case ZN_EVENT_MOUSE_PRESSED: {
      const int32_t hit = tabAt(o, e->x, e->y);
      ZN_CALL(e, consume);
      // A press beside the tabs is consumed but changes nothing; one on the current tab emits
      // again.
      if (hit >= 0) ZN_CALL(o, setCurrentTab, hit);
      break;
    }
    default:
      break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

// The list keeps its own copy of the tab built here.
static int32_t addTab(znTabBar *o, znString *text, znImage *image) {
  zn::Local<znTabBarItem> tab;
  ZN_CALL(tab.get(), init, text, image);
  ZN_CALL(o->tabs, pushBack, tab.get());
  ZN_CALL(o, invalidate);
  return o->tabs->count - 1;
}

static int removeTab(znTabBar *o, int32_t index) {
  auto *tab = static_cast<znTabBarItem *>(ZN_CALL(o->tabs, getAt, index));
  // The list compares by id, which is unique, so this is the node of that very tab.
  znListItem *node = tab ? ZN_CALL(o->tabs, find, tab) : nullptr;
  if (!node) return 0;
  // Removing tab 3 makes 2 current, whichever was current before. Removing tab 0 leaves the index,
  // so with current 0 the following tab takes over.
  if (index > 0) o->current = index - 1;
  ZN_CALL(o->tabs, removeItem, node);
  ZN_CALL(o, invalidate);
  return 1;
}

static void setCurrentTab(znTabBar *o, int32_t index) {
  // Stored first, so a slot of the signal already finds the new index in current.
  o->current = index;
  ZN_EMIT(o, znTabBar, currentTabChanged, index);
}

static void install(znTabBar_VT *vt, znTabBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = zn::ctl::preferredSize;
  vt->getMaximumSize = preferredSize;
  vt->processMouseEvent = processMouseEvent;
  vt->addTab = addTab;
  vt->removeTab = removeTab;
  vt->setCurrentTab = setCurrentTab;
}
