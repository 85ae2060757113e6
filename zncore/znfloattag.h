// znFloatTag: an attribute of single-precision values; znFloatTagConst
// passes a constant by address.
#pragma once

#include "zncore/zntagattribute.h"

struct znFloatTag : znTagAttribute {
  float cache;  // the last computed average or total
};
ZN_PLAIN_VT(znFloatTag, znTagAttribute);
ZN_PLAIN_CT(znFloatTag);
ZN_DECLARE_CLASS(znFloatTag, znTagAttribute)

// The address of a copy of the value: one variable per source file, which
// the next call overwrites.
static inline float *znFloatTagConst(float value) {
  static float constant;
  constant = value;
  return &constant;
}
