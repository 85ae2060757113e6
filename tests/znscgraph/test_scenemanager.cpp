// The scene manager: the one instance, its managers, the connection to the
// main window's "pulsing", and its end at process exit.
#include <gtest/gtest.h>

#include "scenetest.h"
#include "zntest.h"

using namespace scenetest;

namespace {

TEST(SceneManager, OneInstanceAtATime) {
  EXPECT_EQ(zn::sceneManager(), nullptr);
  znSceneManager *s = znSceneManager_ctor(nullptr, 1);
  EXPECT_EQ(zn::sceneManager(), s);
  ASSERT_NE(s->shapeManager, nullptr);
  ASSERT_NE(s->iaManager, nullptr);
  EXPECT_EQ(ZN_CALL(s->iaManager, getShapeManager), s->shapeManager);
  EXPECT_EQ(s->cur3dView, nullptr);
  zn3dView *v = zn3dView_ctor(nullptr, 1);
  ZN_CALL(s, setCur3dView, v);
  EXPECT_EQ(s->cur3dView, v);
  ZN_CALL(s, setCur3dView, nullptr);
  EXPECT_EQ(s->cur3dView, nullptr);
  zn::unRef(v);
  zn::unRef(s);
  EXPECT_EQ(zn::sceneManager(), nullptr);
  s = znSceneManager_ctor(nullptr, 1);
  EXPECT_EQ(zn::sceneManager(), s);
  zn::unRef(s);
}

TEST(SceneManagerDeath, Misuse) {
  znSceneManager *s = znSceneManager_ctor(nullptr, 1);
  EXPECT_DEATH(znSceneManager_ctor(nullptr, 1),
               "znSceneManager::create - Only one instance of a scene manager allowed");
  zn::unRef(s);
  // An instance that was never created: no registered one to destroy.
  EXPECT_DEATH(zn::destroy(znSceneManager_ctor(nullptr, 0)),
               "znSceneManager::destroy - __scenemanager__ is null, double deletion occurred");
}

// Made after the main window, the scene manager peeks the interaction
// manager on every frame's "pulsing"; without a main window it connects
// nothing.
class ScenePulse : public zntest::MainWindowTest {};

TEST_F(ScenePulse, MainWindowPulsesTheInteractionManager) {
  znSceneManager *s = znSceneManager_ctor(nullptr, 1);
  znIaManager *iam = s->iaManager;
  EXPECT_EQ(zn::connectionExist(mainwin, "pulsing", iam, zn::vt(iam)->peek), 1);
  znInteractor *i = znInteractor_ctor(nullptr, 1);
  ZN_CALL(iam, pushInteractor, i);
  ZN_CALL(i, end);
  frame();
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);
  zn::unRef(s);
}

TEST(SceneManagerAlone, WithoutMainWindowNothingIsConnected) {
  znSceneManager *s = znSceneManager_ctor(nullptr, 1);
  znInteractor *i = znInteractor_ctor(nullptr, 1);
  ZN_CALL(s->iaManager, pushInteractor, i);
  ZN_CALL(i, end);
  EXPECT_EQ(ZN_CALL(s->iaManager, getCurInteractor), i);
  zn::unRef(s);
}

// The clean-up at exit ends the scene manager that is still alive, once;
// one the program released is not released again.
TEST(SceneManagerExit, ReleasedOnceAtExit) {
  struct Case {
    const char *mode;
    size_t destroyed;
    const char *current;
  };
  for (const Case &c : {Case{"keep", 1, "set"}, Case{"release", 1, "none"}, Case{"again", 2, "set"}}) {
    SCOPED_TRACE(c.mode);
    std::string dir = zntest::freshDir(std::string("exit_") + c.mode);
    auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znscgraph_probe_exit " + c.mode + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    size_t n = 0;
    for (size_t at = r.out.find("probe: scene manager destroyed"); at != std::string::npos;
         at = r.out.find("probe: scene manager destroyed", at + 1))
      n++;
    EXPECT_EQ(n, c.destroyed) << r.out;
    EXPECT_NE(r.out.find(std::string("probe: current ") + c.current), std::string::npos);
    EXPECT_EQ(r.out.find("zn_assert"), std::string::npos) << r.out;
    size_t last = r.out.rfind("probe: scene manager destroyed");
    if (c.destroyed == 1 && std::string(c.mode) == "keep") {
      EXPECT_LT(r.out.find("Cleaning up the system..."), last);
      EXPECT_LT(last, r.out.find("Cleaning done"));
    }
  }
}

}  // namespace
