// znImageFont: the bitmap font read from a BMFont text descriptor (glyphs on
// page images) or from one grid image of 256 cells with an optional file of
// glyph widths.
#pragma once

#include "zngraphics/znfont.h"
#include "znimage/znimage.h"

// Bounds of a descriptor's "pages" value.
#define ZN_IMAGEFONT_MAX_PAGES 256

struct znImageFont : znFont {
  znImage *gridimage;  // owned; used by the grid loader only
  znImage **pages;     // owned table of owned images (entries may be none)
  int32_t npages;
  int32_t type;  // 0: drawn tinted with the painter's colour; else own colours
  int32_t page[256];  // -1: none
  int32_t xoffset[256];
  int32_t yoffset[256];
  int32_t xadvance[256];
  int32_t keyr, keyg, keyb;  // made transparent by the grid loader; r < 0: off
};
ZN_PLAIN_VT(znImageFont, znFont);
ZN_PLAIN_CT(znImageFont);
ZN_DECLARE_CLASS(znImageFont, znFont)
