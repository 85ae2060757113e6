// znPalette: the default colours, the roles read in place, copies, and the
// role check.
#include <gtest/gtest.h>

#include <string>

#include "guitest.h"

using namespace zntest;

namespace {

std::string str(const znIntColor &c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

}  // namespace

TEST(Palette, DefaultColours) {
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor widgetColour{17, 22, 65, 255};
  const std::string want[10] = {
      "(17, 22, 65, 255)",  "(255, 255, 255, 255)", str(znIntColor_lighter(&widgetColour, 60)),
      "(255, 255, 255, 255)", "(24, 32, 95, 255)", "(255, 255, 255, 255)",
      "(175, 123, 0, 255)", "(0, 0, 0, 255)",     "(175, 123, 0, 255)",
      "(58, 58, 58, 255)"};
  for (uint32_t role = 0; role < 10; role++) EXPECT_EQ(str(*ZN_CALL(p, getColor, role)), want[role]) << role;
  EXPECT_NE(want[2], want[0]);
  // Title bar active is a copy of Selection, not the same storage.
  const znIntColor red{255, 0, 0, 255};
  ZN_CALL(p, setColor, znPaletteColor_Selection, &red);
  EXPECT_EQ(str(*ZN_CALL(p, getColor, znPaletteColor_TitleBarActive)), "(175, 123, 0, 255)");
  zn::unRef(p);
  // The application palette starts with the same colours.
  znPalette *global = app(&znGuiApplication_CT::getPalette);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(str(*ZN_CALL(global, getColor, 4)), "(24, 32, 95, 255)");
}

// The colours are ten RGBA quadruples right after the object header, read
// and changed in place through getColor's address.
TEST(Palette, ColoursFollowTheHeader) {
  znPalette *p = znPalette_ctor(nullptr, 1);
  auto *q = reinterpret_cast<int32_t *>(reinterpret_cast<char *>(p) + sizeof(znBaseClass));
  EXPECT_EQ(q[0], 17);
  EXPECT_EQ(q[9 * 4], 58);
  EXPECT_EQ(ZN_CALL(p, getColor, 9), reinterpret_cast<znIntColor *>(q + 36));
  ZN_CALL(p, getColor, 5)->g = 7;
  EXPECT_EQ(q[5 * 4 + 1], 7);
  const znIntColor c{1, 2, 3, 4};
  ZN_CALL(p, setColor, 3, &c);
  EXPECT_EQ(str(*ZN_CALL(p, getColor, 3)), "(1, 2, 3, 4)");
  EXPECT_EQ(str(*ZN_CALL(p, getColor, 2)), str(znIntColor_lighter(ZN_CALL(p, getColor, 0), 60)));
  EXPECT_EQ(str(*ZN_CALL(p, getColor, 4)), "(24, 32, 95, 255)");
  // A clone has the same colours and its own storage.
  znPalette *copy = zn::duplicate(p);
  ASSERT_NE(copy, nullptr);
  copy->refcnt = 1;
  EXPECT_EQ(memcmp(copy->colors, p->colors, sizeof p->colors), 0);
  ZN_CALL(copy, setColor, 3, ZN_CALL(copy, getColor, 0));
  EXPECT_EQ(str(*ZN_CALL(p, getColor, 3)), "(1, 2, 3, 4)");
  zn::unRef(copy);
  zn::unRef(p);
}

TEST(PaletteDeathTest, RoleAboveNineStops) {
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor c{1, 2, 3, 4};
  EXPECT_DEATH(ZN_CALL(p, getColor, 10), "znPalette::getColor - Invalid palette color");
  EXPECT_DEATH(ZN_CALL(p, setColor, 10, &c), "znPalette::getColor - Invalid palette color");
  EXPECT_DEATH(ZN_CALL(p, getColor, (uint32_t)-1), "Invalid palette color");
  zn::unRef(p);
}
