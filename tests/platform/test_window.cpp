// The GLFW window path under a private Xvfb server: frames, drawing in the
// frame callback, left-button input in top-left view coordinates through
// xdotool, and the quit command.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zngui/platform/znplatform.h"

extern char **environ;

namespace {

bool onPath(const char *program) {
  std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

pid_t spawn(const std::vector<std::string> &args, posix_spawn_file_actions_t *actions = nullptr) {
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Waits up to `seconds` for a child, then kills it; returns its exit status.
int reap(pid_t pid, double seconds) {
  int status = 0;
  for (double waited = 0; waited < seconds; waited += 0.01) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// One Xvfb for the whole executable, on a display it picks itself.
pid_t xvfb = -1;
std::string xvfbError;

class Window : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (xvfb > 0 || !onPath("Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) {
      xvfbError = "pipe failed";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "320x240x24",
                  "-nolisten", "tcp", "-noreset"},
                 &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    if (xvfb < 0 || display.empty()) {
      xvfbError = "Xvfb did not start";
      return;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      reap(xvfb, 5.0);
      xvfb = -1;
    }
  }

  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xvfbError.empty()) << xvfbError;
  }
  void TearDown() override {
    if (helper > 0) reap(helper, 5.0);
    znPlatform_destroyWindow(window);
  }

  // Opens the window; a failure is a failed test.
  void open(const char *title) {
    window = znPlatform_createWindow(W, H, title);
    ASSERT_NE(window, nullptr) << "no window on " << getenv("DISPLAY");
  }
  void xdotool(const std::vector<std::string> &args) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    helper = spawn(all);
    ASSERT_GT(helper, 0) << "xdotool did not start";
  }

  static constexpr int W = 160, H = 120;
  znPlatformWindow *window = nullptr;
  pid_t helper = -1;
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
  if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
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
  EXPECT_EQ(reap(helper, 5.0), 0);
  helper = -1;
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
  if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  open("zn-quit");
  for (bool withQuit : {false, true}) {
    Recorder rec;
    rec.window = window;
    znPlatformCallbacks cb = rec.callbacks(withQuit);
    znPlatform_setCallbacks(window, &cb);
    xdotool({"search", "--sync", "--name", "^zn-quit$", "mousemove", "--window", "%1", "5", "5",
             "windowfocus", "%1", "key", "ctrl+q"});
    ASSERT_EQ(znPlatform_run(window), 1);
    EXPECT_EQ(reap(helper, 5.0), 0);
    helper = -1;
    EXPECT_FALSE(rec.timedOut) << "Control-Q did not end the loop; with callback " << withQuit;
    EXPECT_EQ(rec.quits, withQuit ? 1 : 0);
  }
}

}  // namespace
