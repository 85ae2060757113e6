// The library module: registration at load, load and free lines, exports.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "znapp/znclassmap.h"
#include "zntest.h"

// Checks the built library from three sides: the class registry of this process, the printed lines
// of a separate probe program, and the exported symbol table. Loading happens before a test could
// capture its output, so the order tests run the probe as a child and filter what it prints. This
// array serves both as a set of names and as the expected registration order, so its sequence
// matters.
static const char *eventClasses[] = {"znAccelerateEvent", "znEvent",      "znFocusEvent",
                                     "znInputEvent",      "znKeyEvent",   "znMouseEvent",
                                     "znMoveEvent",       "znSizeEvent"};

TEST(Module, EveryEventClassIsRegisteredAtLoad) {
  for (const char *n : eventClasses) {
    znClassEntry *e = znOOP_isClassRegistered(n);
    ASSERT_NE(e, nullptr) << n;
    // Reading the name back through the prototype shows that the entry found belongs to this class
    // and not just to its key.
    EXPECT_STREQ(zn::className(e->prototype), n);
  }
}

TEST(Module, LoadAndFreeLinesFollowTheLoadOrder) {
  std::string dir = zntest::freshDir("module");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znapp_probe_module");
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Zenthra - ", 0) == 0 || line.rfind("probe: ", 0) == 0 ||
        line.rfind("Cleaning done", 0) == 0)
      lines.push_back(line);
  // Freeing runs in the reverse of loading: zncore loads first and is freed last. Other output was
  // filtered out, so debug lines in between do not matter.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Zenthra - Loading library: zncore", "Zenthra - Loading library: znos",
                       "Zenthra - Loading library: znutils", "Zenthra - Loading library: znapp",
                       "probe: main", "Cleaning done", "Zenthra - Freeing library: znapp",
                       "Zenthra - Freeing library: znutils", "Zenthra - Freeing library: znos",
                       "Zenthra - Freeing library: zncore"}))
      << r.out;
  // The list registers each class once, in its order.
  std::vector<std::string> registered;
  // The tag is cut off, so a line ending in znEvent yields just that name, and znPlugin is dropped
  // because it lacks "Event".
  const std::string tag = "ZN_DEBUG: OOP: Registered new class: ";
  std::istringstream in2(r.out);
  for (std::string line; std::getline(in2, line);)
    if (line.rfind(tag, 0) == 0 && line.find("Event") != std::string::npos)
      registered.push_back(line.substr(tag.size()));
  EXPECT_EQ(registered, std::vector<std::string>(std::begin(eventClasses), std::end(eventClasses)));
}

TEST(Module, ExportedSymbols) {
  std::set<std::string> syms = zntest::exportedSymbols(std::string(ZN_LIB_PATH) + "/libznapp" ZN_DYLIB_SUFFIX);
  // An empty set would let the checks for unwanted symbols below pass without testing anything.
  ASSERT_FALSE(syms.empty());
  for (const char *want : {"znapp_osx_init", "znapp_osx_free", "znappClassInit", "znappClassFree"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const char *n : eventClasses)
    for (const char *suffix : {"InitTable", "Class_Instance", "_ctor", "_newop", "IsClassOf"})
      EXPECT_TRUE(syms.count(std::string(n) + suffix)) << n << suffix;
  for (const std::string &s : syms) {
    // Mangled C++ names begin with _Z. Searching the whole name also catches platforms that put
    // another underscore in front.
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
    EXPECT_NE(s, "zn_dllmain");
    EXPECT_NE(s, "install");
  }
}

// The order is not alphabetical, as znApplication comes first, so do not sort it. Its event
// classes must keep the same sequence as in eventClasses.
static const char *listOrder[] = {"znApplication", "znAccelerateEvent", "znEvent",
                                  "znFocusEvent",  "znInputEvent",      "znKeyEvent",
                                  "znMouseEvent",  "znMoveEvent",       "znPlugin",
                                  "znPluginManager", "znSizeEvent"};

// The library's load registers exactly its list, in the list's order.
TEST(Module, TheLoadRegistersTheListInOrder) {
  std::string dir = zntest::freshDir("module-order");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znapp_probe_module");
  ASSERT_EQ(r.status, 0) << r.out;
  // Libraries loaded earlier register classes too, so reading starts at znapp's own loading line
  // and stops when the probe reaches main.
  size_t at = r.out.find("Zenthra - Loading library: znapp\n");
  ASSERT_NE(at, std::string::npos);
  std::vector<std::string> registered;
  const std::string tag = "ZN_DEBUG: OOP: Registered new class: ";
  std::istringstream in(r.out.substr(at));
  for (std::string line; std::getline(in, line) && line != "probe: main";)
    if (line.rfind(tag, 0) == 0) registered.push_back(line.substr(tag.size()));
  EXPECT_EQ(registered, std::vector<std::string>(std::begin(listOrder), std::end(listOrder)));
  for (const char *n : listOrder) EXPECT_NE(znOOP_isClassRegistered(n), nullptr) << n;
}

TEST(Module, ApplicationAndPluginFamiliesAreExported) {
  std::set<std::string> syms = zntest::exportedSymbols(std::string(ZN_LIB_PATH) + "/libznapp" ZN_DYLIB_SUFFIX);
  ASSERT_FALSE(syms.empty());
  for (const char *n : {"znApplication", "znPlugin", "znPluginManager"})
    for (const char *suffix : {"InitTable", "Class_Instance", "_ctor", "_newop", "IsClassOf"})
      EXPECT_TRUE(syms.count(std::string(n) + suffix)) << n << suffix;
  EXPECT_TRUE(syms.count("znPluginManager_loadLibrary"));
  // These names must stay internal to the library; code outside reaches such state through
  // exported functions only.
  for (const char *hidden : {"_application_", "_argc_", "_argv_", "_plugins_", "_paths_"})
    EXPECT_FALSE(syms.count(hidden)) << hidden;
}
