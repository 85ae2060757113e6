/*
 * Stacks rows held in a pointer list, then paints, hit-tests and selects them under a scroll
 * offset. Signals drive most of it: a view port size change runs the layout pass and passes the
 * content size on, a scroll stores the offsets, and the view port's painted signal draws the
 * visible rows. Rows keep unscrolled rects, and shifted adds the offsets for painting and
 * hit-testing. Both depend on the rects of the latest layout pass, so a change to the rows takes
 * proper effect only after the next one.
 */
#include "zngui/znlistwidget.h"

#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znListWidget)

template <class Fn>
static void forEachElement(znListWidget *o, Fn fn) {
  // The next item is read after fn returns, so fn may release the row but must not remove the
  // current item from the list.
  for (znListItem *it = static_cast<znList *>(o->elements)->head; it; it = it->next)
    fn(static_cast<znListWidgetElement *>(it->data));
}

static int32_t absolute(int32_t v) { return v < 0 ? -v : v; }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseScrollable, create, b)) return 0;
  auto *o = static_cast<znListWidget *>(b);
  // The slot functions come from the object's table, so a replacement installed by a subclass is
  // what gets connected. The last number in each call matches the arguments the slot takes after
  // the object: none for updateViewPort, two for the others.
  znListWidget_VT *vt = zn::vt(o);
  o->elements = znPtrList_ctor(nullptr, 1);
  zn::connect(o, "viewPortSizeChanged", o, "updateViewPort", vt->updateViewPort, 0);
  zn::connect(o, "scrollView", o, "scrollView", vt->scrollView, 2);
  zn::connect(o->viewport, "painted", o, "paintViewPort", vt->paintViewPort, 2);
  o->scrollx = 0;
  o->scrolly = 0;
  o->rowheight = 1;
  ZN_CALL(static_cast<znWidget *>(o), setFocusable, 1);
  return 1;
}

// Each row released once; a row that survives (someone else holds it) no
// longer names the list once the list is gone.
static void releaseElements(znListWidget *o, bool forget) {
  forEachElement(o, [&](znListWidgetElement *e) {
    // Must come before unRef, which may free the row. A row that has since been added to another
    // list names that one and is left alone.
    if (forget && e->listwidget == o) e->listwidget = nullptr;
    zn::unRef(e);
  });
  // The released rows may be gone by now, so their pointers have to leave the list before anything
  // walks it again.
  ZN_CALL(static_cast<znList *>(o->elements), empty);
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znListWidget *>(b);
  if (o->elements) releaseElements(o, true);
  zn::releaseField(o->elements);
  ZN_SUPER(znBaseScrollable, destroy, b);
}

static void clear(znListWidget *o) { releaseElements(o, false); }

static void addElement(znListWidget *o, znListWidgetElement *e) {
  e->listwidget = o;
  ZN_CALL(static_cast<znList *>(o->elements), pushBack, e);
}

static void insertElement(znListWidget *o, int32_t index, znListWidgetElement *e) {
  znList *l = o->elements;
  // An empty list has no item to insert in front of, so even index 0 has to go through addElement.
  if (l->count == 0) {
    ZN_CALL(o, addElement, e);
    return;
  }
  // With 3 rows, indexes 0 to 2 are accepted. Index 3 is refused, since appending is left to
  // addElement, and the caller then still owns its reference.
  if (index < 0 || index >= l->count) return;
  e->listwidget = o;
  ZN_CALL(l, insertPrev, ZN_CALL(l, getItemAt, index), e);
}

// Rows one below the other, each at least as wide and as tall as the rows
// above it; the widest width and the sum of the heights.
static znSize znListWidget_recomputeViewSize(znListWidget *o) {
  // Restarting from 1 lets the row height shrink when tall rows are gone, and keeps the bar's line
  // step above zero for an empty list.
  o->rowheight = 1;
  int32_t y = 0, widest = 0, tallest = 0;
  forEachElement(o, [&](znListWidgetElement *e) {
    const znSize p = ZN_CALL(e, getPreferredSize);
    // Preferred sizes 30 by 10, 60 by 20 and 40 by 15 give rows of 30 by 10 at y = 0, 60 by 20 at
    // y = 10 and 60 by 20 at y = 30, and a total of 60 by 50.
    e->rect = znRect{0, y, p.w > widest ? p.w : widest, p.h > tallest ? p.h : tallest};
    widest = e->rect.w;
    tallest = e->rect.h;
    if (e->rect.h > o->rowheight) o->rowheight = e->rect.h;
    y += e->rect.h;
  });
  return znSize{widest, y};
}

static znSize getPreferredSize(znWidget *w) {
  // Asking for the size has side effects: it lays the rows out again and rewrites rowheight.
  return znListWidget_recomputeViewSize(static_cast<znListWidget *>(w));
}

static void updateViewPort(znListWidget *o) {
  // Computing the content size also sets rowheight, so this has to run before the line step is
  // handed to the bar.
  znBaseScrollable_setContentSize(o, znListWidget_recomputeViewSize(o));
  ZN_CALL(o->vbar, setLineStep, o->rowheight);
}

static void scrollView(znListWidget *o, int32_t x, int32_t y) {
  o->scrollx = x;
  o->scrolly = y;
}

static znRect shifted(znListWidget *o, const znListWidgetElement *e, int32_t width) {
  // The offsets are added, so with scrolly = -20 a row laid out at y = 30 appears at y = 10.
  return znRect{e->rect.x + o->scrollx, e->rect.y + o->scrolly, width, e->rect.h};
}

// Rows whose scrolled rect meets the view port's content rect.
static void znListWidget_getVisibleElements(znListWidget *o, const znRect &view, znPtrList *out) {
  forEachElement(o, [&](znListWidgetElement *e) {
    // A copy, so that the row's laid-out rect stays intact whatever the intersection writes.
    znRect r = shifted(o, e, e->rect.w);
    if (znRect_intersect(&r, &view)) ZN_CALL(static_cast<znList *>(out), pushBack, e);
  });
}

// The background in the list's palette; each row clipped to the view
// port's width plus the horizontal offset.
static void paintViewPort(znListWidget *o, znWidget *viewport, znPainter *p) {
  const znRect c = ZN_CALL(viewport, getContentRect);
  // Without a palette only the background is skipped; the rows are still painted.
  if (znPalette *palette = ZN_CALL(static_cast<znWidget *>(o), getPalette)) {
    ZN_CALL(p, setColor, ZN_CALL(palette, getColor, znPaletteColor_Base));
    ZN_CALL(p, fillRect, &c);
  }
  znPtrList *visible = znPtrList_ctor(nullptr, 1);
  znListWidget_getVisibleElements(o, c, visible);
  for (znListItem *it = static_cast<znList *>(visible)->head; it; it = it->next) {
    auto *e = static_cast<znListWidgetElement *>(it->data);
    // For a view 100 wide and scrollx = -30, the clip starts at -30 and is 130 wide, so it ends
    // exactly at the right edge, 100. Without the added offset it would stop at 70.
    const znRect clip = shifted(o, e, c.w + absolute(o->scrollx));
    ZN_CALL(p, pushClipRect, &clip);
    ZN_CALL(e, paint, p);
    ZN_CALL(p, popClipRect);
  }
  // The rows were pushed without taking references, so only the temporary list is released.
  zn::unRef(visible);
}

static void getSelectedElements(znListWidget *o, znPtrList *out) {
  // The caller receives plain pointers without references; they stay good only as long as
  // something else holds the rows.
  ZN_CALL(static_cast<znList *>(out), empty);
  forEachElement(o, [&](znListWidgetElement *e) {
    if (ZN_CALL(e, isSelected)) ZN_CALL(static_cast<znList *>(out), pushBack, e);
  });
}

// Rows are hit across the list's content width plus the horizontal offset.
static znListWidgetElement *getElementAt(znListWidget *o, int32_t x, int32_t y) {
  // The row's own width is not used, so a click to the right of a narrow row still finds it.
  const int32_t width =
      ZN_CALL(static_cast<znWidget *>(o), getContentRect).w + absolute(o->scrollx);
  znListWidgetElement *found = nullptr;
  for (znListItem *it = static_cast<znList *>(o->elements)->head; it && !found; it = it->next) {
    auto *e = static_cast<znListWidgetElement *>(it->data);
    const znRect hit = shifted(o, e, width);
    if (znRect_pointInRect(&hit, x, y)) found = e;
  }
  return found;
}

static void clearSelection(znListWidget *o) {
  forEachElement(o, [](znListWidgetElement *e) { ZN_CALL(e, setSelected, 0); });
}

static int32_t getIndexFromElement(znListWidget *o, znListWidgetElement *e) {
  int32_t i = 0;
  // Compares pointers from the head on, so the cost grows with the row's position.
  for (znListItem *it = static_cast<znList *>(o->elements)->head; it; it = it->next, i++)
    if (it->data == e) return i;
  return -1;
}

static znListWidgetElement *getElementFromIndex(znListWidget *o, int32_t index) {
  return static_cast<znListWidgetElement *>(
      ZN_CALL(static_cast<znList *>(o->elements), getAt, index));
}

// A left press (the left button alone) on a row selects it alone; any press
// takes the focus.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znListWidget *>(w);
  if (e->type == ZN_EVENT_MOUSE_PRESSED) {
    ZN_CALL(static_cast<znEvent *>(e), consume);
    ZN_CALL(w, requestFocus);
    if (e->buttons == ZN_BUTTON_LEFT) {
      // A press that hits no row, such as one below the last, keeps the current selection.
      if (znListWidgetElement *row = ZN_CALL(o, getElementAt, e->x, e->y)) {
        // Clearing has to come first, or it would deselect the row just chosen. The signal goes
        // out after both steps, so a slot that calls getSelectedElements finds the new row; it is
        // emitted even if that row was already selected.
        ZN_CALL(o, clearSelection);
        ZN_CALL(row, setSelected, 1);
        ZN_EMIT(o, znListWidget, selectionChanged);
      }
    }
  }
  return ZN_SUPER(znBaseScrollable, processMouseEvent, w, e);
}

static void install(znListWidget_VT *vt, znListWidget_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getPreferredSize = getPreferredSize;
  vt->processMouseEvent = processMouseEvent;
  vt->paintViewPort = paintViewPort;
  vt->addElement = addElement;
  vt->insertElement = insertElement;
  vt->updateViewPort = updateViewPort;
  vt->scrollView = scrollView;
  vt->getSelectedElements = getSelectedElements;
  vt->getElementAt = getElementAt;
  vt->clearSelection = clearSelection;
  vt->getIndexFromElement = getIndexFromElement;
  vt->getElementFromIndex = getElementFromIndex;
  vt->clear = clear;
}
