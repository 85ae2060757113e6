/*
 * Measures a list row from its text and image and paints it, highlighted when selected.
 * getPreferredSize works the size out on each call unless setPreferredSize stored one; paint
 * centres the text on that size but fills a selection over the height of rect, which the list
 * writes. listwidget starts as null and must be set before the first paint.
 */
#include "zngui/znlistwidgetelement.h"

#include "zngui/zncontrolpaint.h"
#include "zngui/znguiapplication.h"
#include "zngui/znlistwidget.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znListWidgetElement)

using zn::ctl::fontHeight;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseElement, create, b)) return 0;
  auto *o = static_cast<znListWidgetElement *>(b);
  o->prefsize = znSize{0, 0};
  o->rect = znRect{0, 0, 0, 0};
  o->listwidget = nullptr;
  o->selected = 0;
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znBaseElement, destroy, b); }

static void setPreferredSize(znListWidgetElement *o, znSize size) { o->prefsize = size; }

// A missing font or text measures 0.
static int32_t textWidth(znFont *f, znString *text) {
  return text ? zn::ctl::textWidth(f, text) : 0;
}

static znSize getPreferredSize(znListWidgetElement *o) {
  // One non-zero side is enough to switch measuring off: (0, 30) comes back as it is, width 0
  // included.
  if (o->prefsize.w != 0 || o->prefsize.h != 0) return o->prefsize;
  znFont *f = ZN_CALL(static_cast<znBaseElement *>(o), getFont);
  znSize s{textWidth(f, o->text), fontHeight(f)};
  if (znImage *im = o->image) {
    s.w += ZN_CALL(im, getWidth);
    const int32_t ih = ZN_CALL(im, getHeight);
    s.h = ih > s.h ? ih : s.h;
  }
  // Added after the larger height is chosen: a text of 50 by 14 beside an image of 16 by 20 gives
  // 66 by 24.
  s.h += 4;
  return s;
}

// Metrics and colours are the application's; the text goes in the
// painter's font, centred on the element's own preferred height. A
// selected row is filled across the whole view port.
static void paint(znListWidgetElement *o, znPainter *p) {
  znPalette *palette = zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette);
  znFont *font = zn::classCall<znGuiApplication>(&znGuiApplication_CT::getFont);
  const znSize pref = ZN_CALL(o, getPreferredSize);
  int32_t x = 1;
  const int32_t y = pref.h / 2 - fontHeight(font) / 2;
  const int32_t sel = ZN_CALL(o, isSelected);
  ZN_ASSERT(o->listwidget, "znListWidgetElement::paint - List widget is null");
  if (!palette) return;
  if (o->image) x += ZN_CALL(o->image, getWidth);
  const znIntColor *text = ZN_CALL(palette, getColor, znPaletteColor_BaseText);
  if (sel) {
    znListWidget *list = o->listwidget;
    // The row's origin moves left as the list scrolls, so the fill needs that distance on top: a
    // view port 200 wide scrolled by 50 takes a fill of 250.
    const int32_t sx = list->scrollx < 0 ? -list->scrollx : list->scrollx;
    ZN_CALL(p, setColor, ZN_CALL(palette, getColor, znPaletteColor_Selection));
    zn::ctl::fillRect(p, 0, 0, ZN_CALL(list->viewport, getWidth) + sx, o->rect.h);
    text = ZN_CALL(palette, getColor, znPaletteColor_SelectionText);
  }
  if (o->image) ZN_CALL(p, drawImageAt, o->image, 0, 0);
  // Set after the selection fill, which leaves its own colour in the painter.
  ZN_CALL(p, setColor, text);
  if (font && o->text) ZN_CALL(p, drawText, o->text, x, y, 0);
}

static void setSelected(znListWidgetElement *o, int32_t flag) { o->selected = flag; }
static int32_t isSelected(znListWidgetElement *o) { return o->selected; }

static void install(znListWidgetElement_VT *vt, znListWidgetElement_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setPreferredSize = setPreferredSize;
  vt->getPreferredSize = getPreferredSize;
  vt->paint = paint;
  vt->setSelected = setSelected;
  vt->isSelected = isSelected;
}
