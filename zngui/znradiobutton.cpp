#include "zngui/znradiobutton.h"

#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znRadioButton)

using namespace zn::ctl;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseButton, create, b)) return 0;
  auto *o = static_cast<znRadioButton *>(b);
  ZN_CALL(o, setAutoExclusive, 1);
  ZN_CALL(o, setCheckable, 1);
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znBaseButton, destroy, b); }

static int32_t boxTop(znWidget *w) { return (w->rect.h - 16) / 2; }

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseButton, paint, w, p);
  auto *o = static_cast<znRadioButton *>(w);
  const Look look(w);
  if (!look) return;
  const int32_t y0 = boxTop(w), hovered = ZN_CALL(w, haveMouseFocus);
  const int a = hovered ? (ZN_CALL(o, isPressed) ? 80 : 40) : 10;
  color(p, look.lighter(znPaletteColor_Face, a));
  fillRect(p, 0, y0, 16, 16);
  if (ZN_CALL(o, isChecked)) {
    color(p, look.role(znPaletteColor_Selection));
    fillRect(p, 4, y0 + 4, 8, 8);
  }
  color(p, look.role(znPaletteColor_WidgetText));
  ZN_CALL(p, drawText, o->text, 20, w->rect.h / 2 - fontHeight(ZN_CALL(w, getFont)) / 2, 0);
  if (hovered) {
    color(p, look.role(znPaletteColor_Selection));
    drawRect(p, 0, y0, 16, 16);
  }
}

// Always sunken around the box.
static void paintBorder(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  edges(p, 0, boxTop(w), 16, 16, look.darker(znPaletteColor_Face, 20),
        look.lighter(znPaletteColor_Face, 80));
}

static znSize getPreferredSize(znWidget *w) {
  znFont *font = ZN_CALL(w, getFont);
  const int fh = fontHeight(font);
  return znSize{textWidth(font, static_cast<znRadioButton *>(w)->text) + 20, fh > 16 ? fh : 16};
}

static znSize getPreferredMinimumSize(znWidget *w) { return ZN_CALL(w, getPreferredSize); }

static void install(znRadioButton_VT *vt, znRadioButton_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
}
