// The library module of libzncolor and its exported symbols.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zntest.h"

// Checks the built library from outside, once as a running process and once as a file. The load
// test compares a probe's captured output with the whole expected log, so wording and line order
// both count: zncore loads first and is freed last. The symbol test reads the dynamic symbol table
// into a set, then looks up wanted names and rejects unwanted ones.
TEST(ColorModule, LoadAndFreeLines) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/zncolor_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "Zenthra - Loading library: zncolor\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: zncolor\n"
            "Zenthra - Freeing library: zncore\n");
}

TEST(ColorModule, ExportedSymbols) {
  std::string lib = std::string(ZN_LIB_PATH) + "/libzncolor.so";
  // nm prints address, type and name for a defined symbol, so awk's third field is the name.
  auto r = zntest::run(".", "nm -D --defined-only '" + lib + "' | awk '{print $3}'");
  ASSERT_EQ(r.status, 0);
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;) syms.insert(s);
  for (const char *want :
       {"znIntColor_set", "znIntColor_copy", "znIntColor_isEqual", "znIntColor_rgbToHsv",
        "znIntColor_hsvToRgb", "znIntColor_darker", "znIntColor_lighter", "znFloatColor_set",
        "znIntColor_write", "znIntColor_read", "znFloatColor_write", "znFloatColor_read",
        "zncolorClassInit", "zncolorClassFree", "zncolor_osx_init", "zncolor_osx_free"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const std::string &s : syms) {
    EXPECT_NE(s, "zn_dllmain");
    // _Z starts a mangled C++ name under the Itanium ABI.
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
  }
}
