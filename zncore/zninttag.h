// znIntTag: an attribute of signed 32-bit values; znIntTagConst passes a
// constant by address.
#pragma once

#include "zncore/zntagattribute.h"

struct znIntTag : znTagAttribute {
  int32_t cache;  // the last computed average or total
};
ZN_PLAIN_VT(znIntTag, znTagAttribute);
ZN_PLAIN_CT(znIntTag);
ZN_DECLARE_CLASS(znIntTag, znTagAttribute)

// The address of a copy of the value: one variable per source file, which
// the next call overwrites.
static inline int32_t *znIntTagConst(int32_t value) {
  static int32_t constant;
  constant = value;
  return &constant;
}
