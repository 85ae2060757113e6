// The real program under Xvfb, driven by xdotool and watched through
// ImageMagick screenshots: one scenario table, run in order. A failing step
// keeps its screenshot and a copy of the program's log beside it in the
// test's folder; passing steps leave nothing. The screenshot with the model
// in view is also kept as znborderlayout.png (the README's picture).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "zngui/znpalette.h"
#include "znxvfb.h"
#include "zntest.h"

namespace {

// Drives the real program on an Xvfb display and judges it by pixels, exit status and log text.
// The test walks one table of steps in order and stops at the first that fails, because the steps
// share a Scenario: the running program, its window and whatever earlier steps did on screen. A
// step sends input through xdotool, takes a Shot of the window and compares single pixels with
// palette colours, or two shots over a rectangle. It answers with an empty string when it holds,
// otherwise with the reason. The first step starts the program with the model, the last starts a
// second run without it.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &) const = default;
};
// Lets expectPixel write both colours into its failure text.
std::ostream &operator<<(std::ostream &os, const Rgb &c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A screenshot's pixels, read back through ImageMagick.
struct Shot {
  // Taken from the window, not from the picture, so ok() also checks that the two agree.
  int w = 0, h = 0;
  std::string rgb;
  // False for a default Shot, which shoot returns when the capture fails, and when convert gave
  // too few or too many bytes. A 1024 x 768 window needs 1024 * 768 * 3 = 2359296 bytes.
  bool ok() const { return w > 0 && rgb.size() == (size_t)w * h * 3; }
  Rgb at(int x, int y) const {
    // There is no range check, so ok() must hold and the point must lie inside the shot. With w =
    // 1024, pixel (2, 1) starts at byte (1 * 1024 + 2) * 3 = 3078.
    const size_t i = ((size_t)y * w + x) * 3;
    // A char may be signed; through uint8_t the byte 0xC8 reads as 200, not -56, and can equal a
    // palette component.
    return Rgb{(uint8_t)rgb[i], (uint8_t)rgb[i + 1], (uint8_t)rgb[i + 2]};
  }
  // Pixels that differ from the other shot inside x, y, w, h.
  int differ(const Shot &o, int x0, int y0, int cw, int ch) const {
    // A count rather than a yes or no, since the steps set their own limits: more than 50, at
    // least 100, or exactly 0. Both shots must cover the rectangle.
    int n = 0;
    for (int y = y0; y < y0 + ch; y++)
      for (int x = x0; x < x0 + cw; x++) n += at(x, y) == o.at(x, y) ? 0 : 1;
    return n;
  }
};

// Reads a newly built palette, so the expected colours are not numbers copied into the test.
Rgb paletteRgb(uint32_t role) {
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor *c = ZN_CALL(p, getColor, role);
  // The components are copied out before the palette is released, so nothing relies on c
  // afterwards.
  Rgb out{c->r, c->g, c->b};
  zn::unRef(p);
  return out;
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// One run of the program in a folder of its own.
struct Run {
  std::string dir;
  // Owned by the run: start() drops the previous program when it assigns a new Run.
  std::unique_ptr<zntest::Child> program;
  unsigned long window = 0;
  // Counts the screenshots from 1; the test uses it to find the files a passing step took.
  int shots = 0;
  std::string lastShot;
};

class Scenario {
 public:
  // Declared before run, so it is built first and destroyed last: the display outlives the
  // program's Child. The screen is larger than the 1024 x 768 window.
  zntest::Xvfb xvfb{"1280x1024x24"};
  Run run;
  const Rgb active = paletteRgb(znPaletteColor_TitleBarActive);
  const Rgb inactive = paletteRgb(znPaletteColor_TitleBarInactive);
  const Rgb background = paletteRgb(znPaletteColor_Widget);
  const Rgb face = paletteRgb(znPaletteColor_Face);
  Shot before;  // kept between steps

  // A folder with the program's resources, the model left out on request.
  bool start(const std::string &name, bool withModel) {
    // Also resets the screenshot counter and the window id, so a second start numbers its pictures
    // from 1 again.
    run = Run{};
    run.dir = zntest::freshDir(name);
    if (run.dir.empty()) return false;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    // Made absolute because the path serves both commands issued from this folder and the program,
    // which runs inside its own.
    run.dir = std::string(cwd) + "/" + name;
    for (const char *d : {"fonts", "images", "3dobjects", "c:"}) {
      // Leaving out this one link is the whole difference between the two runs.
      if (!withModel && std::string(d) == "3dobjects") continue;
      std::string cmd = std::string("ln -s '") + ZN_DEMO_DIR + "/" + d + "' '" + run.dir + "/" + d + "'";
      if (system(cmd.c_str()) != 0) return false;
    }
    run.program = std::make_unique<zntest::Child>(std::vector<std::string>{ZN_DEMO_PROGRAM},
                                                  run.dir, run.dir + "/output.txt");
    // The pattern is anchored at both ends, so a longer title that merely contains the name does
    // not match. 0 means no window was found.
    run.window = zntest::findWindow("^znborderlayout$", 30);
    pause(1.0);  // the first frames
    return run.window != 0;
  }

  Shot shoot(const std::string &name) {
    Shot s;
    // The path is recorded before the capture, so it names the latest attempt even when that
    // fails. The first picture of a run is 1-start.png or 1-still-a.png.
    run.lastShot = run.dir + "/" + std::to_string(++run.shots) + "-" + name + ".png";
    if (!zntest::screenshot(run.window, run.lastShot)) return s;
    if (!zntest::windowSize(run.window, &s.w, &s.h)) return s;
    // Raw bytes at 8 bits a channel, so the three bytes a pixel that Shot counts on hold whatever
    // depth the PNG has.
    s.rgb = zntest::runFor({"convert", run.lastShot, "-depth", "8", "rgb:-"}, 20).out;
    return s;
  }

  // The command always begins with a move in window coordinates, so args must start with x and y.
  // More xdotool commands may follow in the same call, such as "click", "1".
  bool xdo(const std::vector<std::string> &args) {
    std::vector<std::string> all{"mousemove", "--window", std::to_string(run.window)};
    all.insert(all.end(), args.begin(), args.end());
    return zntest::xdotool(all).status == 0;
  }
  bool clickAt(int x, int y, int button = 1) {
    bool ok = xdo({std::to_string(x), std::to_string(y), "click", std::to_string(button)});
    // Gives the program time to handle the click and draw before a screenshot is taken.
    pause(0.3);
    return ok;
  }
  std::string log() const { return zntest::readFile(run.dir + "/zenthra.log"); }
};

struct Step {
  const char *name;
  // Empty when the step holds, else what went wrong.
  std::function<std::string(Scenario &)> run;
};

// The match is exact, without tolerance. An unusable shot is a failure too, so callers need no
// ok() check of their own.
std::string expectPixel(const Shot &s, int x, int y, const Rgb &want, const char *what) {
  if (!s.ok()) return "no screenshot";
  if (s.at(x, y) == want) return "";
  std::ostringstream os;
  os << what << " at (" << x << ", " << y << ") is " << s.at(x, y) << ", not " << want;
  return os.str();
}

// The windows' title bars: the lower half in the window's title colour,
// clear of its text and buttons.
constexpr int kTreeX = 290 + 150, kTreeY = 350 + 15;
// The window's corner plus an offset into its title: (430 + 150, 480 + 15) = (580, 495).
constexpr int kRibbonX = 430 + 150, kRibbonY = 480 + 15;
// The border-layout window's title strip, and its 3D view's middle.
constexpr int kBorderTitleX = 400, kBorderTitleY = 118;
// Covers x 230 to 529 and y 200 to 449, which is 75000 pixels.
constexpr int kViewX = 230, kViewY = 200, kViewW = 300, kViewH = 250;
// The menu bar's second title, and the strip the menu opens over.
constexpr int kMenuX = 200, kMenuY = 10;
constexpr int kMenuStripX = 160, kMenuStripY = 30, kMenuStripW = 200, kMenuStripH = 70;

// The order matters. The model step brings the border-layout window to the front, the drag step
// moves it, and the close step clicks its button at the new place. The lambdas capture nothing;
// what passes between steps lives in the Scenario.
std::vector<Step> scenario() {
  return {
      {"appears at 1024 x 768 with the ribbon window active",
       [](Scenario &s) -> std::string {
         if (!s.start("withmodel", true)) return "no window named znborderlayout";
         int w = 0, h = 0;
         // Checked first because the fixed coordinates of the later steps assume this size.
         if (!zntest::windowSize(s.run.window, &w, &h) || w != 1024 || h != 768)
           return "window is " + std::to_string(w) + " x " + std::to_string(h);
         Shot shot = s.shoot("start");
         std::string e = expectPixel(shot, kRibbonX, kRibbonY, s.active, "ribbon title");
         // Each further check runs only while e is empty, so the first mismatch is the one
         // reported.
         if (e.empty()) e = expectPixel(shot, kTreeX, kTreeY, s.inactive, "tree title");
         if (e.empty()) e = expectPixel(shot, 1000, 10, s.face, "menu bar");
         if (e.empty()) e = expectPixel(shot, 1000, 400, s.background, "main window");
         return e;
       }},
      {"a click on a title raises and activates its window",
       [](Scenario &s) -> std::string {
         s.clickAt(kTreeX, kTreeY - 8);
         Shot shot = s.shoot("raised");
         std::string e = expectPixel(shot, kTreeX, kTreeY, s.active, "tree title");
         // This point stays visible after the raise: the tree window ends at x 290 + 200 = 490,
         // left of 580.
         if (e.empty()) e = expectPixel(shot, kRibbonX, kRibbonY, s.inactive, "ribbon title");
         return e;
       }},
      {"the model turns between two screenshots",
       [](Scenario &s) -> std::string {
         // Raises the border-layout window so that no other window covers its 3D view.
         s.clickAt(kBorderTitleX, kBorderTitleY);
         Shot a = s.shoot("model-a");
         // Must come before the next shoot, while lastShot still names the first picture.
         zntest::run(".", "cp '" + s.run.lastShot + "' znborderlayout.png");
         pause(0.5);
         Shot b = s.shoot("model-b");
         if (!a.ok() || !b.ok()) return "no screenshot";
         const int n = a.differ(b, kViewX, kViewY, kViewW, kViewH);
         return n > 50 ? "" : "only " + std::to_string(n) + " pixels of the 3D view changed";
       }},
      {"a menu opens and closes",
       [](Scenario &s) -> std::string {
         s.before = s.shoot("menu-closed");
         // Into the bar, then a step inside it: the bar highlights on a
         // motion within it.
         s.xdo({std::to_string(kMenuX - 10), std::to_string(kMenuY)});
         pause(0.1);
         s.clickAt(kMenuX, kMenuY);
         Shot open = s.shoot("menu-open");
         if (!s.before.ok() || !open.ok()) return "no screenshot";
         if (s.before.differ(open, kMenuStripX, kMenuStripY, kMenuStripW, kMenuStripH) < 100)
           return "the menu did not open";
         // No demonstration window reaches x 1000, the furthest ending at 90 + 640 = 730, so the
         // click closes the menu without activating another window.
         s.clickAt(1000, 700);
         Shot closed = s.shoot("menu-closed-again");
         if (!closed.ok()) return "no screenshot";
         // Zero can be asked because the strip ends at y 99, above the 3D view, where the model
         // keeps turning.
         const int n = s.before.differ(closed, kMenuStripX, kMenuStripY, kMenuStripW, kMenuStripH);
         return n == 0 ? "" : "the menu left " + std::to_string(n) + " pixels changed";
       }},
      {"a window is dragged by its title",
       [](Scenario &s) -> std::string {
         s.xdo({std::to_string(kBorderTitleX), std::to_string(kBorderTitleY), "mousedown", "1"});
         pause(0.2);
         // Moves in four stages with the button held, so the program sees a drag rather than one
         // jump. The window's corner goes from (60, 110) to (260, 310).
         for (int d = 50; d <= 200; d += 50) {
           s.xdo({std::to_string(kBorderTitleX + d), std::to_string(kBorderTitleY + d)});
           pause(0.1);
         }
         // Releases where the last move ended, so the release adds no distance.
         s.xdo({std::to_string(kBorderTitleX + 200), std::to_string(kBorderTitleY + 200), "mouseup", "1"});
         pause(0.3);
         Shot shot = s.shoot("dragged");
         // The window now at (260, 310): its title's lower half near the right.
         return expectPixel(shot, 260 + 640 - 50, 310 + 15, s.active, "moved border title");
       }},
      {"the close button hides the window",
       [](Scenario &s) -> std::string {
         // The button is found from the moved window's right edge: (900 - 12, 310 + 10) = (888,
         // 320).
         s.clickAt(260 + 640 - 12, 310 + 10);
         Shot shot = s.shoot("closed");
         return expectPixel(shot, 260 + 640 - 50, 310 + 15, s.background, "where the window was");
       }},
      {"a right click changes nothing",
       [](Scenario &s) -> std::string {
         Shot a = s.shoot("right-before");
         s.clickAt(500, 400, 3);
         s.clickAt(20, 10, 3);
         Shot b = s.shoot("right-after");
         if (!a.ok() || !b.ok()) return "no screenshot";
         // The whole window can be compared because the step before hid the 3D view with its
         // turning model.
         const int n = a.differ(b, 0, 0, a.w, a.h);
         return n == 0 ? "" : std::to_string(n) + " pixels changed";
       }},
      {"Control-Q ends the program with status 0 after the clean-up",
       [](Scenario &s) -> std::string {
         // The move is there only because xdo starts with one. The window gets the keyboard focus
         // before the key is sent.
         s.xdo({"5", "5", "windowfocus", std::to_string(s.run.window), "key", "ctrl+q"});
         const int status = s.run.program->wait(20);
         if (status != 0) return "exit status " + std::to_string(status);
         // Read after the program has ended, so the clean-up lines are in it.
         std::string log = s.log();
         // The clean-up's first and last lines close the log; between them
         // only what the clean-up itself writes.
         const std::string first = "Cleaning up the system...\n", last = "Cleaning done\n";
         const size_t from = log.rfind(first);
         // The size test comes before the subtraction, which would wrap round for a log shorter
         // than the last line.
         if (from == std::string::npos || log.size() < last.size() ||
             log.compare(log.size() - last.size(), last.size(), last) != 0)
           return "the log does not end with the clean-up lines";
         // Searched from the clean-up line on, as clicks of earlier steps may be logged before it.
         if (log.find("Left mouse", from) != std::string::npos) return "input logged after the clean-up began";
         // The first and the last match are at the same place when the line occurs once, and also
         // when it does not occur.
         if (log.find("Zenthra - Loading library: znshrend") != log.rfind("Zenthra - Loading library: znshrend"))
           return "the renderer library was loaded twice";
         // The program's classes register themselves, after every library.
         const size_t loaded = log.rfind("Zenthra - Loading library: ");
         for (const char *k : {"znColoredWidget", "znSwitcherWidget", "znPaletteEditor", "znSimplePulseHandler"}) {
           // The line break ends the name, so a longer class name with the same beginning does not
           // match.
           const size_t at = log.find(std::string("OOP: Registered new class: ") + k + "\n");
           if (at == std::string::npos || at < loaded) return std::string(k) + " was not registered at its first use";
         }
         return "";
       }},
      {"without the model file the program starts and the 3D view stays still",
       [](Scenario &s) -> std::string {
         // The first program has exited by now, so the title finds the new window.
         if (!s.start("withoutmodel", false)) return "no window named znborderlayout";
         s.clickAt(kBorderTitleX, kBorderTitleY);
         Shot a = s.shoot("still-a");
         pause(0.5);
         Shot b = s.shoot("still-b");
         if (!a.ok() || !b.ok()) return "no screenshot";
         const int n = a.differ(b, kViewX, kViewY, kViewW, kViewH);
         if (n != 0) return std::to_string(n) + " pixels of the 3D view changed";
         s.xdo({"5", "5", "windowfocus", std::to_string(s.run.window), "key", "ctrl+q"});
         const int status = s.run.program->wait(20);
         return status == 0 ? "" : "exit status " + std::to_string(status);
       }},
  };
}

TEST(EndToEnd, Scenario) {
  ASSERT_EQ(zntest::missingPrograms({"Xvfb", "xdotool", "import", "convert"}), "") << "not installed";
  // Built only after the check above, since its first member needs Xvfb.
  Scenario s;
  ASSERT_TRUE(s.xvfb.ok()) << s.xvfb.error();
  for (const Step &step : scenario()) {
    const int first = s.run.shots;
    // A step that calls start() changes the folder and restarts the counter; this copy is how the
    // deletion below notices.
    const std::string dir = s.run.dir;
    std::string why = step.run(s);
    if (!why.empty()) {
      if (!s.run.dir.empty()) zntest::run(".", "cp '" + s.run.dir + "/zenthra.log' '" + s.run.lastShot + ".log'");
      ADD_FAILURE() << step.name << ": " << why << "\n  kept: " << s.run.lastShot << " and its .log";
      // Later steps build on the state this one should have left, so they are not tried.
      return;
    }
    // A passing step leaves no screenshot behind.
    const std::string here = s.run.dir == dir ? s.run.dir : s.run.dir;
    // Deletes this step's pictures only. With first = 2 and shots = 4 that is 3-*.png and 4-*.png;
    // after a new start the count begins at 1.
    for (int i = (s.run.dir == dir ? first : 0) + 1; i <= s.run.shots; i++)
      zntest::run(here, "rm -f " + std::to_string(i) + "-*.png");
    std::printf("[ step ] %s: ok\n", step.name);
  }
}

}  // namespace
