// The window glue on its headless back end: left-button input turned into
// the manager's mouse events with their log lines, the frame, the quit
// command and the GUI application's main loop; a whole program's run in a
// probe, which ends with the engine clean-up while the context is current.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "probelog.h"
#include "windowtest.h"
#include "zntest.h"

using namespace zntest;

namespace {

// "type buttons/modifiers x,y source" of every queued event, popped.
std::vector<std::string> drainQueue(znGuiManager *gm) {
  std::vector<std::string> out;
  while (znEvent *e = ZN_CALL(gm, popEvent)) {
    auto *m = zn::as<znMouseEvent>(e);
    out.push_back(m ? std::to_string(m->type) + " " + std::to_string(m->buttons) + "/" +
                          std::to_string(m->modifiers) + " " + std::to_string(m->x) + "," +
                          std::to_string(m->y) + (e->source ? " with source" : "")
                    : "not a mouse event");
    zn::unRef(e);
  }
  return out;
}

// The view's lines of the captured output.
std::vector<std::string> viewLines(const std::string &out) {
  return linesStarting(out, {"ZN_DEBUG: Left mouse"});
}

class OSWindow : public HeadlessTest {
 public:
  // Runs the input; the view's log lines and the events it queued.
  std::pair<std::vector<std::string>, std::vector<std::string>> input(
      const std::function<void(OSWindow &)> &steps) {
    testing::internal::CaptureStdout();
    steps(*this);
    std::string out = testing::internal::GetCapturedStdout();
    return {viewLines(out), drainQueue(manager)};
  }
  void holdLeft() {  // the manager's button bits, as a dispatched press leaves them
    press(1, 1);
    frame();
  }
};

struct Case {
  const char *name;
  std::function<void(OSWindow &)> steps;
  std::vector<std::string> log, events;
};

}  // namespace

TEST_F(OSWindow, InputBecomesQueuedMouseEventsWithLogLines) {
  const Case table[] = {
      {"press and release where the pointer is",
       [](OSWindow &t) {
         t.move(37, 21);
         t.press(37, 21);
         t.release(37, 21);
       },
       {"ZN_DEBUG: Left mouse moved: 37.000000, 21.000000",
        "ZN_DEBUG: Left mouse down: 37.000000, 21.000000",
        "ZN_DEBUG: Left mouse up: 37.000000, 21.000000"},
       {"1 0/0 37,21", "5 8/0 37,21", "6 8/0 37,21"}},
      {"the top-left corner, the bottom edge, positions truncated toward zero",
       [](OSWindow &t) {
         t.move(0, 0);
         t.press(0, 120);
         t.move(10.7, 99.99);
         t.move(-0.5, -3.9);
       },
       {"ZN_DEBUG: Left mouse moved: 0.000000, 0.000000",
        "ZN_DEBUG: Left mouse moved: 0.000000, 120.000000",
        "ZN_DEBUG: Left mouse down: 0.000000, 120.000000",
        "ZN_DEBUG: Left mouse moved: 10.700000, 99.990000",
        "ZN_DEBUG: Left mouse moved: -0.500000, -3.900000"},
       {"1 0/0 0,0", "1 0/0 0,120", "5 8/0 0,120", "1 0/0 10,99", "1 0/0 0,-3"}},
      {"a drag is a motion with the manager's button bits",
       [](OSWindow &t) {
         t.holdLeft();
         t.move(50, 60);
         t.release(50, 60);
       },
       {"ZN_DEBUG: Left mouse moved: 1.000000, 1.000000",
        "ZN_DEBUG: Left mouse down: 1.000000, 1.000000",
        "ZN_DEBUG: Left mouse moved: 50.000000, 60.000000",
        "ZN_DEBUG: Left mouse up: 50.000000, 60.000000"},
       {"1 8/8 50,60", "6 8/8 50,60"}},
      {"other buttons give no event and no line",
       [](OSWindow &t) {
         t.move(5, 6);
         t.rightClick(5, 6);
         znPlatform_injectButton(t.surface, ZN_PLATFORM_MOUSE_MIDDLE, 1, 0);
         znPlatform_injectButton(t.surface, ZN_PLATFORM_MOUSE_MIDDLE, 0, 0);
       },
       {"ZN_DEBUG: Left mouse moved: 5.000000, 6.000000"},
       {"1 0/0 5,6"}},
      {"the platform's modifiers are not the event's: the manager's are",
       [](OSWindow &t) {
         znPlatform_injectMove(t.surface, 3, 4, ZN_PLATFORM_MOD_SHIFT | ZN_PLATFORM_MOD_CONTROL);
         znPlatform_injectButton(t.surface, ZN_PLATFORM_MOUSE_LEFT, 1, ZN_PLATFORM_MOD_SHIFT);
       },
       {"ZN_DEBUG: Left mouse moved: 3.000000, 4.000000",
        "ZN_DEBUG: Left mouse down: 3.000000, 4.000000"},
       {"1 0/0 3,4", "5 8/0 3,4"}},
  };
  for (const Case &c : table) {
    close();
    ASSERT_TRUE(openHeadless(160, 120));
    auto [log, events] = input(c.steps);
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(events, c.events) << c.name;
  }
}

// One frame of the view: the queued input reaches the widget under it in its
// own coordinates, the tree is pulsed and painted into the surface.
TEST_F(OSWindow, FrameDispatchesPulsesAndPaints) {
  znWidget *target = widget(20, 30, 60, 40, main);
  ZN_CALL(target, setOpaque, 1);
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor red{200, 40, 40, 255};
  ZN_CALL(p, setColor, znPaletteColor_Widget, &red);
  ZN_CALL(target, setPalette, p);
  zn::unRef(p);
  SignalRecorder rec;
  listenWidget(rec, target, "target");
  static int pulses;
  pulses = 0;
  zn::connect(mainwin, "pulsing", mainwin, "count", +[](znObject *) { pulses++; }, 0);
  press(30.7, 41.2);
  release(30.7, 41.2);
  EXPECT_EQ(pulses, 0);
  frame();
  EXPECT_EQ(pulses, 1);
  std::vector<std::string> mouse;
  for (const std::string &l : rec.lines())
    if (l.find(".mouse") != std::string::npos) mouse.push_back(l);
  EXPECT_EQ(mouse, (std::vector<std::string>{"target.mouseMoved 1 target 10,11",
                                             "target.mouseEntered 2 target 10,11",
                                             "target.mousePressed 5 target 10,11",
                                             "target.mouseReleased 6 target 10,11"}))
      << testing::PrintToString(rec.lines());
  EXPECT_EQ(at(20, 30), pix(red));
  EXPECT_EQ(at(79, 69), pix(red));
  EXPECT_EQ(at(80, 70), rolePix(znPaletteColor_Widget));
  EXPECT_EQ(at(19, 30), rolePix(znPaletteColor_Widget));
  frame();
  EXPECT_EQ(pulses, 2);
}

// Control-Q and the close box are the quit command: the application's
// terminate(0). Closing the window ends the program.
TEST_F(OSWindow, QuitCommandTerminatesTheApplication) {
  for (bool box : {false, true}) {
    application->running = 1;
    application->exitcode = 5;
    if (box)
      closeBox();
    else
      quitKey();
    EXPECT_EQ(ZN_CALL(application, isRunning), 0) << box;
    EXPECT_EQ(application->exitcode, 0) << box;
  }
}

// The main loop runs frames until the quit command and returns; the surface
// it found open stays, the painter's view references point to it.
TEST_F(OSWindow, MainLoopRunsUntilTheQuitCommand) {
  static OSWindow *self;
  static int frames;
  static bool useBox;
  self = this;
  auto pulse = +[](znObject *) {
    ++frames;
    // A loop the command does not end gets Control-Q after 50 frames.
    if (frames == 4) useBox ? self->closeBox() : self->quitKey();
    if (frames == 50) self->quitKey();
  };
  zn::connect(mainwin, "pulsing", mainwin, "pulse", pulse, 0);
  for (bool box : {true, false}) {
    frames = 0;
    useBox = box;
    application->running = 1;
    application->exitcode = 5;
    ZN_CALL(application, mainLoop);
    EXPECT_EQ(frames, 4) << box;
    EXPECT_EQ(ZN_CALL(application, isRunning), 0);
    EXPECT_EQ(application->exitcode, 0);
    EXPECT_EQ(znOSWindow_getSurface(), surface);
    EXPECT_EQ(painter->view, surface);
    EXPECT_EQ(painter->glView, surface);
  }
}

TEST_F(OSWindow, ElapsedTimeAndSwapBuffer) {
  const double t0 = znOSWindow_getElapsedTime();
  EXPECT_GE(t0, 0.0);
  EXPECT_LT(t0, 60.0);
  usleep(20000);
  EXPECT_GE(znOSWindow_getElapsedTime() - t0, 0.015);
  int x = 0;
  EXPECT_EQ(znOSWindow_swapBuffer(&x), &x);
  EXPECT_EQ(znOSWindow_swapBuffer(nullptr), nullptr);
}

TEST(OSWindowGlue, ExportsAndNoMainWindow) {
  zntest::expectExports("zngui", {"znOSWindow_createWindow", "znOSWindow_mainLoop",
                                  "znOSWindow_swapBuffer", "znOSWindow_setBackend",
                                  "znOSWindow_getBackend", "znOSWindow_open",
                                  "znOSWindow_getSurface", "znOSWindow_close",
                                  "znOSWindow_getElapsedTime"});
  EXPECT_EQ(znOSWindow_getBackend(), ZN_OSWINDOW_WINDOW);
  EXPECT_DEATH(
      {
        znGuiApplication *a = znGuiApplication_ctor(nullptr, 1);
        ZN_CALL(static_cast<znApplication *>(a), mainLoop);
      },
      "znGuiApplication::run - Invalid main window");
}

// A whole program on the headless back end: injected input, Control-Q or
// the close box; run leaves its loop and cleans up with the context current,
// so the log ends with the clean-up lines.
TEST(OSWindowProgram, RunEndsWithTheCleanUpWhileTheContextIsCurrent) {
  for (const char *how : {"", "close"}) {
    std::string dir = freshDir(std::string("mainloop") + how);
    ASSERT_FALSE(dir.empty());
    auto r = run(dir, std::string(ZN_PROBE_DIR) + "/zngui_probe_mainloop headless 160 120 " + how);
    EXPECT_EQ(r.status, 0) << how << "\n" << r.out;
    const std::vector<std::string> want{
        "ZN_DEBUG: Left mouse moved: 30.700000, 41.200000",
        "probe: target got 1 at 10, 11 buttons 0",
        "ZN_DEBUG: Left mouse down: 30.700000, 41.200000",
        "probe: target got 5 at 10, 11 buttons 8",
        "ZN_DEBUG: Left mouse moved: 50.000000, 45.900000",
        "probe: target got 1 at 30, 15 buttons 8",
        "ZN_DEBUG: Left mouse up: 50.000000, 45.900000",
        "probe: target got 6 at 30, 15 buttons 8",
        "Cleaning up the system...",
        "probe: context at clean-up: current",
        "Cleaning done",
        "probe: run returned 0 after 6 frames"};
    EXPECT_EQ(linesStarting(r.out, {"probe: ", "ZN_DEBUG: Left mouse", "Cleaning"}), want) << how;
    EXPECT_EQ(lastTwoLogLines(dir + "/zenthra.log"),
              (std::vector<std::string>{"Cleaning up the system...", "Cleaning done"}))
        << how;
  }
}

// Without a display the window cannot open: the main loop logs it and
// terminates the application with 1, so run returns rather than looping.
TEST(OSWindowProgram, NoDisplayEndsRunWithOne) {
  std::string dir = freshDir("nodisplay");
  ASSERT_FALSE(dir.empty());
  auto r = run(dir, "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZN_PROBE_DIR) +
                        "/zngui_probe_mainloop window 160 120");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("ZN_DEBUG: znOSWindow_mainLoop - no window could be opened\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("probe: run returned 1 after 0 frames"), std::string::npos);
}
