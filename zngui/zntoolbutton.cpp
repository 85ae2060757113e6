/*
 * Draws an image centred in a button of fixed preferred size, over a filled and outlined
 * background while the button has the mouse focus.
 */
#include "zngui/zntoolbutton.h"

#include "zngui/zncontrolpaint.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znToolButton)

using namespace zn::ctl;

// No text and no bevel; the image moves one pixel right and down while down.
static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseButton, paint, w, p);
  auto *o = static_cast<znToolButton *>(w);
  const int32_t width = w->rect.w, height = w->rect.h;
  const Look look(w);
  if (!look) return;
  if (ZN_CALL(w, haveMouseFocus)) {
    color(p, look.role(znPaletteColor_Selection));
    fillRect(p, 0, 0, width, height);
    color(p, look.lighter(znPaletteColor_Selection, 50));
    drawRect(p, 0, 0, width, height);
  }
  if (!o->image) return;
  const int d = down(o);
  // Each half is rounded down on its own: a 16-wide image in a 21-wide button starts at 10 - 8 =
  // 2, and a 32-wide one at 10 - 16 = -6, since the button does not grow.
  ZN_CALL(p, drawImageAt, o->image, width / 2 - ZN_CALL(o->image, getWidth) / 2 + d,
          height / 2 - ZN_CALL(o->image, getHeight) / 2 + d);
}

static znSize getPreferredSize(znWidget *) { return znSize{21, 21}; }

static void install(znToolButton_VT *vt, znToolButton_CT *) {
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = preferredSize;
}
