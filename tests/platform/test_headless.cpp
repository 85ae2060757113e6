// The headless window: an off-screen context behind the window functions,
// input injected through the window's input steps, frames back to back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zngui/platform/znplatform.h"

namespace {

// Drives a window without a screen and checks what reaches its callbacks. Log supplies callbacks
// that turn each event into a line of text, the fixture installs them on a fresh window, and the
// tests inject input or run frames and compare the lines. The frame callback can inject Control-Q
// itself, which is how a test ends znPlatform_run from inside.
constexpr int W = 64, H = 48;

// The callbacks as lines: "press 3,4 m1", "move 5,6 b8 m0", "quit", "frame".
struct Log {
  znPlatformWindow *window = nullptr;
  std::vector<std::string> lines;
  int frames = 0, quitAt = 0;

  // The callbacks are lambdas without captures, so that they convert to plain function pointers;
  // the Log can reach them only through the user pointer.
  static Log *of(void *u) { return static_cast<Log *>(u); }
  static std::string at(double x, double y) {
    char buf[64];
    // %g drops trailing zeros, so 0 prints as 0 and 20.25 as 20.25, as the wanted lines spell
    // them.
    snprintf(buf, sizeof buf, "%g,%g", x, y);
    return buf;
  }
  // The result points back at this Log, which must stay in place while the window can call it.
  znPlatformCallbacks callbacks(bool withQuit) {
    znPlatformCallbacks cb{};
    cb.user = this;
    cb.mousePress = [](void *u, double x, double y, int m) {
      of(u)->lines.push_back("press " + at(x, y) + " m" + std::to_string(m));
    };
    cb.mouseRelease = [](void *u, double x, double y, int m) {
      of(u)->lines.push_back("release " + at(x, y) + " m" + std::to_string(m));
    };
    cb.mouseMove = [](void *u, double x, double y, int b, int m) {
      of(u)->lines.push_back("move " + at(x, y) + " b" + std::to_string(b) + " m" +
                             std::to_string(m));
    };
    cb.frame = [](void *u) {
      Log *l = of(u);
      l->frames++;
      // frames is at least 1 here, so the initial quitAt of 0 never fires; with 7 the seventh
      // frame injects the key.
      if (l->frames == l->quitAt) znPlatform_injectKey(l->window, 'Q', ZN_PLATFORM_MOD_CONTROL);
    };
    if (withQuit) cb.quit = [](void *u) {
      of(u)->lines.push_back("quit");
      znPlatform_quit(of(u)->window);
    };
    return cb;
  }
};

// Gives each test its own window with the quit callback set. cb is a member so that a test can
// replace one entry and set the callbacks again.
class Headless : public testing::Test {
 protected:
  void SetUp() override {
    window = znPlatform_createHeadlessWindow(W, H);
    ASSERT_NE(window, nullptr) << "no off-screen OpenGL context";
    log.window = window;
    cb = log.callbacks(true);
    znPlatform_setCallbacks(window, &cb);
  }
  // Destroys the window the member holds now, so a test that makes a new one has to store it
  // there.
  void TearDown() override { znPlatform_destroyWindow(window); }

  znPlatformWindow *window = nullptr;
  Log log;
  znPlatformCallbacks cb{};
};

TEST_F(Headless, SizeAndFramesWithTheContextCurrent) {
  int w = 0, h = 0;
  znPlatform_getWindowSize(window, &w, &h);
  EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({W, H}));
  EXPECT_EQ(znPlatform_createHeadlessWindow(0, 4), nullptr);
  // Another context made current in between: the frame makes the window's
  // current again.
  znPlatformOffscreen *other = znPlatform_createOffscreen(8, 8);
  ASSERT_NE(other, nullptr);
  // Static, because a lambda without captures can still use it.
  static uint8_t px[4];
  cb.frame = [](void *) {
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Column 63 lies outside the 8 by 8 surface, so green here shows that the window's own context
    // was drawn to and read.
    znPlatform_readPixels(H, W - 1, H - 1, 1, 1, px);
  };
  znPlatform_setCallbacks(window, &cb);
  znPlatform_frame(window);
  EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{0, 255, 0, 255}));
  znPlatform_destroyOffscreen(other);
}

// For 'k', button holds the key code. A 'b' step ignores x and y: the click lands where the last
// move left the pointer, or at 0,0 before any move.
struct Step {
  char kind;  // 'm' move, 'b' button, 'k' key, 'c' close
  double x, y;
  int button, pressed, mods;
};

// want is the complete list in order, so an extra callback fails the row just as a missing one
// does.
struct Sequence {
  const char *name;
  std::vector<Step> steps;
  std::vector<std::string> want;
};

TEST_F(Headless, InjectedInputTakesTheWindowsSteps) {
  const Sequence table[] = {
      {"press at the start point",
       {{'b', 0, 0, ZN_PLATFORM_MOUSE_LEFT, 1, 0}},
       {"press 0,0 m0"}},
      {"motion, then a click where the pointer is",
       {{'m', 10.5, 20.25, 0, 0, ZN_PLATFORM_MOD_SHIFT},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_LEFT, 1, ZN_PLATFORM_MOD_SHIFT},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_LEFT, 0, 0}},
       {"move 10.5,20.25 b0 m1", "press 10.5,20.25 m1", "release 10.5,20.25 m0"}},
      {"a drag carries the left button until the release",
       {{'b', 0, 0, ZN_PLATFORM_MOUSE_LEFT, 1, 0},
        {'m', 30, 40, 0, 0, 0},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_LEFT, 0, 0},
        {'m', 31, 41, 0, 0, 0}},
       {"press 0,0 m0", "move 30,40 b8 m0", "release 30,40 m0", "move 31,41 b0 m0"}},
      {"the other buttons are not reported",
       {{'b', 0, 0, ZN_PLATFORM_MOUSE_RIGHT, 1, 0},
        {'m', 5, 5, 0, 0, 0},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_RIGHT, 0, 0},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_MIDDLE, 1, 0},
        {'b', 0, 0, ZN_PLATFORM_MOUSE_MIDDLE, 0, 0}},
       {"move 5,5 b0 m0"}},
      {"Control-Q and the close box give the quit command, other keys nothing",
       {{'k', 0, 0, 'Q', 0, 0},
        {'k', 0, 0, 'W', 0, ZN_PLATFORM_MOD_CONTROL},
        {'k', 0, 0, 'Q', 0, ZN_PLATFORM_MOD_CONTROL | ZN_PLATFORM_MOD_SHIFT},
        {'c', 0, 0, 0, 0, 0}},
       {"quit", "quit"}},
  };
  for (const Sequence &s : table) {
    // A new window for each row, since a pointer position or a held button left from the row
    // before would change the lines.
    znPlatform_destroyWindow(window);
    window = znPlatform_createHeadlessWindow(W, H);
    ASSERT_NE(window, nullptr);
    // The quit callback calls znPlatform_quit on log.window, which would otherwise still point at
    // the destroyed window.
    log.window = window;
    log.lines.clear();
    znPlatform_setCallbacks(window, &cb);
    for (const Step &st : s.steps) {
      if (st.kind == 'm') znPlatform_injectMove(window, st.x, st.y, st.mods);
      if (st.kind == 'b') znPlatform_injectButton(window, st.button, st.pressed, st.mods);
      if (st.kind == 'k') znPlatform_injectKey(window, st.button, st.mods);
      if (st.kind == 'c') znPlatform_injectClose(window);
    }
    EXPECT_EQ(log.lines, s.want) << s.name;
  }
}

// Frames follow each other until the quit command, with or without a quit
// callback.
TEST_F(Headless, RunEndsAtTheQuitCommand) {
  for (bool withQuit : {true, false}) {
    // Without this reset the second pass would count on from 8, never meet quitAt and never inject
    // the key that ends the run.
    log.frames = 0;
    log.quitAt = 7;
    log.lines.clear();
    cb = log.callbacks(withQuit);
    znPlatform_setCallbacks(window, &cb);
    // Both passes run the same window, so a quit must not keep it from running again.
    ASSERT_EQ(znPlatform_run(window), 1);
    EXPECT_EQ(log.frames, 7) << withQuit;
    EXPECT_EQ(log.lines, withQuit ? std::vector<std::string>{"quit"} : std::vector<std::string>{});
  }
  EXPECT_EQ(znPlatform_run(nullptr), 0);
}

}  // namespace
