/*
 * Stores, compares and transfers integer colours, and shades them by way of HSV. darker and
 * lighter convert to HSV, shift the value by an amount and convert back, which keeps the hue.
 * Alpha passes through both conversions unchanged.
 */
#include "zncolor/znintcolor.h"

#include <cmath>
#include <initializer_list>

#include "zncore/znfile.h"

void znIntColor_set(znIntColor *c, int r, int g, int b, int a) {
  c->r = r;
  c->g = g;
  c->b = b;
  c->a = a;
}

void znIntColor_copy(znIntColor *dst, const znIntColor *src) {
  dst->r = src->r;
  dst->g = src->g;
  dst->b = src->b;
  dst->a = src->a;
}

int znIntColor_isEqual(const znIntColor *a, const znIntColor *b) {
  return a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a;
}

// Example: (200, 100, 50) has max 200 and delta 150, so v is 200, s is 0.75 and h is 50 / 150 *
// 60, about 20.
znHsvColor znIntColor_rgbToHsv(const znIntColor *c) {
  const float r = (float)c->r, g = (float)c->g, b = (float)c->b;
  // Strictly greater: on ties r wins over g and b, g over b.
  float max = r;
  int index = 0;
  if (g > max) {
    max = g;
    index = 1;
  }
  if (b > max) {
    max = b;
    index = 2;
  }
  float min = r;
  if (min > g) min = g;
  if (min > b) min = b;

  const float delta = max - min;
  znHsvColor hsv;
  hsv.v = max;
  hsv.a = c->a;
  // Black leaves early, as max is the divisor for s.
  if (max == 0.0f) {
    hsv.h = 0.0f;
    hsv.s = 0.0f;
    return hsv;
  }
  hsv.s = delta / max;
  // A grey has delta 0, which would be the divisor for the hue.
  if (hsv.s == 0.0f) {
    hsv.h = -1.0f;
    return hsv;
  }
  float h;
  if (index == 0)
    h = (float)(c->g - c->b) / delta;
  else if (index == 1)
    h = 2.0f + (float)(c->b - c->r) / delta;
  else
    h = 4.0f + (float)(c->r - c->g) / delta;
  h = h * 60.0f;
  // Reds with more blue than green come out negative: (200, 50, 100) gives -20, stored as 340.
  if (h < 0.0f) h = h + 360.0f;
  hsv.h = h;
  return hsv;
}

znIntColor znIntColor_hsvToRgb(const znHsvColor *hsv) {
  znIntColor c = {0, 0, 0, hsv->a};
  const float v = hsv->v, s = hsv->s;
  if (v == 0.0f) return c;
  // Greys end here, so their hue of -1 never reaches the sector switch.
  if (s == 0.0f) {
    c.r = c.g = c.b = (int)v;
    return c;
  }
  const float hh = hsv->h / 60.0f;
  // The 60 degree sector, 0 to 5 for hues from 0 to below 360; f is the position within it.
  const int i = (int)floorf(hh);
  const float f = hh - (float)i;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  float r, g, b;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: return c;  // hue outside 0 to 360: black
  }
  // Fractions are cut off, not rounded, so a round trip can lose a step.
  c.r = (int)r;
  c.g = (int)g;
  c.b = (int)b;
  return c;
}

znIntColor znIntColor_darker(const znIntColor *c, int amount) {
  znHsvColor hsv = znIntColor_rgbToHsv(c);
  hsv.v = hsv.v - (float)amount;
  // Taking 40 from a value of 30 gives black, not a negative value.
  if (hsv.v < 0.0f) hsv.v = 0.0f;
  return znIntColor_hsvToRgb(&hsv);
}

znIntColor znIntColor_lighter(const znIntColor *c, int amount) {
  znHsvColor hsv = znIntColor_rgbToHsv(c);
  hsv.v = hsv.v + (float)amount;
  if (hsv.v > 255.0f) {
    // Past full value the colour also fades slightly: an amount of 100 takes about 0.004 off s.
    hsv.s = hsv.s - ((float)amount / 255.0f) * 0.01f;
    // Keeps greys at exactly 0, so they still take the grey path in hsvToRgb.
    if (hsv.s < 0.0f) hsv.s = 0.0f;
    hsv.v = 255.0f;
  }
  return znIntColor_hsvToRgb(&hsv);
}

// Text files return a character count (negative on an error), binary files
// 1 or 0.
int znIntColor_write(znFile *file, const znIntColor *c) {
  for (int32_t v : {c->r, c->g, c->b, c->a})
    if (ZN_CALL(file, writeInt, v) <= 0) return 0;
  return 1;
}

int znIntColor_read(znFile *file, znIntColor *c) {
  for (int32_t *v : {&c->r, &c->g, &c->b, &c->a})
    if (ZN_CALL(file, readInt, v) <= 0) return 0;
  return 1;
}
