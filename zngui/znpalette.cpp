/*
 * Fills a table of colours with a dark blue scheme at creation, then serves it by role: getColor
 * hands out a pointer into the table and setColor copies a colour over the entry. Roles whose
 * defaults derive from another role are worked out once, so changing the source role later leaves
 * them as they are.
 */
#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znPalette)

static_assert(offsetof(znPalette, colors) == sizeof(znBaseClass));
static_assert(sizeof(znPalette) == sizeof(znBaseClass) + 10 * sizeof(znIntColor));

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  znIntColor *c = static_cast<znPalette *>(b)->colors;
  znIntColor_set(&c[znPaletteColor_Widget], 17, 22, 65, 255);
  znIntColor_set(&c[znPaletteColor_WidgetText], 255, 255, 255, 255);
  // Derived from Widget, which must therefore be set before this line.
  c[znPaletteColor_Base] = znIntColor_lighter(&c[znPaletteColor_Widget], 60);
  znIntColor_set(&c[znPaletteColor_BaseText], 255, 255, 255, 255);
  znIntColor_set(&c[znPaletteColor_Face], 24, 32, 95, 255);
  znIntColor_set(&c[znPaletteColor_FaceText], 255, 255, 255, 255);
  znIntColor_set(&c[znPaletteColor_Selection], 175, 123, 0, 255);
  znIntColor_set(&c[znPaletteColor_SelectionText], 0, 0, 0, 255);
  // Copies Selection, so it has to follow that entry's own setting.
  znIntColor_copy(&c[znPaletteColor_TitleBarActive], &c[znPaletteColor_Selection]);
  znIntColor_set(&c[znPaletteColor_TitleBarInactive], 58, 58, 58, 255);
  return 1;
}

static znIntColor *getColor(znPalette *o, uint32_t role) {
  ZN_ASSERT(role < znPaletteColor_None, "znPalette::getColor - Invalid palette color");
  // Points at the entry itself, so a later setColor on the role shows through it.
  return &o->colors[role];
}

static void setColor(znPalette *o, uint32_t role, const znIntColor *color) {
  ZN_ASSERT(role < znPaletteColor_None, "znPalette::getColor - Invalid palette color");
  znIntColor_copy(&o->colors[role], color);
}

static void install(znPalette_VT *vt, znPalette_CT *) {
  vt->create = create;
  vt->getColor = getColor;
  vt->setColor = setColor;
}
