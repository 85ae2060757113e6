// A GUI program on the window back end under a private Xvfb, driven with
// xdotool: its window has the requested size and cannot be resized, frames
// paint into it, a left click reaches a widget and is logged, and Control-Q
// or the close box end the process with status 0 after the engine clean-up.
// Xvfb or xdotool missing fails the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zngui/probelog.h"
#include "zntest.h"
#include "znxvfb.h"

using namespace zntest;

namespace {

constexpr int W = 200, H = 150;
const std::string kProbe = std::string(ZN_PROBE_DIR) + "/zngui_probe_mainloop";
const std::string kTitle = "^zngui_probe_mainloop$";

std::unique_ptr<Xvfb> xvfb;

// Waits up to the seconds for the condition, checking every 20 ms.
template <class F>
bool within(double seconds, F done) {
  for (int i = 0; i < (int)(seconds * 50); i++) {
    if (done()) return true;
    usleep(20000);
  }
  return done();
}

std::vector<int> rgbAt(unsigned long id, int x, int y) {
  uint8_t p[3] = {0, 0, 0};
  if (!windowPixel(id, x, y, p)) return {};
  return {p[0], p[1], p[2]};
}

class MainLoopWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb = std::make_unique<Xvfb>("640x480x24"); }
  static void TearDownTestSuite() { xvfb.reset(); }

  void SetUp() override {
    ASSERT_TRUE(xvfb->ok()) << xvfb->error();
    ASSERT_EQ(missingPrograms({"xdotool", "import"}), "") << "not installed";
  }

  // Starts the program in a fresh folder and waits for its first frame:
  // the target's colour at its place.
  void start(const std::string &name) {
    dir = freshDir(name);
    ASSERT_FALSE(dir.empty());
    program = std::make_unique<Child>(
        std::vector<std::string>{kProbe, "window", std::to_string(W), std::to_string(H)}, dir,
        dir + "/out.txt");
    ASSERT_TRUE(program->started());
    id = findWindow(kTitle, 20);
    ASSERT_NE(id, 0u) << "no window named " << kTitle << "\n" << log();
    ASSERT_TRUE(within(10, [&] { return rgbAt(id, 20, 30) == std::vector<int>{200, 40, 40}; }))
        << "the target was not painted\n" << log();
  }
  // Standard output reaches the file at exit; the log file line by line.
  std::string output() const { return readFile(dir + "/out.txt"); }
  std::string log() const { return readFile(dir + "/zenthra.log"); }
  // The program ended with status 0 and its log ends with the clean-up.
  void expectCleanEnd() {
    EXPECT_EQ(program->wait(20), 0) << output();
    EXPECT_NE(log().find("probe: context at clean-up: current\n"), std::string::npos);
    EXPECT_EQ(lastTwoLogLines(dir + "/zenthra.log"),
              (std::vector<std::string>{"Cleaning up the system...", "Cleaning done"}));
  }

  std::string dir;
  std::unique_ptr<Child> program;
  unsigned long id = 0;
};

}  // namespace

TEST_F(MainLoopWindow, ClickReachesTheWidgetAndControlQEndsTheProgram) {
  start("click");
  if (HasFatalFailure()) return;
  int w = 0, h = 0, minW, minH, maxW, maxH;
  ASSERT_TRUE(windowSize(id, &w, &h));
  EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({W, H}));
  ASSERT_TRUE(sizeHints(id, &minW, &minH, &maxW, &maxH));
  EXPECT_EQ(std::vector<int>({minW, minH, maxW, maxH}), std::vector<int>({W, H, W, H}));
  // The view's top left is the window's: the main window's colour around
  // the target at (20, 30, 60, 40).
  EXPECT_EQ(rgbAt(id, 19, 30), (std::vector<int>{40, 40, 200}));
  EXPECT_EQ(rgbAt(id, 79, 69), (std::vector<int>{200, 40, 40}));
  EXPECT_EQ(rgbAt(id, 80, 70), (std::vector<int>{40, 40, 200}));
  EXPECT_TRUE(screenshot(id, dir + "/window.png"));

  const std::string win = std::to_string(id);
  ASSERT_EQ(xdotool({"mousemove", "--window", win, "30", "41", "click", "1"}).status, 0);
  ASSERT_TRUE(within(10, [&] {
    return log().find("probe: target got 6") != std::string::npos;
  })) << log();
  ASSERT_EQ(xdotool({"windowfocus", win, "key", "ctrl+q"}).status, 0);
  expectCleanEnd();
  // Press and release may come within one frame: the view's lines and the
  // target's each in order.
  EXPECT_EQ(linesStarting(log(), {"ZN_DEBUG: Left mouse down", "ZN_DEBUG: Left mouse up"}),
            (std::vector<std::string>{"ZN_DEBUG: Left mouse down: 30.000000, 41.000000",
                                      "ZN_DEBUG: Left mouse up: 30.000000, 41.000000"}));
  EXPECT_EQ(linesStarting(log(), {"probe: target got 5", "probe: target got 6"}),
            (std::vector<std::string>{"probe: target got 5 at 10, 11 buttons 8",
                                      "probe: target got 6 at 10, 11 buttons 8"}));
  EXPECT_NE(output().find("probe: run returned 0 after "), std::string::npos);
}

// Closing the window ends the program.
TEST_F(MainLoopWindow, CloseBoxEndsTheProgram) {
  start("close");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(closeWindow(id));
  expectCleanEnd();
}
