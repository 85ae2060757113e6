// Float RGBA colours (materials, the 3D renderer).
#pragma once

#include "zncore/zndefs.h"

struct znFile;

struct znFloatColor {
  float r, g, b, a;
};

static_assert(sizeof(znFloatColor) == 16);

extern "C" {
ZN_EXPORT void znFloatColor_set(znFloatColor *c, float r, float g, float b, float a);
// r, g, b, a through the file's writeFloat / readFloat; 0 at the first
// failure (nothing after it is written or read), else 1.
ZN_EXPORT int znFloatColor_write(znFile *file, const znFloatColor *c);
ZN_EXPORT int znFloatColor_read(znFile *file, znFloatColor *c);
}
