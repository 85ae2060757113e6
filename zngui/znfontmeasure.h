// Font measures for widgets that read getFont(): a missing font measures 0
// wide and 0 high, and such widgets then draw no text.
#pragma once

#include "zngraphics/znfont.h"

namespace zn {

inline int32_t textWidth(znFont *font, znString *text) {
  return font && text ? ZN_CALL(font, calcTextWidth, text) : 0;
}

inline int32_t fontHeight(znFont *font) { return font ? ZN_CALL(font, getHeight) : 0; }

}  // namespace zn
