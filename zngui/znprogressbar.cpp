/*
 * Keeps a clamped integer value and turns it into a fraction of its range, from which both the
 * bar's width and the percentage text are worked out. The text is formatted on demand: painting
 * fetches it through getText, which runs updateText first. The preferred size measures the string
 * as it stands, without formatting it again.
 */
#include "zngui/znprogressbar.h"

#include <algorithm>

#include "zncore/znutility.h"
#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znProgressBar)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znProgressBar *>(b);
  o->minimum = 0;
  o->maximum = 100;
  o->value = 0;
  o->text = znString_ctor(nullptr, 1);
  o->textvisible = 1;
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znProgressBar *>(b)->text);
  ZN_SUPER(znWidget, destroy, b);
}

static void setMaximum(znProgressBar *o, int32_t v) { o->maximum = v; }
static int32_t getMaximum(znProgressBar *o) { return o->maximum; }
static void setMinimum(znProgressBar *o, int32_t v) { o->minimum = v; }
static int32_t getMinimum(znProgressBar *o) { return o->minimum; }
static int32_t getValue(znProgressBar *o) { return o->value; }

static void setValue(znProgressBar *o, int32_t v) {
  // The maximum is applied last and wins when the bounds are crossed: minimum 50, maximum 20 and v
  // = 30 give 50, then 20.
  o->value = std::min(std::max(o->minimum, v), o->maximum);
  // Sent after the store, so a receiver that calls getValue reads the clamped value. Setting the
  // same value again still emits.
  ZN_EMIT(o, znProgressBar, valueChanged, o->value);
}

static void setTextVisible(znProgressBar *o, int flag) { o->textvisible = flag; }
static int isTextVisible(znProgressBar *o) { return o->textvisible; }

// The part of the range below the value, in float; an empty range has none.
static float fraction(znProgressBar *o) {
  // Equal bounds would divide by zero below.
  if (o->maximum == o->minimum) return 0.0f;
  // Widened to 64 bits because the distance between two 32-bit bounds may not fit in 32 bits. With
  // 0 to 200 and value 50 the result is 0.25.
  return (float)((int64_t)o->value - o->minimum) / (float)((int64_t)o->maximum - o->minimum);
}

static void updateText(znProgressBar *o) {
  const float p = 100.0f * fraction(o);
  // The range setters do not clamp the value again, so the percentage can leave 0 to 100: value 80
  // after the maximum drops to 40 gives 200. It is capped before the cast because converting an
  // out-of-range float to an integer is undefined. The cast truncates: 2 of 3 shows 66.
  const int32_t percent = p >= 2147483648.0f ? INT32_MAX : p <= -2147483648.0f ? INT32_MIN : (int32_t)p;
  ZN_CALL(o->text, set, znCu_fmtMsg("%d", percent));
}

static znString *getText(znProgressBar *o) {
  ZN_CALL(o, updateText);
  return o->text;
}

// Without any palette only the widget's own paint runs.
static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znProgressBar *>(w);
  ZN_SUPER(znWidget, paint, w, p);
  const zn::ctl::Look look(w);
  if (!look) return;
  const int32_t width = w->rect.w, h = w->rect.h;
  const znRect c = ZN_CALL(w, getContentRect);
  zn::ctl::color(p, look.role(znPaletteColor_Face));
  ZN_CALL(p, fillRect, &c);
  if (o->value > 0 && o->maximum != o->minimum) {
    // A width of 200 at a fraction of 0.25 gives a bar of 50 pixels.
    const int32_t bar = znCu_round((float)width * fraction(o));
    zn::ctl::color(p, look.lighter(znPaletteColor_Selection, 40));
    zn::ctl::fillRect(p, 0, 0, bar, h / 2 - 1);
    zn::ctl::color(p, look.role(znPaletteColor_Selection));
    // The darker band starts where the lighter one stops. At height 21 the upper band has 9 rows
    // and the lower one 12, together the full height.
    zn::ctl::fillRect(p, 0, h / 2 - 1, bar, h / 2 + 2);
  }
  znFont *f = ZN_CALL(w, getFont);
  ZN_CALL(p, setFont, f);
  zn::ctl::color(p, look.role(znPaletteColor_WidgetText));
  ZN_CALL(p, drawText, ZN_CALL(o, getText), width / 2, h / 2 - zn::ctl::fontHeight(f) / 2, 2);
}

// Sunken edges; the paint walk does not call it.
static void paintBorder(znWidget *w, znPainter *p) {
  const zn::ctl::Look look(w);
  if (!look) return;
  zn::ctl::edges(p, 0, 0, w->rect.w, w->rect.h, look.darker(znPaletteColor_Face, 20),
                 look.lighter(znPaletteColor_Face, 80));
}

// From the text last formatted; a missing font measures 0.
static znSize getPreferredSize(znWidget *w) {
  znFont *f = ZN_CALL(w, getFont);
  const int32_t tw = zn::ctl::textWidth(f, static_cast<znProgressBar *>(w)->text);
  // The floors of 16 keep the bar visible when the font is missing or the text is empty.
  return znSize{std::max(tw, 16), std::max(zn::ctl::fontHeight(f), 16)};
}

static znSize getPreferredMinimumSize(znWidget *w) {
  // The width ignores the text, so a layout may make the bar narrower than its percentage.
  return znSize{5, std::max(zn::ctl::fontHeight(ZN_CALL(w, getFont)), 16)};
}

static void install(znProgressBar_VT *vt, znProgressBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->setMaximum = setMaximum;
  vt->getMaximum = getMaximum;
  vt->setMinimum = setMinimum;
  vt->getMinimum = getMinimum;
  vt->getValue = getValue;
  vt->setValue = setValue;
  vt->setTextVisible = setTextVisible;
  vt->isTextVisible = isTextVisible;
  vt->getText = getText;
  vt->updateText = updateText;
}
