/*
 * Turns a tree of elements into a flat list of rows, rebuilt by rowsOf whenever it is needed, and
 * uses that list to lay out, paint, hit-test and select. A layout pass stores each row's
 * unscrolled rect in its element; painting and hit-testing add scrollx and scrolly to it, so
 * updateViewPort or getPreferredSize has to run after the tree changes and before either of them.
 * A press on an expander emits viewPortSizeChanged, which comes back to updateViewPort and lays
 * the rows out again.
 */
#include "zngui/zntreewidget.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znTreeWidget)

using Rows = std::vector<znTreeWidgetElement *>;

// The element, then its children's rows when it is expanded.
static void znTreeWidget_flatTree(znTreeWidgetElement *e, Rows &rows) {
  rows.push_back(e);
  // A collapsed element keeps its own row. With root R, a collapsed child A holding A1, and a
  // child B, the rows are R, A, B.
  if (!e->expanded) return;
  for (znListItem *it = e->children->head; it; it = it->next)
    znTreeWidget_flatTree(static_cast<znTreeWidgetElement *>(it->data), rows);
}

static Rows rowsOf(znTreeWidget *o) {
  Rows rows;
  if (o->root) znTreeWidget_flatTree(o->root, rows);
  return rows;
}

// Every element below the root belongs to this tree, one level below its
// parent.
static void znTreeWidget_reparent(znTreeWidget *o, znTreeWidgetElement *e) {
  e->tree = o;
  if (e->parent && e != o->root) e->level = e->parent->level + 1;
  for (znListItem *it = e->children->head; it; it = it->next)
    znTreeWidget_reparent(o, static_cast<znTreeWidgetElement *>(it->data));
}

// Row rects one below the other; widths and heights are running maxima.
// Returns the content size.
static znSize znTreeWidget_recomputeViewSize(znTreeWidget *o) {
  o->rowheight = 1;
  int32_t w = 0, h = 0, y = 0;
  for (znTreeWidgetElement *e : rowsOf(o)) {
    const znSize p = ZN_CALL(e, getPreferredSize);
    // Rows with preferred sizes 80 x 18, 120 x 24 and 100 x 18 get y 0, 18 and 42, widths 80, 120,
    // 120 and heights 18, 24, 24, so the content is 120 x 66.
    e->rowrect = znRect{0, y, std::max(p.w, w), std::max(p.h, h)};
    w = e->rowrect.w;
    h = e->rowrect.h;
    o->rowheight = std::max(o->rowheight, h);
    y += h;
  }
  return znSize{w, y};
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseScrollable, create, b)) return 0;
  auto *o = static_cast<znTreeWidget *>(b);
  o->root = nullptr;
  o->rowheight = 1;
  o->scrollx = 0;
  o->scrolly = 0;
  // The slots are taken from the object's table, so an override installed there is what gets
  // connected. In these calls the last number equals the arguments the slot takes after its
  // receiver.
  zn::connect(o, "viewPortSizeChanged", o, "updateViewPort", zn::vt(o)->updateViewPort, 0);
  zn::connect(o, "scrollView", o, "scrollView", zn::vt(o)->scrollView, 2);
  zn::connect(ZN_CALL(o, getViewPort), "painted", o, "paintViewPort", zn::vt(o)->paintViewPort, 2);
  ZN_CALL(o, setFocusable, 1);
  ZN_CALL(o, setMinimumSize, znSize{150, 0});
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znTreeWidget *>(b)->root);
  ZN_SUPER(znBaseScrollable, destroy, b);
}

static void setRoot(znTreeWidget *o, znTreeWidgetElement *root) {
  if (root == o->root) return;
  zn::releaseField(o->root);
  o->root = root;
  if (!root) return;
  // Set before the descent, because each child's level is its parent's plus one. Row rects are
  // left to the next layout pass.
  root->level = 0;
  znTreeWidget_reparent(o, root);
}

static znSize getPreferredSize(znWidget *w) {
  return znTreeWidget_recomputeViewSize(static_cast<znTreeWidget *>(w));
}

// Ranges from 0 to the content beyond the view port, never below 0; a
// value past its new end comes back to it.
static void updateViewPort(znTreeWidget *o) {
  // The layout pass in the argument also sets rowheight, which the line step below needs.
  znBaseScrollable_setContentSize(o, znTreeWidget_recomputeViewSize(o));
  ZN_CALL(o->vbar, setLineStep, o->rowheight);
}

static void scrollView(znTreeWidget *o, int32_t x, int32_t y) {
  o->scrollx = x;
  o->scrolly = y;
}

static znRect shifted(znTreeWidget *o, znTreeWidgetElement *e, int32_t width) {
  // Widened by the scroll distance so that the right edge stays put: with scrollx -30 and width
  // 200 the rect runs from -30 to 200.
  return znRect{e->rowrect.x + o->scrollx, e->rowrect.y + o->scrolly, width + std::abs(o->scrollx),
                e->rowrect.h};
}

// A row whose scrolled rect meets the view port's content rect.
static bool znTreeWidget_elementInRect(znTreeWidget *o, const znTreeWidgetElement *e,
                                       const znRect &view) {
  znRect r{e->rowrect.x + o->scrollx, e->rowrect.y + o->scrolly, e->rowrect.w, e->rowrect.h};
  return znRect_intersect(&r, &view) != 0;
}

static Rows znTreeWidget_getVisibleElements(znTreeWidget *o, const znRect &view) {
  Rows visible;
  for (znTreeWidgetElement *e : rowsOf(o))
    if (znTreeWidget_elementInRect(o, e, view)) visible.push_back(e);
  return visible;
}

static void paintViewPort(znTreeWidget *o, znWidget *viewport, znPainter *p) {
  const zn::ctl::Look look(o);
  if (!look) return;
  const znRect c = ZN_CALL(viewport, getContentRect);
  zn::ctl::color(p, look.role(znPaletteColor_Base));
  ZN_CALL(p, fillRect, &c);
  for (znTreeWidgetElement *e : znTreeWidget_getVisibleElements(o, c)) {
    const znRect clip = shifted(o, e, c.w);
    ZN_CALL(p, pushClipRect, &clip);
    ZN_CALL(e, paint, p);
    ZN_CALL(p, popClipRect);
  }
}

static znTreeWidgetElement *getElementAt(znTreeWidget *o, int32_t x, int32_t y) {
  const int32_t width = ZN_CALL(o, getContentRect).w;
  for (znTreeWidgetElement *e : rowsOf(o)) {
    const znRect hit = shifted(o, e, width);
    if (znRect_pointInRect(&hit, x, y)) return e;
  }
  return nullptr;
}

static void clearSelection(znTreeWidget *o) {
  for (znTreeWidgetElement *e : rowsOf(o)) ZN_CALL(e, setSelected, 0);
}

static void getSelectedElements(znTreeWidget *o, znPtrList *list) {
  for (znTreeWidgetElement *e : rowsOf(o))
    if (ZN_CALL(e, isSelected)) ZN_CALL(static_cast<znList *>(list), pushBack, e);
}

// Only presses count, and only the left button alone expands or selects;
// no event reaches the widget's own mouse handling.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znTreeWidget *>(w);
  znEvent *event = e;
  if (e->type != ZN_EVENT_MOUSE_PRESSED) return ZN_CALL(event, isConsumed);
  // A press of any button is consumed and asks for the focus, even below the last row.
  ZN_CALL(event, consume);
  ZN_CALL(w, requestFocus);
  if (e->buttons != ZN_BUTTON_LEFT) return 1;
  znTreeWidgetElement *el = ZN_CALL(o, getElementAt, e->x, e->y);
  if (!el) return 1;
  // Row coordinates, as getSubRect gives them: a press at y 50 on a row at 54 scrolled by -10 is
  // at 6.
  const int32_t lx = e->x - el->rowrect.x - o->scrollx, ly = e->y - el->rowrect.y - o->scrolly;
  znRect r;
  if (ZN_CALL(el, getSubRect, ZN_TREE_EXPANDER, &r) && znRect_pointInRect(&r, lx, ly)) {
    ZN_CALL(el, setExpanded, !el->expanded);
    ZN_EMIT(o, znBaseScrollable, viewPortSizeChanged);
  }
  // The expander box ends left of the indent and the label starts 10 past it, so one press does
  // not do both.
  if (ZN_CALL(el, getSubRect, ZN_TREE_LABEL, &r) && znRect_pointInRect(&r, lx, ly)) {
    // Must come first, since it clears this row's flag too. The signal follows even if the row was
    // already selected.
    ZN_CALL(o, clearSelection);
    ZN_CALL(el, setSelected, 1);
    ZN_EMIT(o, znTreeWidget, selectionChanged);
  }
  return 1;
}

static void install(znTreeWidget_VT *vt, znTreeWidget_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getPreferredSize = getPreferredSize;
  vt->processMouseEvent = processMouseEvent;
  vt->setRoot = setRoot;
  vt->updateViewPort = updateViewPort;
  vt->scrollView = scrollView;
  vt->paintViewPort = paintViewPort;
  vt->getElementAt = getElementAt;
  vt->clearSelection = clearSelection;
  vt->getSelectedElements = getSelectedElements;
}
