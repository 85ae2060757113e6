// Helpers for tests that run real windows on a private X server: Xvfb on a
// display it picks itself, child programs with a time limit, xdotool, and
// what Xlib tells of a window (size, size hints, pixels, the close box).
// Link `zn_xvfb`. Xvfb and xdotool missing is a failure, not a skip: the
// set-up script installs them.
//
//   zntest::Xvfb x("640x480x24");                 // DISPLAY set for children
//   ASSERT_TRUE(x.ok()) << x.error();
//   zntest::Child app({program, "window"}, dir, dir + "/out.txt");
//   unsigned long id = zntest::findWindow("^myprogram$", 10);
//   zntest::xdotool({"mousemove", "--window", std::to_string(id), "30", "40",
//                    "click", "1"});
//   EXPECT_EQ(app.wait(10), 0);
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zntest {

// The programs of the list that are not on PATH, separated by spaces.
std::string missingPrograms(std::initializer_list<const char *> programs);

// An Xvfb server with one screen ("WxHxD"), started with -displayfd so that
// it takes a free display; DISPLAY names it for this process and the
// programs it starts. Stopped by the destructor.
class Xvfb {
 public:
  explicit Xvfb(const std::string &screen = "640x480x24");
  ~Xvfb();
  Xvfb(const Xvfb &) = delete;
  Xvfb &operator=(const Xvfb &) = delete;
  bool ok() const { return error_.empty(); }
  const std::string &error() const { return error_; }
  const std::string &display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_, error_;
};

// A program started in a folder with its standard output and error going to
// a file. The destructor kills it when it still runs.
class Child {
 public:
  Child(const std::vector<std::string> &argv, const std::string &dir = ".",
        const std::string &output = "/dev/null");
  ~Child();
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;
  bool started() const { return pid_ > 0; }
  bool running();
  // Its exit status once it ended within the seconds, 128 + the signal that
  // ended it, or -1 when it did not end in time (it is killed then).
  int wait(double seconds);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

struct Ran {
  int status;  // as Child::wait
  std::string out;
};

// Runs a program to its end within the seconds; its standard output.
Ran runFor(const std::vector<std::string> &argv, double seconds);
// xdotool with the arguments, within the seconds.
Ran xdotool(const std::vector<std::string> &args, double seconds = 10);
// The first window whose name matches the regular expression, waited for up
// to the seconds; 0 when none appeared.
unsigned long findWindow(const std::string &name, double seconds = 10);

// What the X server tells of a window; false when it cannot be asked.
bool windowSize(unsigned long window, int *width, int *height);
// The minimum and maximum size of its size hints (0 where it sets none).
bool sizeHints(unsigned long window, int *minW, int *minH, int *maxW, int *maxH);
// The RGB of the window's pixel at (x, y).
bool windowPixel(unsigned long window, int x, int y, uint8_t rgb[3]);
// Sends WM_DELETE_WINDOW, as a window manager does for the close box.
bool closeWindow(unsigned long window);
// A screenshot of the window through ImageMagick's import.
bool screenshot(unsigned long window, const std::string &png);

}  // namespace zntest
