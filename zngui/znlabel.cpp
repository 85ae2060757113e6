/*
 * Draws a text over an image inside a frame and works out how much room the two need. Setters only
 * store content; the ones for text and image also call invalidate, and paint later combines the
 * stored fields with the widget's font and palette. The text string lives as long as the label,
 * while the image is a counted reference that may be absent.
 */
#include "zngui/znlabel.h"

#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znpalette.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znLabel)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znFrame, create, b)) return 0;
  auto *o = static_cast<znLabel *>(b);
  o->text = znString_ctor(nullptr, 1);
  o->textalign = ZN_ALIGN_LEFT;
  o->image = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znLabel *>(b);
  zn::releaseField(o->image);
  zn::releaseField(o->text);
  ZN_SUPER(znFrame, destroy, b);
}

static void setImage(znLabel *o, znImage *image) {
  // If the same image is set again, releasing first could drop its last reference and leave the
  // field dangling.
  if (image) zn::ref(image);
  zn::releaseField(o->image);
  o->image = image;
  ZN_CALL(static_cast<znWidget *>(o), invalidate);
}

static znImage *getImage(znLabel *o) { return o->image; }

static void setText(znLabel *o, znString *text) {
  // The text must exist, since get is called on it unchecked; an empty string clears the label.
  ZN_CALL(o->text, set, ZN_CALL(text, get));
  ZN_CALL(static_cast<znWidget *>(o), invalidate);
}

static znString *getText(znLabel *o) { return o->text; }
static void setTextAlign(znLabel *o, int32_t align) { o->textalign = align; }
static int32_t getTextAlign(znLabel *o) { return o->textalign; }

// In the label's own coordinates, with the content rect's width and height:
// the image centred, the text centred vertically at the alignment's x.
static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znLabel *>(w);
  znPalette *palette = ZN_CALL(w, getPalette);
  znFont *font = ZN_CALL(w, getFont);
  const znRect c = ZN_CALL(w, getContentRect);
  // Each half is rounded down on its own: content height 25 and font height 12 give 12 - 6 = 6. A
  // font taller than the content gives a negative y, so the text sticks out at both ends.
  const int32_t y = font ? c.h / 2 - ZN_CALL(font, getHeight) / 2 : 0;
  const int32_t x = o->textalign == ZN_ALIGN_RIGHT    ? c.w
                    : o->textalign == ZN_ALIGN_CENTER ? c.w / 2
                                                      : 0;
  // The frame paints first, so image and text land on top of it.
  ZN_SUPER(znFrame, paint, w, p);
  if (o->image)
    ZN_CALL(p, drawImageAt, o->image, c.w / 2 - ZN_CALL(o->image, getWidth) / 2,
            c.h / 2 - ZN_CALL(o->image, getHeight) / 2);
  // The image needs neither font nor palette and is already drawn by now.
  if (!font || !palette) return;
  ZN_CALL(p, setColor, ZN_CALL(palette, getColor, znPaletteColor_WidgetText));
  ZN_CALL(p, drawText, o->text, x, y, o->textalign);
}

// The larger of the text's and the image's sizes on each axis; the text
// takes one pixel more on every side, and nothing without a font.
static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znLabel *>(w);
  znSize s{0, 0};
  if (znFont *font = ZN_CALL(w, getFont))
    s = znSize{ZN_CALL(font, calcTextWidth, o->text) + 2, ZN_CALL(font, getHeight) + 2};
  // A 40 by 12 text asks for 42 by 14; with a 16 by 16 image the result is 42 by 16.
  if (o->image) {
    const int32_t iw = ZN_CALL(o->image, getWidth), ih = ZN_CALL(o->image, getHeight);
    s = znSize{iw > s.w ? iw : s.w, ih > s.h ? ih : s.h};
  }
  return s;
}

// Called through the table, so a subclass that replaces getPreferredSize changes the minimum too.
static znSize getPreferredMinimumSize(znWidget *w) { return ZN_CALL(w, getPreferredSize); }

static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  return ZN_SUPER(znFrame, processMouseEvent, w, e);
}

static void install(znLabel_VT *vt, znLabel_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
  vt->setImage = setImage;
  vt->getImage = getImage;
  vt->setText = setText;
  vt->getText = getText;
  vt->setTextAlign = setTextAlign;
  vt->getTextAlign = getTextAlign;
}
