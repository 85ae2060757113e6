/*
 * Draws a checkable button as a small box with text beside it, leaving the checked state and the
 * hover test to its base class. Painting and measuring share the same layout numbers, and one
 * check mark image serves all the check boxes.
 */
#include "zngui/zncheckbox.h"

#include "zngui/zncontrolpaint.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znCheckBox)

using namespace zn::ctl;

// The check mark, loaded from the working directory at the first paint of a
// checked box and kept until the class goes.
static znImage *_checkmark_ = nullptr;

static znImage *checkMark() {
  // The pointer alone decides, so the file is requested once and later paints reuse the image.
  if (!_checkmark_) {
    _checkmark_ = znImage_ctor(nullptr, 1);
    ZN_CALL(_checkmark_, load, "images/zncheck.png");
  }
  return _checkmark_;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseButton, create, b)) return 0;
  auto *o = static_cast<znCheckBox *>(b);
  ZN_CALL(o, setCheckable, 1);
  return 1;
}

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseButton, paint, w, p);
  auto *o = static_cast<znCheckBox *>(w);
  const Look look(w);
  if (!look) return;
  const int32_t checked = ZN_CALL(o, isChecked), h = w->rect.h;
  const int a = ZN_CALL(w, haveMouseFocus) ? (checked ? 80 : 40) : 0;
  // A height of 20 puts the box at y = 2. While this clip is pushed, drawing coordinates count
  // from the box's corner, and it must be popped before the text, which lies outside it.
  const znRect box{0, h / 2 - 8, 16, 16};
  ZN_CALL(p, pushClipRect, &box);
  color(p, look.lighter(checked ? znPaletteColor_Selection : znPaletteColor_Face, a));
  fillRect(p, 1, 1, 14, 14);
  if (checked) ZN_CALL(p, drawImageAt, checkMark(), 0, 0);
  color(p, look.darker(znPaletteColor_Face, 50));
  drawRect(p, 0, 0, 15, 15);
  ZN_CALL(p, popClipRect);
  znFont *font = ZN_CALL(w, getFont);
  if (!font) return;
  color(p, look.role(znPaletteColor_WidgetText));
  ZN_CALL(p, drawText, o->text, 20, h / 2 - fontHeight(font) / 2, 0);
}

static znSize getPreferredSize(znWidget *w) {
  // The width allows 20 pixels before the text, matching the x at which paint draws it.
  return boxAndText(w, static_cast<znCheckBox *>(w)->text);
}

static void classDestroy(znBaseClass *) { zn::releaseField(_checkmark_); }

static void install(znCheckBox_VT *vt, znCheckBox_CT *ct) {
  vt->create = create;
  vt->paint = paint;
  vt->paintBorder = sunkenBox;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = preferredSize;
  ct->classDestroy = classDestroy;
}
