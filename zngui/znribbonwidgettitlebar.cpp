/*
 * Owns one string from creation to destruction and copies each new title into it. The preferred
 * size is worked out from that string and the widget's font on every call, so it follows a title
 * change without any cached size to refresh.
 */
#include "zngui/znribbonwidgettitlebar.h"

#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znRibbonWidgetTitleBar)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  static_cast<znRibbonWidgetTitleBar *>(b)->title = znString_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znRibbonWidgetTitleBar *>(b)->title);
  ZN_SUPER(znWidget, destroy, b);
}

static void setTitle(znRibbonWidgetTitleBar *o, znString *text) {
  // Assigning into the existing string keeps a pointer obtained earlier from getTitle current.
  if (text) ZN_CALL(o->title, assign, text);
}

static znString *getTitle(znRibbonWidgetTitleBar *o) { return o->title; }

// Without a font the title counts 0 wide and 0 high.
static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znRibbonWidgetTitleBar *>(w);
  znFont *font = ZN_CALL(w, getFont);
  // A title 60 wide in a font 14 high gives 84 x 18.
  return znSize{zn::ctl::textWidth(font, o->title) + 24, zn::ctl::fontHeight(font) + 4};
}


static void install(znRibbonWidgetTitleBar_VT *vt, znRibbonWidgetTitleBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = zn::ctl::preferredSize;
  vt->setTitle = setTitle;
  vt->getTitle = getTitle;
}
