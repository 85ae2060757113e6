// Library module hooks, engine start and clean-up, exported symbols; each case
// runs a probe in a fresh process and folder.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "zntest.h"

static std::string probe(const char *name) { return std::string(ZN_PROBE_DIR) + "/zncore_probe_" + name; }

TEST(Module, LoadAndExitLinesInOrder) {
  std::string dir = zntest::freshDir("lifecycle");
  auto r = zntest::run(dir, probe("lifecycle"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "ZN_DEBUG: OOP: Registered new class: znBaseClass\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: zncore\n");
  // The log file holds the engine's lines only: the load line precedes the
  // start and the free line follows the clean-up.
  EXPECT_EQ(zntest::readFile(dir + "/zenthra.log"),
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "ZN_DEBUG: OOP: Registered new class: znBaseClass\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n");
}

TEST(Module, RandomTopValuesStayInRange) {
  std::string dir = zntest::freshDir("rand");
  auto r = zntest::run(dir, probe("rand") + " | grep -v -e Zenthra -e '^#' -e ZN_DEBUG -e Cleaning -e '^$'");
  EXPECT_EQ(r.out,
            "randFloat 0.99999994\n"
            "minmax 5\n"
            "wide 2147483647\n"
            "max 9\n"
            "wide0 -2147483648\n"
            "float0 0\n"
            "half 3\n");
}

TEST(Module, ExportedSymbols) {
  std::string lib = std::string(ZN_LIB_PATH) + "/libzncore.so";
  auto r = zntest::run(".", "nm -D --defined-only '" + lib + "' | awk '{print $3}'");
  ASSERT_EQ(r.status, 0);
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;) syms.insert(s);
  for (const char *want :
       {"znBaseClassInitTable", "znBaseClassClass_Instance", "znBaseClassVersion",
        "znBaseClassClassName", "znBaseClassIsClass", "znBaseClassIsClassOf",
        "znBaseClassAllocator", "znBaseClass_newop", "znBaseClass_ctor", "znBaseClass_classname_",
        "znBaseClass_version_", "zncore_osx_init", "zncore_osx_free", "zncoreClassInit",
        "zncoreClassFree", "zn_assert", "znLc_log", "znCu_fmtMsg", "znm_alloc", "znm_free",
        "znOOP_Init", "znOOP_CleanUp", "znOOP_isClassRegistered", "znAddNewClass", "znFreeClass",
        "znNewFromName", "znOOP_findClass", "znOOP_znVirtualFuncHandler", "znRand_randFloat",
        "znCu_round", "znCu_expandEnvString"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const std::string &s : syms) {
    EXPECT_NE(s, "zn_dllmain");
    EXPECT_NE(s, "classlist");
    EXPECT_NE(s, "install");
    EXPECT_EQ(s.find("Class_Inst"), s.find("Class_Instance")) << s;  // no record or table statics
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
  }
}
