// Drawing steps shared by the decorators: shades of the application
// palette's Face colour, fills and the two-tone bevel. Internal to libzngui.
#pragma once

#include "zncolor/znintcolor.h"
#include "zngraphics/znpainter.h"
#include "zngui/znguiapplication.h"
#include "zngui/znpalette.h"

namespace zn::deco {

// The Face colour of the application palette; none without a palette.
inline const znIntColor *face() {
  znPalette *p = classCall<znGuiApplication>(&znGuiApplication_CT::getPalette);
  return p ? ZN_CALL(p, getColor, znPaletteColor_Face) : nullptr;
}

// Face lighter (amount > 0) or darker (amount < 0), as the painter's colour.
inline void shade(znPainter *p, const znIntColor *f, int lighter, int darker = 0) {
  znIntColor c = darker ? znIntColor_darker(f, darker) : znIntColor_lighter(f, lighter);
  ZN_CALL(p, setColor, &c);
}

inline void fill(znPainter *p, int x, int y, int w, int h) {
  znRect r{x, y, w, h};
  ZN_CALL(p, fillRect, &r);
}

// Light top-left and dark bottom-right edges, swapped while down.
inline void bevel(znPainter *p, const znIntColor *f, int w, int h, int down) {
  if (down) shade(p, f, 0, 20);
  else shade(p, f, 80);
  ZN_CALL(p, drawLine, 0, 0, w - 2, 0);
  ZN_CALL(p, drawLine, 0, 0, 0, h - 2);
  if (down) shade(p, f, 80);
  else shade(p, f, 0, 20);
  ZN_CALL(p, drawLine, w - 1, 0, w - 1, h - 1);
  ZN_CALL(p, drawLine, 0, h - 1, w - 1, h - 1);
}

// The scroll button's amount: pressing counts only while hovered.
inline int scrollAmount(int hover, int down) { return hover ? (down ? 80 : 40) : 10; }

// A scroll button's face and bevel, inside its pushed clip rectangle.
inline void scrollFace(znPainter *p, const znIntColor *f, const znRect *r, int hover, int down) {
  shade(p, f, scrollAmount(hover, down));
  fill(p, 0, 0, r->w, r->h);
}

}  // namespace zn::deco
