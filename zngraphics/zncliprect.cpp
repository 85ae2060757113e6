/*
 * Fills clip rectangles, either completely or from a znRect, which has no drawing origin to give.
 */
#include "zngraphics/zncliprect.h"

void znClipRect_set(znClipRect *c, int x, int y, int w, int h, int ox, int oy) {
  c->x = x;
  c->y = y;
  c->w = w;
  c->h = h;
  c->ox = ox;
  c->oy = oy;
}

znClipRect *znClipRect_copyRect(znClipRect *c, const znRect *r) {
  c->x = r->x;
  c->y = r->y;
  c->w = r->w;
  c->h = r->h;
  return c;
}
