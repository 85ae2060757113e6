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

}  // namespace zn::ctl
