// The library module of libzngui: its registration list and exports.
#include <gtest/gtest.h>

#include "zngui/znclassmap.h"
#include "zntest.h"

TEST(GuiModule, ClassesAreRegisteredAtLoad) {
  for (const char *name : {"znAction", "znBaseElement", "znDecorator", "znFlatDecorator",
                           "znFocusManager", "znFontManager", "znStringFontMap", "znGuiApplication",
                           "znLayout", "znLayoutElement", "znPalette", "znSpringElement",
                           "znWidget", "znWidgetElement"})
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
}
