// The GLFW window path under a private Xvfb server: frames, drawing in the
// frame callback, left-button input in top-left view coordinates through
// xdotool, the fixed size, and the quit command (Control-Q, the close box).
// Xvfb or xdotool missing fails the tests.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zngui/platform/znplatform.h"
#include "znxvfb.h"

namespace {

// One Xvfb for the whole executable.
std::unique_ptr<zntest::Xvfb> xvfb;

class Window : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!xvfb) xvfb = std::make_unique<zntest::Xvfb>("320x240x24");
  }
  static void TearDownTestSuite() { xvfb.reset(); }

  void SetUp() override {
    ASSERT_TRUE(xvfb->ok()) << xvfb->error();
    ASSERT_EQ(zntest::missingPrograms({"xdotool"}), "") << "not installed";
  }
  void TearDown() override {
    helper.reset();
    znPlatform_destroyWindow(window);
  }

  // Opens the window; a failure is a failed test.
  void open(const char *title) {
    window = znPlatform_createWindow(W, H, title);
    ASSERT_NE(window, nullptr) << "no window on " << xvfb->display();
  }
  // xdotool, running beside the window's loop.
  void xdotool(const std::vector<std::string> &args) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    helper = std::make_unique<zntest::Child>(all);
    ASSERT_TRUE(helper->started()) << "xdotool did not start";
  }
  int helperStatus() { return helper->wait(5.0); }

  static constexpr int W = 160, H = 120;
  znPlatformWindow *window = nullptr;
  std::unique_ptr<zntest::Child> helper;
};

struct Mouse {
  char kind;  // 'p' press, 'r' release, 'm' move
  double x, y;
  int buttons, modifiers;
};

// What the callbacks saw.
struct Recorder {
  znPlatformWindow *window = nullptr;
  int frames = 0, maxFrames = 300;  // 5 s at most
  bool timedOut = false;
  std::vector<double> frameTimes;
  std::vector<Mouse> mouse;
  int quits = 0;
  void (*onFrame)(Recorder *) = nullptr;
  bool (*done)(Recorder *) = nullptr;

  static Recorder *of(void *user) { return static_cast<Recorder *>(user); }
  static void frame(void *user) {
    Recorder *r = of(user);
    r->frames++;
    r->frameTimes.push_back(znPlatform_getTime());
    if (r->onFrame) r->onFrame(r);
    if (r->done && r->done(r)) znPlatform_quit(r->window);
    if (r->frames >= r->maxFrames) {
      r->timedOut = true;
      znPlatform_quit(r->window);
    }
  }
  static void press(void *user, double x, double y, int mods) {
    of(user)->mouse.push_back({'p', x, y, 0, mods});
  }
  static void release(void *user, double x, double y, int mods) {
    of(user)->mouse.push_back({'r', x, y, 0, mods});
  }
  static void move(void *user, double x, double y, int buttons, int mods) {
    of(user)->mouse.push_back({'m', x, y, buttons, mods});
  }
  static void quit(void *user) {
    of(user)->quits++;
    znPlatform_quit(of(user)->window);
  }
  znPlatformCallbacks callbacks(bool withQuit) {
    znPlatformCallbacks cb{};
    cb.user = this;
    cb.frame = frame;
    cb.mousePress = press;
    cb.mouseRelease = release;
    cb.mouseMove = move;
    cb.quit = withQuit ? quit : nullptr;
    return cb;
  }
};

TEST_F(Window, FramesTickAtSixtyHertzWithTheContextCurrent) {
  open("zn-frames");
  int w = 0, h = 0;
  znPlatform_getWindowSize(window, &w, &h);
  EXPECT_EQ(w, W);
  EXPECT_EQ(h, H);
  static uint8_t corner[4], farCorner[4];
  static GLint viewport[4];
  Recorder rec;
  rec.window = window;
  rec.onFrame = [](Recorder *r) {
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glGetIntegerv(GL_VIEWPORT, viewport);
    znPlatform_readPixels(H, 0, 0, 1, 1, corner);
    znPlatform_readPixels(H, W - 1, H - 1, 1, 1, farCorner);
  };
  rec.done = [](Recorder *r) { return r->frames >= 13; };
  znPlatformCallbacks cb = rec.callbacks(false);
  znPlatform_setCallbacks(window, &cb);
  double start = znPlatform_getTime();
  EXPECT_EQ(znPlatform_run(window), 1);
  double elapsed = znPlatform_getTime() - start;
  ASSERT_EQ(rec.frames, 13);
  // The first tick comes one interval after the start; then one per interval
  // on average (a late tick is not repeated).
  EXPECT_GE(rec.frameTimes[0] - start, ZN_PLATFORM_FRAME_INTERVAL * 0.9);
  double average = (rec.frameTimes.back() - rec.frameTimes.front()) / 12;
  EXPECT_GE(average, ZN_PLATFORM_FRAME_INTERVAL * 0.9);
  EXPECT_LT(elapsed, 3.0);
  EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, W, H}));
  EXPECT_EQ(std::vector<int>(corner, corner + 4), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(std::vector<int>(farCorner, farCorner + 4), (std::vector<int>{0, 255, 0, 255}));
}

TEST_F(Window, LeftButtonAndMotionArriveInTopLeftViewCoordinates) {
  open("zn-click");
  Recorder rec;
  rec.window = window;
  // Done once the second release has arrived.
  rec.done = [](Recorder *r) {
    int releases = 0;
    for (const Mouse &m : r->mouse) releases += m.kind == 'r';
    return releases >= 2;
  };
  znPlatformCallbacks cb = rec.callbacks(false);
  znPlatform_setCallbacks(window, &cb);
  // A click at (37, 21), then a shift-drag from there to (50, 90).
  xdotool({"search", "--sync",    "--name",  "^zn-click$", "mousemove", "--window",
           "%1",     "37",        "21",      "click",      "1",         "keydown",
           "shift",  "mousedown", "1",       "mousemove",  "--window",  "%1",
           "50",     "90",        "mouseup", "1",          "keyup",     "shift"});
  ASSERT_EQ(znPlatform_run(window), 1);
  EXPECT_EQ(helperStatus(), 0);
  ASSERT_FALSE(rec.timedOut) << "no second release within 5 s; events seen: " << rec.mouse.size();

  std::vector<Mouse> buttons;
  for (const Mouse &m : rec.mouse)
    if (m.kind != 'm') buttons.push_back(m);
  ASSERT_EQ(buttons.size(), 4u);
  struct Want {
    char kind;
    double x, y;
    int modifiers;
  } want[] = {{'p', 37, 21, 0},
              {'r', 37, 21, 0},
              {'p', 37, 21, ZN_PLATFORM_MOD_SHIFT},
              {'r', 50, 90, ZN_PLATFORM_MOD_SHIFT}};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(buttons[i].kind, want[i].kind) << i;
    EXPECT_EQ(buttons[i].x, want[i].x) << i;
    EXPECT_EQ(buttons[i].y, want[i].y) << i;
    EXPECT_EQ(buttons[i].modifiers, want[i].modifiers) << i;
  }
  // The pointer reached (37, 21) with no button held, and (50, 90) while
  // dragging with the left button.
  bool movedUp = false, dragged = false;
  for (const Mouse &m : rec.mouse) {
    if (m.kind == 'm' && m.x == 37 && m.y == 21 && m.buttons == 0) movedUp = true;
    if (m.kind == 'm' && m.x == 50 && m.y == 90 && m.buttons == ZN_PLATFORM_BUTTON_LEFT)
      dragged = true;
  }
  EXPECT_TRUE(movedUp);
  EXPECT_TRUE(dragged);
}

TEST_F(Window, QuitCommandEndsTheLoopOrReachesTheCallback) {
  open("zn-quit");
  for (bool withQuit : {false, true}) {
    Recorder rec;
    rec.window = window;
    znPlatformCallbacks cb = rec.callbacks(withQuit);
    znPlatform_setCallbacks(window, &cb);
    xdotool({"search", "--sync", "--name", "^zn-quit$", "mousemove", "--window", "%1", "5", "5",
             "windowfocus", "%1", "key", "ctrl+q"});
    ASSERT_EQ(znPlatform_run(window), 1);
    EXPECT_EQ(helperStatus(), 0);
    EXPECT_FALSE(rec.timedOut) << "Control-Q did not end the loop; with callback " << withQuit;
    EXPECT_EQ(rec.quits, withQuit ? 1 : 0);
  }
}

// The size hints pin the size; a size forced on the window from outside
// (nothing enforces the hints without a window manager) is put back.
TEST_F(Window, SizeIsFixed) {
  open("zn-fixed");
  const unsigned long id = zntest::findWindow("^zn-fixed$", 5);
  ASSERT_NE(id, 0u);
  int minW, minH, maxW, maxH;
  ASSERT_TRUE(zntest::sizeHints(id, &minW, &minH, &maxW, &maxH));
  EXPECT_EQ(std::vector<int>({minW, minH, maxW, maxH}), std::vector<int>({W, H, W, H}));
  ASSERT_EQ(zntest::xdotool({"windowsize", std::to_string(id), "300", "200"}).status, 0);
  int w = 0, h = 0;
  ASSERT_TRUE(zntest::windowSize(id, &w, &h));
  EXPECT_EQ(w, 300);  // forced for now
  Recorder rec;
  rec.window = window;
  rec.done = [](Recorder *r) { return r->frames >= 20; };
  znPlatformCallbacks cb = rec.callbacks(false);
  znPlatform_setCallbacks(window, &cb);
  ASSERT_EQ(znPlatform_run(window), 1);
  ASSERT_TRUE(zntest::windowSize(id, &w, &h));
  EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({W, H}));
  znPlatform_getWindowSize(window, &w, &h);
  EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({W, H}));
}

TEST_F(Window, CloseBoxIsTheQuitCommand) {
  open("zn-close");
  const unsigned long id = zntest::findWindow("^zn-close$", 5);
  ASSERT_NE(id, 0u);
  for (bool withQuit : {false, true}) {
    Recorder rec;
    rec.window = window;
    znPlatformCallbacks cb = rec.callbacks(withQuit);
    znPlatform_setCallbacks(window, &cb);
    ASSERT_TRUE(zntest::closeWindow(id));
    ASSERT_EQ(znPlatform_run(window), 1);
    EXPECT_FALSE(rec.timedOut) << "the close box did not end the loop; with callback " << withQuit;
    EXPECT_EQ(rec.quits, withQuit ? 1 : 0);
  }
  // The window is still there: the quit command decides what closing does.
  int w = 0, h = 0;
  EXPECT_TRUE(zntest::windowSize(id, &w, &h));
}

}  // namespace
