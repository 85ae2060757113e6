// Steps shared by the buttons, the slider and the scroll bar: text measures
// without a font, palette roles and their shades, rectangles. Internal to
// libzngui.
#pragma once

#include "zncolor/znintcolor.h"
#include "zngraphics/znfont.h"
#include "zngraphics/znpainter.h"
#include "zngui/znbasebutton.h"
#include "zngui/znpalette.h"

namespace zn::ctl {

// A missing font measures 0 wide and 0 high.
inline int textWidth(znFont *f, znString *text) { return f ? ZN_CALL(f, calcTextWidth, text) : 0; }
inline int fontHeight(znFont *f) { return f ? ZN_CALL(f, getHeight) : 0; }

// The widget's palette colours; a widget without any palette paints nothing.
struct Look {
  znPalette *palette;
  explicit Look(znWidget *w) : palette(ZN_CALL(w, getPalette)) {}
  explicit operator bool() const { return palette != nullptr; }
  znIntColor role(uint32_t r) const { return *ZN_CALL(palette, getColor, r); }
  znIntColor lighter(uint32_t r, int amount) const {
    const znIntColor c = role(r);
    return znIntColor_lighter(&c, amount);
  }
  znIntColor darker(uint32_t r, int amount) const {
    const znIntColor c = role(r);
    return znIntColor_darker(&c, amount);
  }
};

// The preferred size as the smallest size a control shows itself in.
inline znSize preferredSize(znWidget *w) { return ZN_CALL(w, getPreferredSize); }

// The top of the 16 x 16 box of a check box or radio button.
inline int32_t boxTop(znWidget *w) { return (w->rect.h - 16) / 2; }

// A 16 x 16 box at the left, vertically centred, then the text: the check
// box's and the radio button's preferred size.
inline znSize boxAndText(znWidget *w, znString *text) {
  znFont *font = ZN_CALL(w, getFont);
  const int fh = fontHeight(font);
  return znSize{textWidth(font, text) + 20, fh > 16 ? fh : 16};
}

// A button is drawn down while pressed or checked.
inline int down(znBaseButton *o) { return ZN_CALL(o, isPressed) || ZN_CALL(o, isChecked) ? 1 : 0; }

inline void color(znPainter *p, const znIntColor &c) { ZN_CALL(p, setColor, &c); }

inline void fillRect(znPainter *p, int x, int y, int w, int h) {
  const znRect r{x, y, w, h};
  ZN_CALL(p, fillRect, &r);
}

inline void drawRect(znPainter *p, int x, int y, int w, int h) {
  const znRect r{x, y, w, h};
  ZN_CALL(p, drawRect, &r);
}

// Lines in the first colour on the top and left edges of a w x h box at
// (x, y), in the second on the right and bottom ones.
inline void edges(znPainter *p, int x, int y, int w, int h, const znIntColor &first,
                  const znIntColor &second) {
  color(p, first);
  ZN_CALL(p, drawLine, x, y, x + w - 2, y);
  ZN_CALL(p, drawLine, x, y, x, y + h - 2);
  color(p, second);
  ZN_CALL(p, drawLine, x + w - 1, y, x + w - 1, y + h - 1);
  ZN_CALL(p, drawLine, x, y + h - 1, x + w - 1, y + h - 1);
}

// The check box's and the radio button's bevel: sunken around the box.
inline void sunkenBox(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  edges(p, 0, boxTop(w), 16, 16, look.darker(znPaletteColor_Face, 20),
        look.lighter(znPaletteColor_Face, 80));
}

}  // namespace zn::ctl
