// The library module of libzngraphics and its exported symbols.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zngraphics/znclassmap.h"
#include "zntest.h"

// Checks what a process sees of the graphics library when it is loaded and freed. A separate probe
// program supplies the text for the load and free order, and a fixed list of names is held against
// the library's exports. The registration check works on the text of zenthra.log instead, found by
// a relative path, so it depends on the directory the tests run in and on the library having been
// loaded before it reads.
TEST(GraphicsModule, LoadAndFreeLinesInLinkOrder) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/zngraphics_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  // The whole text is compared, so an extra, missing or moved line fails. Frees mirror loads
  // exactly: zngraphics is loaded last and freed first, zncore the other way round.
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "Zenthra - Loading library: znos\n"
            "Zenthra - Loading library: znutils\n"
            "Zenthra - Loading library: znmath\n"
            "Zenthra - Loading library: zngeom\n"
            "Zenthra - Loading library: znimage\n"
            "Zenthra - Loading library: zncolor\n"
            "Zenthra - Loading library: zngraphics\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: zngraphics\n"
            "Zenthra - Freeing library: zncolor\n"
            "Zenthra - Freeing library: znimage\n"
            "Zenthra - Freeing library: zngeom\n"
            "Zenthra - Freeing library: znmath\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");
}

TEST(GraphicsModule, ExportedSymbols) {
  zntest::expectExports(
      "zngraphics",
      {"znRect_set", "znRect_copy", "znRect_isValid", "znRect_pointInRect",
       "znRect_checkIntersection", "znRect_intersect", "znSize_isValid", "znSize_clamp",
       "znPoint_set", "znClipRect_set", "znClipRect_copyRect", "znPainter_ctor",
       "znPainter_restore2DState",
       "znPainterClass_Instance", "znPainterInitTable", "znClipRectStack_ctor",
       "znClipRectStack_compare_func", "znRectArray_ctor", "znRectArray_compare_func",
       "zn3dRender_ctor", "zn3dRenderClass_Instance", "znFont_ctor", "znFontInitTable",
       "znImageFont_ctor", "znImageFontClass_Instance", "zngraphicsClassInit",
       "zngraphicsClassFree", "zngraphics_osx_init", "zngraphics_osx_free"});
}

// The list in its order: each registered once, while the library loads.
TEST(GraphicsModule, RegistrationList) {
  std::string log = zntest::readFile("zenthra.log");
  size_t at = log.find("Zenthra - Loading library: zngraphics");
  // Without a loading line the search starts from 0, and only the order among the classes
  // themselves is still checked.
  at = at == std::string::npos ? 0 : at;
  for (const char *name :
       {"zn3dRender", "znFont", "znImageFont", "znPainter", "znClipRectStack", "znRectArray"}) {
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
    // The closing newline makes the name match whole, so znFont cannot match a longer name that
    // begins the same way.
    std::string line = std::string("ZN_DEBUG: OOP: Registered new class: ") + name + "\n";
    size_t next = log.find(line);
    ASSERT_NE(next, std::string::npos) << name;
    EXPECT_EQ(log.find(line, next + 1), std::string::npos) << name << " registered twice";
    EXPECT_GE(next, at) << name << " out of order";
    // Moving the mark to this entry makes the next class come after it.
    at = next;
  }
}
