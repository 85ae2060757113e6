/*
 * Paints button parts from the palette's Face colour and four arrow images shared by the whole
 * class, loaded when the class starts and released when it goes. The panel and scroll button look
 * up the colour before pushing a clip, so returning early without a palette leaves the clip stack
 * balanced. The spin button reuses the panel and then adds its arrow under a clip of its own.
 */
#include "zngui/zndecorator.h"

#include "zngui/zndecoratorpaint.h"
#include "znimage/znimageloader.h"

ZN_DEFINE_CLASS(znDecorator)

static znImage *_garrowleft = nullptr;
static znImage *_garrowright = nullptr;
static znImage *_garrowup = nullptr;
static znImage *_garrowdown = nullptr;

using namespace zn::deco;

// Panel shade by hover and down.
static int panelAmount(int hover, int down) {
  // Hover or down alone gives 40, both together 80, and an idle panel 10.
  static const int amount[2][2] = {{10, 40}, {40, 80}};
  return amount[hover ? 1 : 0][down ? 1 : 0];
}

static void drawButtonPanel(znDecorator *, znPainter *p, const znRect *r, int vertical, int hover,
                            int down) {
  const znIntColor *f = face();
  if (!f) return;
  ZN_CALL(p, pushClipRect, r);
  const int a = panelAmount(hover, down), w = r->w, h = r->h;
  shade(p, f, a + 40);
  if (vertical) fill(p, 0, 0, w / 2, h);
  else fill(p, 0, 0, w, h / 2);
  shade(p, f, a);
  // Halves round down: a width of 21 fills columns 0 to 9 and 10 to 19, and the bevel's right edge
  // covers column 20. The bevel therefore has to come after both fills.
  if (vertical) fill(p, w / 2, 0, w / 2, h);
  else fill(p, 0, h / 2, w, h / 2);
  bevel(p, f, w, h, down);
  ZN_CALL(p, popClipRect);
}

static void drawScrollButton(znDecorator *, znPainter *p, const znRect *r, int forward,
                             int vertical, int hover, int down) {
  const znIntColor *f = face();
  if (!f) return;
  ZN_CALL(p, pushClipRect, r);
  scrollFace(p, f, r, hover, down);
  znImage *arrow = vertical ? (forward ? _garrowdown : _garrowup)
                            : (forward ? _garrowright : _garrowleft);
  if (arrow) {
    // A pressed arrow moves one pixel right and down: an 8-pixel image in a 16-pixel button starts
    // at 4, or at 5 while down.
    const int d = down ? 1 : 0;
    ZN_CALL(p, drawImageAt, arrow, r->w / 2 - ZN_CALL(arrow, getWidth) / 2 + d,
            r->h / 2 - ZN_CALL(arrow, getHeight) / 2 + d);
  }
  bevel(p, f, r->w, r->h, down);
  ZN_CALL(p, popClipRect);
}

static void drawSpinButton(znDecorator *o, znPainter *p, const znRect *r, int downArrow, int hover,
                           int down) {
  // Called through the method table, so a decorator that replaces the panel changes spin buttons
  // too.
  ZN_CALL(o, drawButtonPanel, p, r, 0, hover, down);
  znImage *arrow = downArrow ? _garrowdown : _garrowup;
  if (!arrow) return;
  ZN_CALL(p, pushClipRect, r);
  // The arrow sits 2 pixels from the right end, not in the centre, so it stays there on a wide
  // button: width 100 and an 8-pixel arrow give x = 90.
  ZN_CALL(p, drawImageAt, arrow, r->w - ZN_CALL(arrow, getWidth) - 2,
          r->h / 2 - ZN_CALL(arrow, getHeight) / 2);
  ZN_CALL(p, popClipRect);
}

static znImage *loadArrow(const char *path) {
  znImage *im = znImage_ctor(nullptr, 1);
  ZN_CALL(im, load, path);
  return im;
}

static void classInit(znClass *) {
  static const znClassListEntry imageClasses[] = {
      ZN_CLASS_ENTRY(znImage), ZN_CLASS_ENTRY(znImageLoader), ZN_CLASS_LIST_END};
  // Registration comes before the first loadArrow call, which creates a znImage.
  znOOP_registerClassList(imageClasses);
  _garrowleft = loadArrow("images/arrowleft.png");
  _garrowright = loadArrow("images/arrowright.png");
  _garrowup = loadArrow("images/arrowup.png");
  _garrowdown = loadArrow("images/arrowdown.png");
}

static void classDestroy(znBaseClass *) {
  zn::releaseField(_garrowleft);
  zn::releaseField(_garrowright);
  zn::releaseField(_garrowup);
  zn::releaseField(_garrowdown);
}

static void install(znDecorator_VT *vt, znDecorator_CT *ct) {
  vt->drawButtonPanel = drawButtonPanel;
  vt->drawScrollButton = drawScrollButton;
  vt->drawSpinButton = drawSpinButton;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
