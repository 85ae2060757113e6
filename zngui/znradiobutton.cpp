/*
 * Makes the base button checkable and auto-exclusive at creation, then paints its state as a box,
 * an inner mark and a label. The checked and pressed states are read from the base button; no
 * state is kept here.
 */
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

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseButton, paint, w, p);
  auto *o = static_cast<znRadioButton *>(w);
  const Look look(w);
  if (!look) return;
  const int32_t y0 = boxTop(w), hovered = ZN_CALL(w, haveMouseFocus);
  // A press brightens the box only under the pointer: 10 at rest, 40 hovered, 80 hovered and
  // pressed.
  const int a = hovered ? (ZN_CALL(o, isPressed) ? 80 : 40) : 10;
  color(p, look.lighter(znPaletteColor_Face, a));
  fillRect(p, 0, y0, 16, 16);
  if (ZN_CALL(o, isChecked)) {
    color(p, look.role(znPaletteColor_Selection));
    // An 8-pixel mark inset by 4 sits centred in the 16-pixel box.
    fillRect(p, 4, y0 + 4, 8, 8);
  }
  color(p, look.role(znPaletteColor_WidgetText));
  ZN_CALL(p, drawText, o->text, 20, w->rect.h / 2 - fontHeight(ZN_CALL(w, getFont)) / 2, 0);
  if (hovered) {
    // Drawn after the fill, which would otherwise cover the outline.
    color(p, look.role(znPaletteColor_Selection));
    drawRect(p, 0, y0, 16, 16);
  }
}

static znSize getPreferredSize(znWidget *w) {
  return boxAndText(w, static_cast<znRadioButton *>(w)->text);
}

static void install(znRadioButton_VT *vt, znRadioButton_CT *) {
  vt->create = create;
  vt->paint = paint;
  vt->paintBorder = sunkenBox;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = preferredSize;
}
