// The library module of libznutils: load and free lines, registration order,
// exported names.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zntest.h"

// The probe runs as its own process, so the output also holds what is printed before its main
// starts and after it ends. With the registration lines taken out, the three libraries load in one
// order and are freed in the reverse order.
TEST(UtilsModule, LoadAndFreeLines) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znutils_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "Zenthra - Loading library: znos\n"
            "Zenthra - Loading library: znutils\n"
            "probe: main 4\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");

  // The four classes register in list order while libznutils loads.
  size_t load = r.out.find("Zenthra - Loading library: znutils\n");
  ASSERT_NE(load, std::string::npos);
  size_t at = load;
  // Each search starts at the previous hit, so a class registered out of turn is not found and
  // fails the test.
  for (const char *name : {"znFileEdit", "znParser", "znProfiler", "znSettings"}) {
    size_t next = r.out.find(std::string("ZN_DEBUG: OOP: Registered new class: ") + name + "\n", at);
    ASSERT_NE(next, std::string::npos) << name;
    EXPECT_LT(next, r.out.find("probe: main")) << name;
    at = next;
  }
}

TEST(UtilsModule, ExportsOnlyTheFamiliesAndHooks) {
  auto syms = zntest::expectExports(
      "znutils", {"znutilsClassInit", "znutilsClassFree", "znutils_osx_init", "znutils_osx_free",
                  "znFileEdit_ctor", "znParser_ctor", "znProfiler_ctor", "znSettings_ctor"});
  for (const std::string &s : syms) {
    // With position 0, rfind can match only at the start of the name, so both calls are prefix
    // tests. Names that start with two underscores are passed over.
    if (s.rfind("__", 0) != 0) {
      EXPECT_EQ(s.rfind("zn", 0), 0u) << "unexpected export " << s;
    }
  }
}
