// Integer rectangles, sizes and points: pixels, origin at the top left, y down.
#pragma once

#include "zncore/zndefs.h"

// Covers x to x + w - 1 and y to y + h - 1; valid when w > 0 and h > 0.
struct znRect {
  int32_t x, y, w, h;
};

struct znSize {
  int32_t w, h;
};

struct znPoint {
  int32_t x, y;
};

static_assert(sizeof(znRect) == 16);
static_assert(sizeof(znSize) == 8);
static_assert(sizeof(znPoint) == 8);

extern "C" {
ZN_EXPORT void znRect_set(znRect *r, int x, int y, int w, int h);
ZN_EXPORT void znRect_copy(znRect *dst, const znRect *src);
ZN_EXPORT int znRect_isValid(const znRect *r);
ZN_EXPORT int znRect_pointInRect(const znRect *r, int x, int y);
// Touching rectangles count as intersecting.
ZN_EXPORT int znRect_checkIntersection(const znRect *a, const znRect *b);
// Clips r to clip in place; on failure r keeps its clipped corner with w = h = 0.
ZN_EXPORT int znRect_intersect(znRect *r, const znRect *clip);

ZN_EXPORT int znSize_isValid(const znSize *s);
ZN_EXPORT void znSize_clamp(znSize *s, const znSize *minimum, const znSize *maximum);

ZN_EXPORT void znPoint_set(znPoint *p, int x, int y);
}
