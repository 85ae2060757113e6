/*
 * Paints the button in layers: the base button first, then the decorator's panel, then the image
 * and the text in the palette's colours. The pressed state is read once per paint and added to the
 * content's coordinates, so image and text shift together. The border shows the same state by
 * swapping its light and dark edges.
 */
#include "zngui/znpushbutton.h"

#include "zngui/zncontrolpaint.h"
#include "zngui/zndecorator.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znPushButton)

using namespace zn::ctl;

// The content moves one pixel right and down while down; a text without
// image is centred two pixels right of the middle.
static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseButton, paint, w, p);
  auto *o = static_cast<znPushButton *>(w);
  const int32_t width = w->rect.w, height = w->rect.h;
  const int d = down(o);
  const znRect all{0, 0, width, height};
  // Needs no palette, so it comes before the palette check: without a palette the panel is still
  // drawn, but no image or text.
  if (znDecorator *deco = ZN_CALL(w, getDecorator))
    ZN_CALL(deco, drawButtonPanel, p, &all, 0, ZN_CALL(w, haveMouseFocus), d);
  const Look look(w);
  if (!look) return;
  if (o->image)
    ZN_CALL(p, drawImageAt, o->image, d, height / 2 - ZN_CALL(o->image, getHeight) / 2 + d);
  color(p, look.role(znPaletteColor_FaceText));
  const int y = height / 2 - fontHeight(ZN_CALL(w, getFont)) / 2 + d;
  // With an image 16 wide the text starts at 18, or at 19 while down, leaving a gap of 2.
  if (o->image) ZN_CALL(p, drawText, o->text, d + ZN_CALL(o->image, getWidth) + 2, y, 0);
  else ZN_CALL(p, drawText, o->text, width / 2 + d + 2, y, 2);
}

// Raised, sunken while down.
static void paintBorder(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  const znIntColor light = look.lighter(znPaletteColor_Face, 80);
  const znIntColor dark = look.darker(znPaletteColor_Face, 20);
  const int d = down(static_cast<znPushButton *>(w));
  edges(p, 0, 0, w->rect.w, w->rect.h, d ? dark : light, d ? light : dark);
}

// Without any font the button prefers (0, 0), image or not.
static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znPushButton *>(w);
  znFont *font = ZN_CALL(w, getFont);
  if (!font) return znSize{0, 0};
  const int iw = o->image ? ZN_CALL(o->image, getWidth) : 0;
  const int ih = o->image ? ZN_CALL(o->image, getHeight) : 0;
  const int fh = fontHeight(font);
  // Text and image add up in width, while the taller one sets the height: text 40 wide, font 12
  // high and a 16 x 16 image give 64 x 24.
  return znSize{textWidth(font, o->text) + iw + 8, (fh > ih ? fh : ih) + 8};
}

static void install(znPushButton_VT *vt, znPushButton_CT *) {
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = preferredSize;
}
