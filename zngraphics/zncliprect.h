// A clip rectangle in absolute view coordinates with the drawing origin that
// goes with it.
#pragma once

#include "zngraphics/znrect.h"

struct znClipRect {
  int32_t x, y, w, h;
  int32_t ox, oy;
};

static_assert(sizeof(znClipRect) == 24);

extern "C" {
ZN_EXPORT void znClipRect_set(znClipRect *c, int x, int y, int w, int h, int ox, int oy);
// Copies x, y, w, h; the origin stays.
ZN_EXPORT znClipRect *znClipRect_copyRect(znClipRect *c, const znRect *r);
}
