/*
 * Turns mouse, focus and key events into a cursor index and a selection over one string, and
 * paints the result. getCursorPosAt converts a point to an index; znLineEdit_getCaretPos goes the
 * other way, measuring the text before the cursor. The pressing flag ties mouse and focus handling
 * together: it has to be set before requestFocus, because the focus-in handler reads it to decide
 * whether to select everything. Indexes count bytes of the string, one glyph per byte.
 */
#include "zngui/znlineedit.h"

#include <algorithm>
#include <string>

#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"

ZN_DEFINE_CLASS(znLineEdit)

static int32_t length(znLineEdit *o) { return (int32_t)ZN_CALL(o->text, length); }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znLineEdit *>(b);
  o->text = znString_ctor(nullptr, 1);
  o->cursorpos = 0;
  o->selstart = 0;
  o->selend = 0;
  o->pressing = 0;
  ZN_CALL(o, setFocusable, 1);
  ZN_CALL(o, setMinimumSize, znSize{80, 20});
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znLineEdit *>(b)->text);
  ZN_SUPER(znWidget, destroy, b);
}

static znString *getText(znLineEdit *o) { return o->text; }

static void setText(znLineEdit *o, znString *text) {
  ZN_CALL(o->text, set, ZN_CALL(text, get));
  ZN_CALL(o, invalidate);
}

static int32_t getCursorPos(znLineEdit *o) { return o->cursorpos; }

static void setCursorPos(znLineEdit *o, int32_t pos) {
  // The arrow keys rely on this limit: from 0 a step left asks for -1 and gets 0, and in a text of
  // 5 a step right from 5 asks for 6 and stays at 5.
  o->cursorpos = std::clamp(pos, 0, length(o));
  ZN_CALL(o, invalidate);
}

// Each character's box is its glyph width plus the glyph spacing; a point
// right of the whole text is the end.
static int32_t getCursorPosAt(znLineEdit *o, int32_t x, int32_t y) {
  const int32_t n = length(o);
  if (n == 0) return 0;
  znFont *f = ZN_CALL(o, getFont);
  const int32_t w = zn::ctl::textWidth(f, o->text), h = o->rect.h;
  const znRect right{w, 0, o->rect.w - w, h};
  if (znRect_pointInRect(&right, x, y)) return n;
  const char *s = ZN_CALL(o->text, get);
  const int32_t spacing = f ? ZN_CALL(f, getGlyphSpacing) : 0;
  // With glyph widths 6 and 8 and a spacing of 1, the boxes start at 0 and 7, so x = 9 gives index
  // 1. The result is the position before the character hit, whichever half of it the point is in.
  int32_t left = 0;
  for (int32_t i = 0; i < n; i++) {
    // char may be signed; the cast keeps codes from 128 up positive.
    const int32_t bw = f ? ZN_CALL(f, getGlyphWidth, (uint8_t)s[i]) + spacing : 0;
    const znRect box{left, 0, bw, h};
    if (znRect_pointInRect(&box, x, y)) return i;
    left += bw;
  }
  return 0;
}

// The caret's x in text coordinates; a cursor left beyond a shortened text
// is measured at the text's end.
static int32_t znLineEdit_getCaretPos(znLineEdit *o) {
  const int32_t n = length(o);
  if (n == 0) return 0;
  // A cursor at 8 over a text shortened to 3 characters is measured at 3; the stored cursor stays
  // 8 until it is next set.
  const int32_t k = std::clamp(o->cursorpos, 0, n);
  // The first k characters are measured as a string of their own, with the same helper that sizes
  // the highlight, so caret and highlight use one measure.
  zn::Local<znString> head;
  ZN_CALL(head.get(), set, std::string(ZN_CALL(o->text, get), (size_t)k).c_str());
  return zn::ctl::textWidth(ZN_CALL(o, getFont), head);
}

static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znLineEdit *>(w);
  znFont *f = ZN_CALL(w, getFont);
  // Two pixels on each side, the same inset that paint takes off the content rect.
  return znSize{zn::ctl::textWidth(f, o->text) + 4, zn::ctl::fontHeight(f) + 4};
}

static znSize getPreferredMinimumSize(znWidget *w) { return ZN_CALL(w, getPreferredSize); }

// The highlight covers the whole text whenever a selection exists. Without
// any palette nothing is drawn.
static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znLineEdit *>(w);
  const zn::ctl::Look look(w);
  if (!look) return;
  znString *text = ZN_CALL(o, getText);
  znFont *f = ZN_CALL(w, getFont);
  const znRect c = ZN_CALL(w, getContentRect);
  const int32_t fh = zn::ctl::fontHeight(f);
  zn::ctl::color(p, look.role(znPaletteColor_Base));
  ZN_CALL(p, fillRect, &c);
  const znRect inset{c.x + 2, c.y + 2, c.w - 4, c.h - 4};
  // The drawing up to popClipRect counts from the inset's corner, which is why the text starts at
  // x = 0. A return added in between would have to pop the clip first.
  ZN_CALL(p, pushClipRect, &inset);
  // With a content height of 20 and a font height of 12, the inset is 16 high and ty is 8 - 6 = 2.
  const int32_t ty = inset.h / 2 - fh / 2;
  // Highlight, text and caret are drawn in this order so that the highlight does not cover the
  // other two.
  if (o->selstart != o->selend) {
    zn::ctl::color(p, look.role(znPaletteColor_Selection));
    zn::ctl::fillRect(p, 0, ty, zn::ctl::textWidth(f, text), fh);
  }
  zn::ctl::color(p, look.role(znPaletteColor_BaseText));
  if (f) ZN_CALL(p, drawText, text, 0, ty, 0);
  if (ZN_CALL(w, haveInputFocus)) {
    const int32_t cx = znLineEdit_getCaretPos(o);
    ZN_CALL(p, drawLine, cx, ty, cx, ty + fh);
  }
  ZN_CALL(p, popClipRect);
}

// The dark lines run one pixel further than the light ones.
static void paintBorder(znWidget *w, znPainter *p) {
  const zn::ctl::Look look(w);
  if (!look) return;
  const int32_t width = w->rect.w, h = w->rect.h;
  zn::ctl::color(p, look.darker(znPaletteColor_Face, 20));
  ZN_CALL(p, drawLine, 0, 0, width, 0);
  ZN_CALL(p, drawLine, 0, 0, 0, h);
  zn::ctl::color(p, look.lighter(znPaletteColor_Face, 80));
  ZN_CALL(p, drawLine, width - 1, 0, width - 1, h - 1);
  ZN_CALL(p, drawLine, 0, h - 1, width - 1, h - 1);
}

// A press on the focused field places the cursor and the selection start;
// the focus-out and focus-in pairs that follow it (its own requestFocus and
// the focus manager's) keep them until the release.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znLineEdit *>(w);
  if (e->type == ZN_EVENT_MOUSE_PRESSED) {
    ZN_CALL(static_cast<znEvent *>(e), consume);
    // Read before requestFocus below. A press on an unfocused field leaves this 0, so the focus it
    // gains selects the whole text instead of placing the cursor.
    o->pressing = ZN_CALL(w, haveInputFocus);
    if (o->pressing) o->cursorpos = o->selstart = ZN_CALL(o, getCursorPosAt, e->x, e->y);
    ZN_CALL(w, requestFocus);
  } else if (e->type == ZN_EVENT_MOUSE_MOVED) {
    ZN_CALL(static_cast<znEvent *>(e), consume);
    // A drag moves the cursor and selend together and leaves selstart alone. Dragging backwards
    // makes selend smaller than selstart, so code using the pair must not assume an order; paint
    // tests only whether they differ.
    if (e->buttons & ZN_BUTTON_LEFT)
      o->cursorpos = o->selend = ZN_CALL(o, getCursorPosAt, e->x, e->y);
  } else if (e->type == ZN_EVENT_MOUSE_RELEASED || e->type == ZN_EVENT_MOUSE_LEFT) {
    // Leaving the field ends the press as well, so the flag does not depend on the release
    // arriving here.
    o->pressing = 0;
  }
  // The base class gets the event even when it was consumed above, and its result is what the
  // caller sees.
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

// Gaining the focus selects the whole text, except during a press.
static int processFocusEvent(znWidget *w, znFocusEvent *e) {
  auto *o = static_cast<znLineEdit *>(w);
  if (e->type == ZN_EVENT_FOCUS_IN) {
    ZN_CALL(static_cast<znEvent *>(e), consume);
    if (!o->pressing) {
      // The cursor stays where it was. For an empty text both ends become 0, which counts as no
      // selection.
      o->selstart = 0;
      o->selend = length(o);
    }
  }
  return ZN_SUPER(znWidget, processFocusEvent, w, e);
}

static int processKeyEvent(znWidget *w, znKeyEvent *e) {
  auto *o = static_cast<znLineEdit *>(w);
  if (e->type == ZN_EVENT_KEY_PRESS) {
    // Consumed for every key, including those that do not move the cursor.
    ZN_CALL(static_cast<znEvent *>(e), consume);
    if (e->key == ZN_LINEEDIT_KEY_LEFT) ZN_CALL(o, setCursorPos, o->cursorpos - 1);
    else if (e->key == ZN_LINEEDIT_KEY_RIGHT) ZN_CALL(o, setCursorPos, o->cursorpos + 1);
  }
  return ZN_SUPER(znWidget, processKeyEvent, w, e);
}

static void install(znLineEdit_VT *vt, znLineEdit_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
  vt->processFocusEvent = processFocusEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->getText = getText;
  vt->setText = setText;
  vt->getCursorPos = getCursorPos;
  vt->setCursorPos = setCursorPos;
  vt->getCursorPosAt = getCursorPosAt;
}
