// libznscgraph's whole registration list: the eighteen classes in their
// order at load, znStringStringMap off the list, a second run that
// registers nothing, the free by name, and the exported families.
#include <gtest/gtest.h>

#include <sstream>

#include "scenetest.h"
#include "znlinkcheck.h"

namespace {

const std::vector<std::string> kList{
    "zn3dView",       "znCameraIa",     "znFPSCounter",     "znIaManager",   "znInteractiveBar",
    "znInteractiveBarManager", "znInteractor", "znNavigator", "znPropertyView", "znSCMainWindow",
    "znSceneManager", "znSelectIA",     "znShapeManager",   "znIntShapePtrMap", "znTransformIA",
    "znUndoRedo",     "znUndoRedoObj",  "znUndoRedoObjList"};

// The classes registered from the load line on, up to the first line that is
// not part of the load's class set-up.
std::vector<std::string> registeredAtLoad(const std::string &log) {
  std::vector<std::string> got;
  size_t at = log.find("Zenthra - Loading library: znscgraph\n");
  if (at == std::string::npos) return got;
  const std::string reg = "ZN_DEBUG: OOP: Registered new class: ";
  std::istringstream in(log.substr(at));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && zntest::dropRegistrations(line).empty())
    if (line.rfind(reg, 0) == 0) got.push_back(line.substr(reg.size()));
  return got;
}

// In list order; znStringStringMap, off the list, registers itself at its
// first construction: the bar manager's class set-up makes its two maps.
TEST(SceneClassList, WholeListAtLoad) {
  std::vector<std::string> want = kList;
  want.insert(want.begin() + 5, "znStringStringMap");
  std::vector<std::string> got = registeredAtLoad(zntest::readFile("zenthra.log"));
  ASSERT_GE(got.size(), want.size());  // the test program's own classes may follow
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + want.size()), want);
}

TEST(SceneClassList, AgainAndFree) {
  std::string dir = zntest::freshDir("classlist");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znscgraph_probe_classlist 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("probe: loaded: 18 of 18, znStringStringMap registered\n"), std::string::npos) << r.out;
  const size_t again = r.out.find("probe: loaded:"), freed = r.out.find("probe: again:");
  ASSERT_NE(freed, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(again, freed - again).find("Registered new class"), std::string::npos);
  EXPECT_NE(r.out.find("probe: again: 18 of 18, znStringStringMap registered\n"), std::string::npos);
  EXPECT_NE(r.out.find("probe: freed: 0 of 18, znStringStringMap registered\n"), std::string::npos);
  EXPECT_NE(r.out.find("Cleaning done\n"), std::string::npos);
  EXPECT_NE(r.out.find("Zenthra - Freeing library: znscgraph\n"), std::string::npos);
  EXPECT_EQ(r.out.find("zn_assert"), std::string::npos) << r.out;
}

TEST(SceneClassList, Exports) {
  zntest::expectExports(
      "znscgraph",
      {"znFPSCounter_ctor", "znFPSCounterInitTable", "znFPSCounterClass_Instance",
       "znSCMainWindow_ctor", "znSCMainWindowInitTable", "znSCMainWindowClass_Instance",
       "znInteractiveBar_ctor", "znInteractiveBarInitTable", "znInteractiveBarClass_Instance",
       "znInteractiveBarManager_ctor", "znInteractiveBarManagerClass_Instance", "znNavigator_ctor",
       "znNavigatorInitTable", "znNavigatorClass_Instance", "znPropertyView_ctor",
       "znPropertyViewInitTable", "znStringStringMap_ctor", "znStringStringMap_compare_func"});
}

}  // namespace
