// libzncore's registration list: every listed class is registered at load,
// exactly once, and none after the clean-up; the classes with no behaviour
// of their own are made by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zntest.h"

namespace {

std::string probe() { return std::string(ZN_PROBE_DIR) + "/zncore_probe_registration"; }

std::vector<std::string> registered(const std::string &out) {
  std::vector<std::string> names;
  std::istringstream in(out);
  const std::string tag = "OOP: Registered new class: ";
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ZN_DEBUG: " + tag, 0) == 0) names.push_back(line.substr(10 + tag.size()));
  return names;
}

std::string probeLines(const std::string &out) {
  std::istringstream in(out);
  std::string lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("probe: ", 0) == 0) lines += line + "\n";
  return lines;
}

}  // namespace

TEST(Registration, EveryListedClassAfterLoadNoneAfterCleanUp) {
  std::string dir = zntest::freshDir("registration");
  auto r = zntest::run(dir, probe() + " cleanup");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(probeLines(r.out),
            "probe: after load: 64 of 64 registered\n"
            "probe: after cleanup: 0 of 64 registered\n");
  // Loading registers the 64 classes of the list, each once, and nothing
  // else.
  std::vector<std::string> names = registered(r.out);
  EXPECT_EQ(names.size(), 64u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const char *n : {"znAllocator", "znStdAllocator", "znReference", "znReferenceArray", "znLink",
                        "znLinkArray", "znBaseModel", "znBaseView", "znTag", "znTagAttribute",
                        "znIntTag", "znFloatTag"})
    EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
}

TEST(Registration, TheLibrarysClassFreeUnregistersTheList) {
  std::string dir = zntest::freshDir("registration_free");
  auto r = zntest::run(dir, probe() + " free");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(probeLines(r.out),
            "probe: after load: 64 of 64 registered\n"
            "probe: after free: 0 of 64 registered\n");
  // The clean-up at exit then has nothing left to release.
  EXPECT_NE(r.out.find("Cleaning done\n"), std::string::npos);
}

TEST(Registration, SmallClassesAreMadeByName) {
  struct Case {
    const char *name, *base;
  } cases[] = {{"znBaseModel", "znObject"},   {"znBaseView", "znObject"},
               {"znStdAllocator", "znAllocator"}, {"znReference", "znBaseClass"},
               {"znReferenceArray", "znArray"}, {"znLink", "znBaseClass"},
               {"znLinkArray", "znArray"},     {"znTag", "znRoot"},
               {"znIntTag", "znTagAttribute"}, {"znFloatTag", "znTagAttribute"}};
  for (const Case &c : cases) {
    znBaseClass *o = znNewFromName(c.name);
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_STREQ(zn::className(o), c.name);
    EXPECT_TRUE(zn::isA(o, c.base)) << c.name;
    EXPECT_EQ(o->refcnt, 1);
    EXPECT_EQ(o->__class__->version, 1u);
    zn::unRef(o);
  }
  // A model and a view behave as objects of their own class name.
  auto *m = static_cast<znObject *>(znNewFromName("znBaseModel"));
  EXPECT_EQ(std::string(m->name).rfind("znBaseModel_", 0), 0u) << m->name;
  EXPECT_NE(m->signalmap, nullptr);
  znBaseView *v = znBaseView_ctor(nullptr, 1);
  EXPECT_EQ(std::string(v->name).rfind("znBaseView_", 0), 0u) << v->name;
  zn::unRef(v);
  zn::unRef(m);
}
