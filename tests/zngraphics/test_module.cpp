// The library module of libzngraphics and its exported symbols.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zngraphics/znclassmap.h"
#include "zntest.h"

TEST(GraphicsModule, LoadAndFreeLinesInLinkOrder) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/zngraphics_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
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
            "Zenthra - Freeing library: zncore\n");
}

TEST(GraphicsModule, ExportedSymbols) {
  std::string lib = std::string(ZN_LIB_PATH) + "/libzngraphics.so";
  auto r = zntest::run(".", "nm -D --defined-only '" + lib + "' | awk '{print $3}'");
  ASSERT_EQ(r.status, 0);
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;) syms.insert(s);
  for (const char *want :
       {"znRect_set", "znRect_copy", "znRect_isValid", "znRect_pointInRect",
        "znRect_checkIntersection", "znRect_intersect", "znSize_isValid", "znSize_clamp",
        "znPoint_set", "znClipRect_set", "znClipRect_copyRect", "znPainter_ctor",
        "znPainterClass_Instance", "znPainterInitTable", "znClipRectStack_ctor",
        "znClipRectStack_compare_func", "znRectArray_ctor", "znRectArray_compare_func",
        "zngraphicsClassInit",
        "zngraphicsClassFree", "zngraphics_osx_init", "zngraphics_osx_free"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const std::string &s : syms) {
    EXPECT_NE(s, "zn_dllmain");
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
  }
}

TEST(GraphicsModule, RegistrationList) {
  for (const char *name : {"znPainter", "znClipRectStack", "znRectArray"})
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
}
