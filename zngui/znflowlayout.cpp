#include "zngui/znflowlayout.h"

#include "zngui/znelementlist.h"

ZN_DEFINE_CLASS(znFlowLayout)

using List = zn::elements::Level<znFlowLayout, &znFlowLayout::elements>;

// Per axis the largest minimum size, then the margin added once.
static znSize getMinimumSize(znLayoutElement *b) {
  auto *o = static_cast<znFlowLayout *>(b);
  znSize m{0, 0};
  zn::elements::each<znLayoutElement>(o->elements, [&](znLayoutElement *e) {
    znSize s = ZN_CALL(e, getMinimumSize);
    if (s.w > m.w) m.w = s.w;
    if (s.h > m.h) m.h = s.h;
  });
  return znSize{m.w + o->margin, m.h + o->margin};
}

static znSize getPreferredSize(znLayoutElement *o) { return ZN_CALL(o, getMinimumSize); }
static znSize getMaximumSize(znLayoutElement *) { return znSize{0, 0}; }
static znRect getRect(znLayoutElement *) { return znRect{0, 0, 0, 0}; }

// Rows left to right; a row ends when the next element's right edge would
// pass the rect's right edge, unless the row is still of height 0.
static void setRect(znLayoutElement *b, const znRect *rect) {
  auto *o = static_cast<znFlowLayout *>(b);
  int32_t s = o->spacing;
  int32_t x = rect->x, y = rect->y, h = 0;
  zn::elements::each<znLayoutElement>(o->elements, [&](znLayoutElement *e) {
    znSize p = ZN_CALL(e, getPreferredSize);
    int32_t next = x + p.w + s;
    if (next - s > rect->x + rect->w && h > 0) {
      x = rect->x;
      y = y + h + s;
      next = x + p.w + s;
      h = 0;
    }
    znRect r{x, y, p.w, p.h};
    ZN_CALL(e, setRect, &r);
    x = next;
    if (p.h > h) h = p.h;
  });
}

static void install(znFlowLayout_VT *vt, znFlowLayout_CT *) {
  List::install(vt);
  vt->getMinimumSize = getMinimumSize;
  vt->getPreferredSize = getPreferredSize;
  vt->getMaximumSize = getMaximumSize;
  vt->setRect = setRect;
  vt->getRect = getRect;
}
