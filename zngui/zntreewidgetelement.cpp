/*
 * Holds one node of the tree and draws its row from the level, flags and rowrect kept in it.
 * getPreferredSize measures the row, the tree widget's layout pass then fills rowrect, and
 * getSubRect and paint work from its height, so a row needs a layout pass before it is painted or
 * hit. getSubRect alone decides where the expander and the label lie: painting uses the same rects
 * that the tree widget tests presses against.
 */
#include "zngui/zntreewidgetelement.h"

#include <algorithm>

#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"
#include "zngui/znguiapplication.h"
#include "zngui/znpalette.h"
#include "zngui/zntreewidget.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znTreeWidgetElement)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseElement, create, b)) return 0;
  auto *o = static_cast<znTreeWidgetElement *>(b);
  o->children = znPtrList_ctor(nullptr, 1);
  o->tree = nullptr;
  o->parent = nullptr;
  o->expanded = 1;
  o->level = 0;
  o->rowrect = znRect{0, 0, 0, 0};
  o->selected = 0;
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znTreeWidgetElement *>(b)->children);
  ZN_SUPER(znBaseElement, destroy, b);
}

static void addChild(znTreeWidgetElement *o, znTreeWidgetElement *child) {
  ZN_CALL(child, setParent, o);
  child->tree = o->tree;
  child->level = o->level + 1;
  ZN_CALL(static_cast<znList *>(o->children), pushBack, child);
}

static void setParent(znTreeWidgetElement *o, znTreeWidgetElement *parent) { o->parent = parent; }
static void setSelected(znTreeWidgetElement *o, int flag) { o->selected = flag; }
static int isSelected(znTreeWidgetElement *o) { return o->selected; }
static void setExpanded(znTreeWidgetElement *o, int flag) { o->expanded = flag; }
static int isExpanded(znTreeWidgetElement *o) { return o->expanded; }

static znSize imageSize(znTreeWidgetElement *o) {
  znImage *im = ZN_CALL(o, getImage);
  if (!im) return znSize{0, 0};
  return znSize{ZN_CALL(im, getWidth), ZN_CALL(im, getHeight)};
}

static znSize getPreferredSize(znTreeWidgetElement *o) {
  znFont *f = ZN_CALL(o, getFont);
  const znSize im = imageSize(o);
  // A text 60 wide with a 16-wide image at level 2 gives 60 + 16 + 36 + 30 = 142. Of the 30, 10
  // lie before the image, 10 between image and text, and 10 are left after the text.
  return znSize{zn::ctl::textWidth(f, ZN_CALL(o, getText)) + im.w + ZN_TREE_INDENT * o->level + 30,
                std::max(zn::ctl::fontHeight(f), im.h) + 2};
}

static int getSubRect(znTreeWidgetElement *o, int32_t kind, znRect *rect) {
  *rect = znRect{0, 0, 0, 0};
  const int32_t h = o->rowrect.h, indent = ZN_TREE_INDENT * o->level;
  if (kind == ZN_TREE_EXPANDER) {
    // The box is centred on the parent's connector column: at level 1 it starts at 18 - 12 = 6 and
    // its middle is at 10, where paintConnectors draws column 0. Without children there is nothing
    // to expand and no box.
    if (!o->children->count) return 0;
    *rect = znRect{indent - 12, h / 2 - 4, 9, 9};
    return 1;
  }
  if (kind == ZN_TREE_LABEL) {
    // The area reaches the tree widget's right edge, so a press beside the text still selects the
    // row.
    const int32_t tw = o->tree ? ZN_CALL(static_cast<znWidget *>(o->tree), getWidth) : 0;
    *rect = znRect{indent + 10, 0, tw - (indent + 10), h};
    return 1;
  }
  return 0;
}

// One vertical line per ancestor column; the innermost ends halfway for the
// last child of a parent that has a parent, and turns toward the label.
static void paintConnectors(znTreeWidgetElement *o, znPainter *p, int32_t h) {
  if (!o->parent || o->level <= 0) return;
  const znList *siblings = o->parent->children;
  const bool last = siblings->tail && siblings->tail->data == o && o->parent->parent;
  // At level 3 the columns are at x 46, 28 and 10. The first is the innermost and alone gets the
  // branch, which runs to x 60.
  for (int32_t i = o->level - 1; i >= 0; i--) {
    const int32_t x = ZN_TREE_INDENT * i + 10;
    const bool inner = i == o->level - 1;
    ZN_CALL(p, drawLine, x, 0, x, inner && last ? h / 2 : h);
    if (inner) ZN_CALL(p, drawLine, x, h / 2, x + 14, h / 2);
  }
}

static void paintExpander(znTreeWidgetElement *o, znPainter *p, znPalette *pal) {
  znRect box;
  if (!ZN_CALL(o, getSubRect, ZN_TREE_EXPANDER, &box)) return;
  // The clip moves the origin to the box, so the drawing below counts from the box's corner.
  ZN_CALL(p, pushClipRect, &box);
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_Base));
  zn::ctl::fillRect(p, 0, 0, 9, 9);
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_BaseText));
  zn::ctl::drawRect(p, 0, 0, 9, 9);
  // A minus sign; the vertical stroke turns it into a plus while the element is collapsed.
  ZN_CALL(p, drawLine, 2, 4, 6, 4);
  if (!o->expanded) ZN_CALL(p, drawLine, 4, 2, 4, 6);
  ZN_CALL(p, popClipRect);
}

// The application's palette and font; the text in the painter's font, when
// it has one. Without any palette nothing is drawn.
static void paint(znTreeWidgetElement *o, znPainter *p) {
  ZN_ASSERT(o->tree, "znListWidgetElement::paint - Tree widget is null");
  znPalette *pal = zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette);
  if (!pal) return;
  znFont *font = zn::classCall<znGuiApplication>(&znGuiApplication_CT::getFont);
  znString *text = ZN_CALL(o, getText);
  znImage *im = ZN_CALL(o, getImage);
  const int32_t h = o->rowrect.h;
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_BaseText));
  paintConnectors(o, p, h);
  paintExpander(o, p, pal);
  znRect label;
  ZN_CALL(o, getSubRect, ZN_TREE_LABEL, &label);
  ZN_CALL(p, pushClipRect, &label);
  // Relative to the label, where the image starts at 0: a 16-wide image puts the text at 26.
  const int32_t tx = 10 + (im ? ZN_CALL(im, getWidth) : 0);
  const int32_t ty = h / 2 - zn::ctl::fontHeight(font) / 2;
  uint32_t ink = znPaletteColor_BaseText;
  if (o->selected) {
    ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_Selection));
    // The highlight covers the text alone, not the image or the rest of the row, and must be drawn
    // before the text.
    zn::ctl::fillRect(p, tx, 0, zn::ctl::textWidth(font, text), h);
    ink = znPaletteColor_SelectionText;
  }
  if (im) ZN_CALL(p, drawImageAt, im, 0, h / 2 - ZN_CALL(im, getHeight) / 2);
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, ink));
  if (ZN_CALL(p, getFont)) ZN_CALL(p, drawText, text, tx, ty, 0);
  ZN_CALL(p, popClipRect);
}

static void install(znTreeWidgetElement_VT *vt, znTreeWidgetElement_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->addChild = addChild;
  vt->setParent = setParent;
  vt->getPreferredSize = getPreferredSize;
  vt->paint = paint;
  vt->setSelected = setSelected;
  vt->isSelected = isSelected;
  vt->setExpanded = setExpanded;
  vt->isExpanded = isExpanded;
  vt->getSubRect = getSubRect;
}
