// znImageData: the pixel record of an image.
#pragma once

#include "zncore/znbaseclass.h"

// RGBA, one byte per channel, rows of width * 4 bytes, top row first.
struct znImageData : znBaseClass {
  uint8_t *pixels;  // owned; none when empty
  int32_t rowBytes;
  int32_t width, height;
  int32_t textureId;  // -1: none
};

struct znImageData_VT : znBaseClass_VT {
  // Replaces the pixels by a zeroed buffer of width x height (none for an
  // empty size); 0 and an empty record for a negative size, a size whose
  // rows do not fit 32 bits, or when memory runs out.
  int (*allocate)(znImageData *o, int width, int height);
};
ZN_PLAIN_CT(znImageData);
ZN_DECLARE_CLASS(znImageData, znBaseClass)

