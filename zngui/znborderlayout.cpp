/*
 * Lays out elements around a centre in two passes over one list of entries. The add methods put
 * each element in a heap record with its position; setRect walks the records in insertion order,
 * giving top and bottom the full width, left and right the band between them, and the centre the
 * remainder. The list holds raw record pointers, so code that takes a record out must also free
 * it.
 */
#include "zngui/znborderlayout.h"

#include "zngui/znelementlist.h"
#include "zngui/znwidget.h"
#include "zngui/znwidgetelement.h"

ZN_DEFINE_CLASS(znBorderLayout)

using Entry = znBorderLayoutEntry;

enum { Left = 0, Top = 1, Bottom = 2, Right = 3, Centre = 4 };

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znLayout, create, b)) return 0;
  static_cast<znBorderLayout *>(b)->entries = znPtrList_ctor(nullptr, 1);
  return 1;
}

// Releases every element and frees its entry, then the list.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znBorderLayout *>(b);
  if (o->entries) {
    zn::elements::each<Entry>(o->entries, [](Entry *e) {
      zn::unRef(e->element);
      znm_free(e);
    });
    zn::unRef(o->entries);
    o->entries = nullptr;
  }
  ZN_SUPER(znLayout, destroy, b);
}

static void znBorderLayout_add(znBorderLayout *o, znLayoutElement *element, int32_t position) {
  auto *e = static_cast<Entry *>(znm_alloc((int32_t)sizeof(Entry)));
  ZN_ASSERT(e, "znBorderLayout::add - out of memory");
  e->element = element;
  e->position = position;
  ZN_CALL(o->entries, pushBack, e);
}

static void addElementAtPos(znBorderLayout *o, znLayoutElement *element, int32_t position) {
  znBorderLayout_add(o, element, position);
}

static void addWidgetAtPos(znBorderLayout *o, znWidget *widget, int32_t position) {
  znWidgetElement *element = znWidgetElement_ctor(nullptr, 1);
  element->widget = widget;
  // The new element's constructor reference passes to the entry. The widget is given the layout's
  // parent widget as parent; a null widget still yields an entry.
  if (widget) ZN_CALL(static_cast<znRoot *>(widget), setParent, o->parentwidget);
  znBorderLayout_add(o, element, position);
}

static void addElement(znLayout *o, znLayoutElement *element) {
  // Plain adds carry no position and go to the left edge, through the overridable addElementAtPos.
  ZN_CALL(static_cast<znBorderLayout *>(o), addElementAtPos, element, Left);
}

static znLayoutElement *getElementAt(znLayout *o, uint32_t index) {
  auto *e = static_cast<Entry *>(zn::elements::at(static_cast<znBorderLayout *>(o)->entries, index));
  return e ? e->element : nullptr;
}

static znLayoutElement *removeElementAt(znLayout *o, uint32_t index) {
  auto *e = static_cast<Entry *>(zn::elements::take(static_cast<znBorderLayout *>(o)->entries, index));
  if (!e) return nullptr;
  znLayoutElement *element = e->element;
  // The record is freed, but the element reference it held passes to the caller.
  znm_free(e);
  return element;
}

static uint32_t getCount(znLayout *o) {
  return (uint32_t)static_cast<znBorderLayout *>(o)->entries->count;
}

// Heights of the top, bottom and centre elements and widths of the left,
// right and centre elements, summed; no spacing.
static znSize znBorderLayout_calcSize(znBorderLayout *o, bool preferred) {
  znSize total{0, 0};
  zn::elements::each<Entry>(o->entries, [&](Entry *e) {
    // Top 50 by 20, left 30 by 80 and centre 100 by 60 give 130 by 80: the top's width and the
    // left's height do not count.
    znSize s = preferred ? ZN_CALL(e->element, getPreferredSize) : ZN_CALL(e->element, getMinimumSize);
    if (e->position == Top || e->position == Bottom || e->position == Centre) total.h += s.h;
    if (e->position == Left || e->position == Right || e->position == Centre) total.w += s.w;
  });
  return total;
}

static znSize getMinimumSize(znLayoutElement *o) {
  return znBorderLayout_calcSize(static_cast<znBorderLayout *>(o), false);
}
static znSize getPreferredSize(znLayoutElement *o) {
  return znBorderLayout_calcSize(static_cast<znBorderLayout *>(o), true);
}

static void place(znLayoutElement *e, znRect r) { ZN_CALL(e, setRect, &r); }

static void setRect(znLayoutElement *b, const znRect *rect) {
  auto *o = static_cast<znBorderLayout *>(b);
  int32_t s = o->spacing;
  // top is an absolute coordinate, while bottom, left and right are distances from their edges.
  // With a rect of 0, 0, 200, 100 and spacing 5, a top element 20 high moves top to 25 and a
  // bottom element 15 high makes bottom 20.
  int32_t top = rect->y, bottom = 0, left = 0, right = 0;
  Entry *centre = nullptr;
  zn::elements::each<Entry>(o->entries, [&](Entry *e) {
    znLayoutElement *el = e->element;
    if (e->position == Top) {
      znSize p = ZN_CALL(el, getPreferredSize);
      place(el, znRect{rect->x, top, rect->w, p.h});
      top += ZN_CALL(el, getRect).h + s;
    } else if (e->position == Bottom) {
      znSize p = ZN_CALL(el, getPreferredSize);
      znRect cur = ZN_CALL(el, getRect);
      // This first placement settles the size; the height the element really took is then read
      // back to compute its y, here 100 - 20 + 5 = 85. Adding the spacing back makes the outermost
      // element touch the edge.
      place(el, znRect{cur.x, cur.y, rect->w, p.h});
      znRect got = ZN_CALL(el, getRect);
      bottom += got.h + s;
      place(el, znRect{rect->x, rect->y + rect->h - bottom + s, got.w, got.h});
    } else if (e->position == Centre) {
      // With several centre entries the last one is placed.
      centre = e;
    }
  });
  // The sides need this height, so top and bottom are placed first: 100 - 25 - 20 = 55 in the
  // example.
  int32_t band = rect->y + rect->h - top - bottom;
  zn::elements::each<Entry>(o->entries, [&](Entry *e) {
    znLayoutElement *el = e->element;
    if (e->position == Left) {
      znSize p = ZN_CALL(el, getPreferredSize);
      place(el, znRect{rect->x + left, top, p.w, band});
      left += ZN_CALL(el, getRect).w + s;
    } else if (e->position == Right) {
      znSize p = ZN_CALL(el, getPreferredSize);
      znRect cur = ZN_CALL(el, getRect);
      place(el, znRect{cur.x, cur.y, p.w, band});
      znRect got = ZN_CALL(el, getRect);
      right += got.w + s;
      place(el, znRect{rect->x + rect->w - right + s, top, got.w, got.h});
    }
  });
  // A left element 30 wide and a right one 40 wide make left 35 and right 45, so the centre gets x
  // 35 and width 120, ending 5 short of the right element at 160.
  if (centre) place(centre->element, znRect{rect->x + left, top, rect->w - left - right, band});
}

static void install(znBorderLayout_VT *vt, znBorderLayout_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getMinimumSize = getMinimumSize;
  vt->getPreferredSize = getPreferredSize;
  vt->getMaximumSize = getPreferredSize;
  vt->setRect = setRect;
  vt->addElement = addElement;
  vt->getElementAt = getElementAt;
  vt->removeElementAt = removeElementAt;
  vt->getCount = getCount;
  vt->addWidgetAtPos = addWidgetAtPos;
  vt->addElementAtPos = addElementAtPos;
}
