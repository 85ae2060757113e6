// The library module of libznimage and its exported symbols.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zntest.h"

TEST(ImageModule, LoadRegistersTheClasses) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znimage_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "Zenthra - Loading library: znimage\n"
            "probe: main 1 1 1\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: znimage\n"
            "Zenthra - Freeing library: zncore\n");
}

TEST(ImageModule, ExportedSymbols) {
  std::string lib = std::string(ZN_LIB_PATH) + "/libznimage.so";
  // nm prints address, type and name, so awk takes the third column; --defined-only drops the
  // symbols the library merely imports.
  auto r = zntest::run(".", "nm -D --defined-only '" + lib + "' | awk '{print $3}'");
  ASSERT_EQ(r.status, 0);
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;) syms.insert(s);
  for (const char *want :
       {"znImage_ctor", "znImageClass_Instance", "znImageInitTable", "znImageData_ctor",
        "znImageDataClass_Instance", "znImageLoader_ctor", "znImageLoaderClass_Instance",
        "znimageClassInit", "znimageClassFree", "znimage_osx_init", "znimage_osx_free"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const std::string &s : syms) {
    EXPECT_NE(s, "zn_dllmain");
    // Mangled C++ names start with _Z.
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
    EXPECT_EQ(s.find("png_"), std::string::npos) << "libpng symbol exported: " << s;
  }
}
