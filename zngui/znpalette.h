// znPalette: the ten colours the toolkit paints with, one per role.
#pragma once

#include "zncolor/znintcolor.h"
#include "zncore/znbaseclass.h"

// Colour roles; znPaletteColor_None is the number of roles.
enum znPaletteColor : uint32_t {
  znPaletteColor_Widget = 0,
  znPaletteColor_WidgetText = 1,
  znPaletteColor_Base = 2,
  znPaletteColor_BaseText = 3,
  znPaletteColor_Face = 4,
  znPaletteColor_FaceText = 5,
  znPaletteColor_Selection = 6,
  znPaletteColor_SelectionText = 7,
  znPaletteColor_TitleBarActive = 8,
  znPaletteColor_TitleBarInactive = 9,
  znPaletteColor_None = 10
};

// The colours follow the object header directly: other code reads them as
// ten consecutive RGBA quadruples.
struct znPalette : znBaseClass {
  znIntColor colors[znPaletteColor_None];
};

struct znPalette_VT : znBaseClass_VT {
  // The stored colour of the role, valid while the palette lives.
  znIntColor *(*getColor)(znPalette *o, uint32_t role);
  void (*setColor)(znPalette *o, uint32_t role, const znIntColor *color);
};
static_assert(sizeof(znPalette_VT) == (16 + 2) * sizeof(void *));
ZN_PLAIN_CT(znPalette);
ZN_DECLARE_CLASS(znPalette, znBaseClass)
