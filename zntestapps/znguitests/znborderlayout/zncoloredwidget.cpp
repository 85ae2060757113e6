/*
 * Fills a widget with one colour and writes its layoutPosition property over it in black. The
 * colour starts as set in create, setColor replaces it, and paint reads it at each drawing.
 */
#include "zncoloredwidget.h"

#include "zncore/znproperty.h"
#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"

ZN_DEFINE_CLASS(znColoredWidget)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znColoredWidget *>(b);
  o->color = znIntColor{255, 255, 0, 255};
  ZN_CALL(static_cast<znWidget *>(o), setMinimumSize, znSize{120, 40});
  return 1;
}

static void setColor(znColoredWidget *o, int32_t r, int32_t g, int32_t b, int32_t a) {
  o->color = znIntColor{r, g, b, a};
}

// The preferred size is the minimum one, so the widget asks for no extra room.
static znSize getPreferredSize(znWidget *w) { return ZN_CALL(w, getPreferredMinimumSize); }

static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znColoredWidget *>(w);
  // Starts at 0, 0 because painting uses the widget's own coordinates.
  znRect r{0, 0, w->rect.w, w->rect.h};
  ZN_CALL(p, setColor, &o->color);
  ZN_CALL(p, fillRect, &r);
  znString *text = nullptr;
  // Without the property only the background is drawn.
  if (!ZN_CALL(static_cast<znObject *>(w), getProperty, "layoutPosition", "znString", &text)) return;
  const znIntColor black{0, 0, 0, 255};
  ZN_CALL(p, setColor, &black);
  znFont *font = ZN_CALL(w, getFont);
  znRect content = ZN_CALL(w, getContentRect);
  int32_t x = content.w / 2;
  // Centres the line vertically: height 40 and a font of 16 give 20 - 8 = 12.
  int32_t y = content.h / 2 - (font ? ZN_CALL(font, getHeight) : 0) / 2;
  ZN_CALL(p, drawText, text, x, y, 2);
}

static void install(znColoredWidget_VT *vt, znColoredWidget_CT *) {
  vt->create = create;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->setColor = setColor;
}
