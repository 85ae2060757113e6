// Integer RGBA colours and their HSV shading.
#pragma once

#include "zncore/zndefs.h"

struct znFile;

struct znIntColor {
  int32_t r, g, b, a;
};

// h: degrees, 0 up to 360, -1 for a grey; s: 0 to 1; v: 0 to 255.
struct znHsvColor {
  float h, s, v;
  int32_t a;
};

static_assert(sizeof(znIntColor) == 16);
static_assert(sizeof(znHsvColor) == 16);

extern "C" {
ZN_EXPORT void znIntColor_set(znIntColor *c, int r, int g, int b, int a);
ZN_EXPORT void znIntColor_copy(znIntColor *dst, const znIntColor *src);
ZN_EXPORT int znIntColor_isEqual(const znIntColor *a, const znIntColor *b);
// r, g, b, a through the file's writeInt / readInt; 0 at the first failure
// (nothing after it is written or read), else 1.
ZN_EXPORT int znIntColor_write(znFile *file, const znIntColor *c);
ZN_EXPORT int znIntColor_read(znFile *file, znIntColor *c);
ZN_EXPORT znHsvColor znIntColor_rgbToHsv(const znIntColor *c);
ZN_EXPORT znIntColor znIntColor_hsvToRgb(const znHsvColor *hsv);
ZN_EXPORT znIntColor znIntColor_darker(const znIntColor *c, int amount);
ZN_EXPORT znIntColor znIntColor_lighter(const znIntColor *c, int amount);
}
