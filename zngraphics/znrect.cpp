/*
 * Does the arithmetic on rectangles, sizes and points that the caller owns, keeping no state and
 * allocating nothing. Most rectangle tests treat x + w and y + h as the first column and row
 * outside.
 */
#include "zngraphics/znrect.h"

void znRect_set(znRect *r, int x, int y, int w, int h) {
  r->x = x;
  r->y = y;
  r->w = w;
  r->h = h;
}

void znRect_copy(znRect *dst, const znRect *src) {
  dst->x = src->x;
  dst->y = src->y;
  dst->w = src->w;
  dst->h = src->h;
}

int znRect_isValid(const znRect *r) { return r->w > 0 && r->h > 0; }

int znRect_pointInRect(const znRect *r, int x, int y) {
  return r->x <= x && x < r->x + r->w && r->y <= y && y < r->y + r->h;
}

int znRect_checkIntersection(const znRect *a, const znRect *b) {
  if (a->y + a->h < b->y || a->y > b->y + b->h || a->x + a->w < b->x || a->x > b->x + b->w)
    return 0;
  return 1;
}

// Works relative to clip's corner, so the edges compare with 0 and clip's size. For r (5, 5, 10,
// 10) and clip (8, 0, 4, 20), x is -3 and cuts w to 7, then the right edge cuts it to 4: r becomes
// (8, 5, 4, 10).
int znRect_intersect(znRect *r, const znRect *clip) {
  int x = r->x - clip->x, y = r->y - clip->y, w = r->w, h = r->h;
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (x + w > clip->w) w = clip->w - x;
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (y + h > clip->h) h = clip->h - y;
  int ok = w > 0 && h > 0;
  if (!ok) w = h = 0;
  r->x = x + clip->x;
  r->y = y + clip->y;
  r->w = w;
  r->h = h;
  return ok;
}

int znSize_isValid(const znSize *s) { return s->w >= 0 && s->h >= 0; }

// The maximum is tested first.
void znSize_clamp(znSize *s, const znSize *minimum, const znSize *maximum) {
  if (s->w > maximum->w)
    s->w = maximum->w;
  else if (s->w < minimum->w)
    s->w = minimum->w;
  if (s->h > maximum->h)
    s->h = maximum->h;
  else if (s->h < minimum->h)
    s->h = minimum->h;
}

void znPoint_set(znPoint *p, int x, int y) {
  p->x = x;
  p->y = y;
}
