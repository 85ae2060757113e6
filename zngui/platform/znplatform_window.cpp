// Window, mouse input and frame timer through GLFW.
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <ctime>

#include "zncore/znlog.h"
#include "zngui/platform/znplatform.h"

struct znPlatformWindow {
  GLFWwindow *glfw;
  znPlatformCallbacks callbacks;
  int buttons;  // ZN_PLATFORM_BUTTON_LEFT while the left button is down
  // The pointer as of the last event handled: asking the server instead
  // would give where it is now, past events still queued.
  double x, y;
  int havePos;
  int quit;
};

static_assert(ZN_PLATFORM_FRAME_INTERVAL == (double)(1.0f / 60.0f));

static int windowCount = 0;

static void glfwError(int code, const char *description) {
  ZN_DEBUG("znPlatform - GLFW error %d: %s\n", code, description);
}

static int modifierBits(int mods) {
  int bits = 0;
  if (mods & GLFW_MOD_SHIFT) bits |= ZN_PLATFORM_MOD_SHIFT;
  if (mods & GLFW_MOD_CONTROL) bits |= ZN_PLATFORM_MOD_CONTROL;
  if (mods & GLFW_MOD_ALT) bits |= ZN_PLATFORM_MOD_ALT;
  return bits;
}

static znPlatformWindow *fromGlfw(GLFWwindow *w) {
  return static_cast<znPlatformWindow *>(glfwGetWindowUserPointer(w));
}

static void quitCommand(znPlatformWindow *win) {
  if (win->callbacks.quit)
    win->callbacks.quit(win->callbacks.user);
  else
    win->quit = 1;
}

static void onMouseButton(GLFWwindow *w, int button, int action, int mods) {
  znPlatformWindow *win = fromGlfw(w);
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;  // only the left button is reported
  if (!win->havePos) {
    glfwGetCursorPos(w, &win->x, &win->y);
    win->havePos = 1;
  }
  const double x = win->x, y = win->y;
  const znPlatformCallbacks &cb = win->callbacks;
  if (action == GLFW_PRESS) {
    win->buttons |= ZN_PLATFORM_BUTTON_LEFT;
    if (cb.mousePress) cb.mousePress(cb.user, x, y, modifierBits(mods));
  } else if (action == GLFW_RELEASE) {
    win->buttons &= ~ZN_PLATFORM_BUTTON_LEFT;
    if (cb.mouseRelease) cb.mouseRelease(cb.user, x, y, modifierBits(mods));
  }
}

// GLFW reports no modifiers with motion: read the keys.
static int heldModifiers(GLFWwindow *w) {
  int bits = 0;
  if (glfwGetKey(w, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
      glfwGetKey(w, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS)
    bits |= ZN_PLATFORM_MOD_SHIFT;
  if (glfwGetKey(w, GLFW_KEY_LEFT_CONTROL) == GLFW_PRESS ||
      glfwGetKey(w, GLFW_KEY_RIGHT_CONTROL) == GLFW_PRESS)
    bits |= ZN_PLATFORM_MOD_CONTROL;
  if (glfwGetKey(w, GLFW_KEY_LEFT_ALT) == GLFW_PRESS ||
      glfwGetKey(w, GLFW_KEY_RIGHT_ALT) == GLFW_PRESS)
    bits |= ZN_PLATFORM_MOD_ALT;
  return bits;
}

static void onCursorPos(GLFWwindow *w, double x, double y) {
  znPlatformWindow *win = fromGlfw(w);
  win->x = x;
  win->y = y;
  win->havePos = 1;
  const znPlatformCallbacks &cb = win->callbacks;
  if (cb.mouseMove) cb.mouseMove(cb.user, x, y, win->buttons, heldModifiers(w));
}

static void onKey(GLFWwindow *w, int key, int scancode, int action, int mods) {
  if (key == GLFW_KEY_Q && action == GLFW_PRESS && (mods & GLFW_MOD_CONTROL))
    quitCommand(fromGlfw(w));
}

static void onClose(GLFWwindow *w) {
  glfwSetWindowShouldClose(w, GLFW_FALSE);  // the quit command decides
  quitCommand(fromGlfw(w));
}

znPlatformWindow *znPlatform_createWindow(int width, int height, const char *title) {
  if (width <= 0 || height <= 0) return nullptr;
  glfwSetErrorCallback(glfwError);
  if (windowCount == 0 && !glfwInit()) return nullptr;
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 16);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  GLFWwindow *w = glfwCreateWindow(width, height, title ? title : "", nullptr, nullptr);
  if (!w) {
    if (windowCount == 0) glfwTerminate();
    return nullptr;
  }
  auto *win = static_cast<znPlatformWindow *>(calloc(1, sizeof(znPlatformWindow)));
  win->glfw = w;
  windowCount++;
  glfwSetWindowUserPointer(w, win);
  glfwSetMouseButtonCallback(w, onMouseButton);
  glfwSetCursorPosCallback(w, onCursorPos);
  glfwSetKeyCallback(w, onKey);
  glfwSetWindowCloseCallback(w, onClose);
  glfwMakeContextCurrent(w);
  glfwSwapInterval(1);
  return win;
}

void znPlatform_destroyWindow(znPlatformWindow *win) {
  if (!win) return;
  glfwDestroyWindow(win->glfw);
  free(win);
  if (--windowCount == 0) glfwTerminate();
}

void znPlatform_setCallbacks(znPlatformWindow *win, const znPlatformCallbacks *callbacks) {
  if (callbacks)
    win->callbacks = *callbacks;
  else
    win->callbacks = znPlatformCallbacks{};
}

void znPlatform_getWindowSize(znPlatformWindow *win, int *width, int *height) {
  glfwGetWindowSize(win->glfw, width, height);
}

void znPlatform_makeCurrent(znPlatformWindow *win) {
  glfwMakeContextCurrent(win ? win->glfw : nullptr);
}

void znPlatform_swapBuffers(znPlatformWindow *win) { glfwSwapBuffers(win->glfw); }

void znPlatform_pollEvents(void) {
  if (windowCount > 0) glfwPollEvents();
}

void znPlatform_waitEvents(double timeout) {
  if (windowCount == 0) return;
  if (timeout > 0)
    glfwWaitEventsTimeout(timeout);
  else
    glfwPollEvents();
}

int znPlatform_run(znPlatformWindow *win) {
  if (!win) return 0;
  win->quit = 0;
  double next = znPlatform_getTime() + ZN_PLATFORM_FRAME_INTERVAL;
  while (!win->quit) {
    double now = znPlatform_getTime();
    if (now < next) {
      glfwWaitEventsTimeout(next - now);
      continue;
    }
    // A late tick fires once; the ticks it missed are skipped.
    while (next <= now) next += ZN_PLATFORM_FRAME_INTERVAL;
    glfwMakeContextCurrent(win->glfw);
    if (win->callbacks.frame) win->callbacks.frame(win->callbacks.user);
    glfwSwapBuffers(win->glfw);
    glfwPollEvents();
  }
  return 1;
}

void znPlatform_quit(znPlatformWindow *win) {
  if (win) win->quit = 1;
}

double znPlatform_getTime(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}
