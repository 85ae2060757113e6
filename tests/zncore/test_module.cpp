// Library module hooks, engine start and clean-up, exported symbols; each case
// runs a probe in a fresh process and folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <sstream>
#include <string>

#include "zntest.h"

static std::string probe(const char *name) { return std::string(ZN_PROBE_DIR) + "/zncore_probe_" + name; }

// Splits off the registration lines, which follow the list's first
// constructions.
static std::string withoutRegistrations(const std::string &text, std::vector<std::string> *names) {
  std::istringstream in(text);
  std::string out, line;
  const std::string tag = "ZN_DEBUG: OOP: Registered new class: ";
  while (std::getline(in, line)) {
    // Registrations and the debug lines of the property types they set up.
    if (line.rfind("ZN_DEBUG: ", 0) == 0) {
      if (names && line.rfind(tag, 0) == 0) names->push_back(line.substr(tag.size()));
      out += "<registrations>\n";
      continue;
    }
    out += line + "\n";
  }
  // One marker for the whole run of registrations.
  std::string marker = "<registrations>\n", collapsed;
  for (size_t i = 0; i < out.size();) {
    if (out.compare(i, marker.size(), marker) == 0) {
      collapsed += marker;
      while (out.compare(i, marker.size(), marker) == 0) i += marker.size();
    } else {
      collapsed += out[i++];
    }
  }
  return collapsed;
}

TEST(Module, LoadAndExitLinesInOrder) {
  std::string dir = zntest::freshDir("lifecycle");
  auto r = zntest::run(dir, probe("lifecycle"));
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> names;
  EXPECT_EQ(withoutRegistrations(r.out, &names),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "<registrations>\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: zncore\n");
  // Registering the list's first class fills its ancestors' records without
  // registering them; they follow when the list reaches them.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "znAssociativeContainer");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  auto pos = [&](const char *n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(pos("znBaseClass"), pos("znContainer"));
  EXPECT_LT(pos("znContainer"), pos("znSequenceContainer"));
  EXPECT_LT(pos("znSequenceContainer"), (long)names.size());
  // The log file holds the engine's lines only: the load line precedes the
  // start and the free line follows the clean-up.
  EXPECT_EQ(withoutRegistrations(zntest::readFile(dir + "/zenthra.log"), nullptr),
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "<registrations>\n"
            "probe: main\n"
            "Cleaning up the system...\n"
            "Cleaning done\n");
}

TEST(Module, CleanUpEmptiesTheRegistryOnce) {
  std::string dir = zntest::freshDir("cleanup");
  auto r = zntest::run(dir, probe("lifecycle") + " cleanup");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("after cleanup: none registered\n"), std::string::npos) << r.out;
  // The explicit clean-up ran; the exit handler and the unload hook found
  // nothing more to do.
  size_t first = r.out.find("Cleaning up the system...");
  EXPECT_EQ(r.out.find("Cleaning up the system...", first + 1), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 34), "Zenthra - Freeing library: zncore\n");
  std::string log = zntest::readFile(dir + "/zenthra.log");
  EXPECT_EQ(log.substr(log.size() - 14), "Cleaning done\n");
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
  std::set<std::string> syms = zntest::exportedSymbols(std::string(ZN_LIB_PATH) + "/libzncore.so");
  ASSERT_FALSE(syms.empty());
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
