// The scene main window: its own scene manager, one interaction-manager
// peek per frame without "pulsing", and the release of its scene manager
// only while that is still the current one.
#include <gtest/gtest.h>

#include "scenetest.h"
#include "zntest.h"

namespace {

class SceneMainWindow : public zntest::MainWindowTest {
 protected:
  znSCMainWindow *win() const { return static_cast<znSCMainWindow *>(mainwin); }
  znMainWindow *makeMainWindow() override { return znSCMainWindow_ctor(nullptr, 1); }
  // An interactor that has ended, pushed on the stack.
  znInteractor *ended() {
    znInteractor *i = znInteractor_ctor(nullptr, 1);
    ZN_CALL(win()->scman->iaManager, pushInteractor, i);
    ZN_CALL(i, end);
    return i;
  }
  static void count(znObject *o) { o->uid++; }
};

TEST_F(SceneMainWindow, BringsItsSceneManager) {
  ASSERT_NE(win()->scman, nullptr);
  EXPECT_EQ(zn::sceneManager(), win()->scman);
  EXPECT_EQ(zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow), mainwin);
  zn3dView *v = zntest::widget<zn3dView>(0, 0, 80, 60, main);
  EXPECT_EQ(v->scman, win()->scman);
}

// Each frame peeks once: of two ended interactors one frame removes the
// top one only. A slot on "pulsing" never runs.
TEST_F(SceneMainWindow, OnePeekPerFrameAndNoPulsing) {
  znIaManager *iam = win()->scman->iaManager;
  EXPECT_EQ(zn::connectionExist(mainwin, "pulsing", iam, zn::vt(iam)->peek), 1);
  zn::Local<znObject> listener;
  listener->uid = 0;
  zn::connect(mainwin, "pulsing", listener, "count", count, 0);
  znInteractor *below = ended();
  ended();
  frame();
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), below);
  frame();
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);
  EXPECT_EQ(listener->uid, 0u);
}

// Released by the program and replaced: the window leaves the new scene
// manager alone, and its pulse no longer reaches the old one.
TEST_F(SceneMainWindow, ReleasesOnlyTheCurrentSceneManager) {
  zn::unRef(win()->scman);
  frame();
  znSceneManager *other = znSceneManager_ctor(nullptr, 1);
  frame();
  close();
  EXPECT_EQ(zn::sceneManager(), other);
  zn::unRef(other);
}

TEST(SceneMainWindowDeath, SecondSceneManager) {
  EXPECT_DEATH(
      {
        znGuiApplication_ctor(nullptr, 1);
        znSceneManager_ctor(nullptr, 1);
        znSCMainWindow_ctor(nullptr, 1);
      },
      "znSceneManager::create - Only one instance of a scene manager allowed");
}

// At exit the scene manager's class clean-up ends it before the
// application releases the window: it ends once, without an assertion.
TEST(SceneMainWindowExit, SceneManagerEndsOnce) {
  for (const char *mode : {"keep", "replace"}) {
    SCOPED_TRACE(mode);
    std::string dir = zntest::freshDir(std::string("scmain_") + mode);
    auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znscgraph_probe_scmainwindow " + mode + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    size_t n = 0, at = r.out.find("probe: main done");
    ASSERT_NE(at, std::string::npos) << r.out;
    const size_t done = at;
    for (at = r.out.find("probe: scene manager destroyed"); at != std::string::npos;
         at = r.out.find("probe: scene manager destroyed", at + 1))
      n++;
    EXPECT_EQ(n, std::string(mode) == "keep" ? 1u : 2u) << r.out;
    size_t last = r.out.rfind("probe: scene manager destroyed");
    EXPECT_LT(done, last);
    EXPECT_LT(r.out.find("Cleaning up the system..."), last);
    EXPECT_NE(r.out.find("Cleaning done"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("zn_assert"), std::string::npos) << r.out;
  }
}

TEST(SceneMainWindowLayout, Field) {
  EXPECT_EQ(offsetof(znSCMainWindow, scman), sizeof(znMainWindow));
  EXPECT_EQ(sizeof(znSCMainWindow_VT), sizeof(znMainWindow_VT));
}

}  // namespace
