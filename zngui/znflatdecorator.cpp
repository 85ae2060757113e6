/*
 * Draws panels, scroll buttons and spin buttons in shades of the colour that face() returns, and
 * leaves the other operations to znDecorator. Panels and scroll buttons draw nothing without that
 * colour, and they pair each pushed clip rect with a pop.
 */
#include "zngui/znflatdecorator.h"

#include "zngui/zndecoratorpaint.h"

ZN_DEFINE_CLASS(znFlatDecorator)

using namespace zn::deco;

// Panel shade by hover and down: an idle panel has the Face colour itself.
static int panelAmount(int hover, int down) {
  // Hover picks the row and down the column: either one alone gives 40, both give 80.
  static const int amount[2][2] = {{0, 40}, {40, 80}};
  return amount[hover ? 1 : 0][down ? 1 : 0];
}

static void drawButtonPanel(znDecorator *, znPainter *p, const znRect *r, int, int hover,
                            int down) {
  const znIntColor *f = face();
  if (!f) return;
  ZN_CALL(p, pushClipRect, r);
  shade(p, f, panelAmount(hover, down));
  fill(p, 1, 1, r->w - 2, r->h - 2);
  shade(p, f, 0, 50);
  znRect outline{0, 0, r->w, r->h};
  ZN_CALL(p, drawRect, &outline);
  ZN_CALL(p, popClipRect);
}

static void drawScrollButton(znDecorator *, znPainter *p, const znRect *r, int, int, int hover,
                             int down) {
  const znIntColor *f = face();
  if (!f) return;
  ZN_CALL(p, pushClipRect, r);
  scrollFace(p, f, r, hover, down);
  bevel(p, f, r->w, r->h, down);
  ZN_CALL(p, popClipRect);
}

static void drawSpinButton(znDecorator *o, znPainter *p, const znRect *r, int, int hover,
                           int down) {
  // Goes through o's table, so a subclass that replaces drawButtonPanel changes its spin buttons
  // too.
  ZN_CALL(o, drawButtonPanel, p, r, 0, hover, down);
}

static void install(znFlatDecorator_VT *vt, znFlatDecorator_CT *) {
  vt->drawButtonPanel = drawButtonPanel;
  vt->drawScrollButton = drawScrollButton;
  vt->drawSpinButton = drawSpinButton;
}
