// Float RGBA colours (materials, the 3D renderer).
#pragma once

#include "zncore/zndefs.h"

struct znFloatColor {
  float r, g, b, a;
};

static_assert(sizeof(znFloatColor) == 16);

extern "C" {
ZN_EXPORT void znFloatColor_set(znFloatColor *c, float r, float g, float b, float a);
}
