/*
 * Starts child programs under time limits and asks an X server about windows on behalf of tests.
 * Programs are launched by start() and collected by reap(), which the Xvfb, Child and runFor code
 * share, so a child is either reaped or killed within its limit. The Xvfb constructor puts its
 * display in DISPLAY, where the launched programs and withDisplay() find it, so a server has to be
 * up before the window helpers can reach it. The X error flag and handler belong to the whole
 * process, so two threads must not be in withDisplay() at once.
 */
#include "znxvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace zntest {

namespace {

double now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

// fork and exec in the folder dir with the child's output going to outFd
// or to the file at output (a path from the current folder); keepFd stays
// open across exec. -1 when it could not start.
pid_t start(const std::vector<std::string> &args, const std::string &dir,
            const std::string &output, int outFd = -1, int keepFd = -1) {
  if (args.empty()) return -1;
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  fflush(nullptr);
  pid_t pid = fork();
  // Leaves for the parent with the child's pid and for a failed fork with -1. The child alone goes
  // on, and ends in exec or _exit, so it never returns into the test.
  if (pid != 0) return pid;
  // Opened before the chdir, or a relative output path would land in dir.
  int fd = outFd >= 0 ? outFd : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || chdir(dir.c_str()) != 0) _exit(127);
  dup2(fd, 1);
  // With a caller's descriptor only standard output goes there, so error text does not mix into
  // what runFor collects.
  if (outFd < 0) dup2(fd, 2);
  int null = open("/dev/null", O_RDONLY);
  if (null >= 0) dup2(null, 0);
  // Drops the test's other descriptors, pipe ends among them; a stray write end in a child would
  // hold back the end of file that a reader waits for.
  for (int i = 3; i < 1024; i++)
    if (i != keepFd) close(i);
  execvp(argv[0], argv.data());
  // A program that cannot be executed thus shows as exit status 127, not as a failed start.
  _exit(127);
}

// exit(3) gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
int statusOf(int st) {
  if (WIFEXITED(st)) return WEXITSTATUS(st);
  return WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
}

// Waits for a child up to the seconds; its status, or -1 after killing it.
int reap(pid_t pid, double seconds) {
  const double end = now() + seconds;
  int st = 0;
  for (;;) {
    // Looked at before the deadline, so even with 0 seconds a child that has already ended yields
    // its real status.
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return statusOf(st);
    if (r < 0) return -1;
    if (now() >= end) break;
    usleep(5000);
  }
  kill(pid, SIGKILL);
  // Blocks only briefly after SIGKILL and is needed so that no zombie stays behind.
  waitpid(pid, &st, 0);
  return -1;
}

// Xlib calls on one window, with X errors answered as failures.
bool xError = false;
// Xlib's default handler would end the whole test process on an error such as a window that is
// gone.
int onXError(Display *, XErrorEvent *) {
  xError = true;
  return 0;
}

template <class F>
bool withDisplay(F f) {
  Display *d = XOpenDisplay(nullptr);
  if (!d) return false;
  XErrorHandler old = XSetErrorHandler(onXError);
  xError = false;
  bool ok = f(d);
  // X errors arrive late, and a request without a reply reports none by itself. The round trip
  // brings them in while our handler is still set and before the flag is read.
  XSync(d, False);
  ok = ok && !xError;
  XSetErrorHandler(old);
  XCloseDisplay(d);
  return ok;
}

}  // namespace

std::string missingPrograms(std::initializer_list<const char *> programs) {
  std::string missing;
  for (const char *p : programs) {
    std::string cmd = std::string("command -v '") + p + "' >/dev/null 2>&1";
    if (system(cmd.c_str()) != 0) missing += (missing.empty() ? "" : " ") + std::string(p);
  }
  return missing;
}

Xvfb::Xvfb(const std::string &screen) {
  if (!missingPrograms({"Xvfb"}).empty()) {
    error_ = "Xvfb is not installed (scripts/setup.sh installs it)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  // The server writes its display number to the descriptor named here, so that same number has to
  // stay open across exec; hence keepFd.
  pid_ = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                "tcp", "-noreset"},
               ".", "/dev/null", -1, fds[1]);
  // With our write end closed, a server that dies early gives end of file at once instead of using
  // up the 10 seconds.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  const double end = now() + 10;
  while (now() < end && poll(&p, 1, 1000) >= 0) {
    // A poll that timed out leaves revents 0 and goes round again until the deadline.
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (pid_ < 0 || number.empty()) {
    error_ = "Xvfb did not start";
    return;
  }
  // "99\n" read from the pipe becomes display ":99".
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  // SIGTERM lets the server remove its socket and lock file; reap turns to SIGKILL after 5
  // seconds.
  kill(pid_, SIGTERM);
  reap(pid_, 5);
}

Child::Child(const std::vector<std::string> &argv, const std::string &dir,
             const std::string &output)
    : pid_(start(argv, dir, output)) {}

Child::~Child() {
  if (running()) wait(0);
}

bool Child::running() {
  if (pid_ <= 0) return false;
  int st = 0;
  if (waitpid(pid_, &st, WNOHANG) != pid_) return true;
  status_ = statusOf(st);
  // A reaped pid may be given to another process, so it is forgotten here; wait() then answers
  // from status_.
  pid_ = -1;
  return false;
}

int Child::wait(double seconds) {
  if (pid_ > 0) {
    status_ = reap(pid_, seconds);
    pid_ = -1;
  }
  return status_;
}

Ran runFor(const std::vector<std::string> &argv, double seconds) {
  Ran r{-1, ""};
  int fds[2];
  if (pipe(fds) != 0) return r;
  pid_t pid = start(argv, ".", "", fds[1]);
  close(fds[1]);
  const double end = now() + seconds;
  pollfd p{fds[0], POLLIN, 0};
  char buf[4096];
  while (pid > 0 && now() < end) {
    // Waits in slices of 100 ms so that the deadline is checked even when the program prints
    // nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    r.out.append(buf, (size_t)n);
  }
  close(fds[0]);
  // Only the rest of the limit is left for the exit: 3 of 10 seconds spent reading leave 7. Past
  // the deadline it is 0, and a program still running is killed.
  if (pid > 0) r.status = reap(pid, end - now() > 0 ? end - now() : 0);
  return r;
}

Ran xdotool(const std::vector<std::string> &args, double seconds) {
  std::vector<std::string> all{"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  return runFor(all, seconds);
}

unsigned long findWindow(const std::string &name, double seconds) {
  Ran r = xdotool({"search", "--sync", "--name", name}, seconds);
  // With several matches, one id per line, strtoul stops at the first line's end.
  return r.status == 0 ? strtoul(r.out.c_str(), nullptr, 10) : 0;
}

bool windowSize(unsigned long window, int *width, int *height) {
  return withDisplay([&](Display *d) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
  });
}

bool sizeHints(unsigned long window, int *minW, int *minH, int *maxW, int *maxH) {
  return withDisplay([&](Display *d) {
    XSizeHints h;
    long supplied = 0;
    if (!XGetWMNormalHints(d, window, &h, &supplied)) return false;
    *minW = h.flags & PMinSize ? h.min_width : 0;
    *minH = h.flags & PMinSize ? h.min_height : 0;
    *maxW = h.flags & PMaxSize ? h.max_width : 0;
    *maxH = h.flags & PMaxSize ? h.max_height : 0;
    return true;
  });
}

bool windowPixel(unsigned long window, int x, int y, uint8_t rgb[3]) {
  return withDisplay([&](Display *d) {
    XImage *img = XGetImage(d, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    unsigned long p = XGetPixel(img, 0, 0);
    // Scales a channel of any width to 0..255. Mask 0xf800 becomes shift 11 and mask 31, so a raw
    // 31 gives 255 and a raw 16 gives 131; an empty mask gives 0.
    auto channel = [p](unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
      }
      return (uint8_t)(((p >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    rgb[0] = channel(img->red_mask);
    rgb[1] = channel(img->green_mask);
    rgb[2] = channel(img->blue_mask);
    XDestroyImage(img);
    return true;
  });
}

bool closeWindow(unsigned long window) {
  return withDisplay([&](Display *d) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, whatever events
    // it selected.
    return XSendEvent(d, window, False, NoEventMask, &e) != 0;
  });
}

bool screenshot(unsigned long window, const std::string &png) {
  return runFor({"import", "-window", std::to_string(window), png}, 20).status == 0;
}

}  // namespace zntest
