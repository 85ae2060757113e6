// Window, mouse input and frame timer through GLFW. GLFW's events go through
// the inject functions, the input steps every window shares.
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <ctime>

#include "zncore/znlog.h"
#include "zngraphics/znpainter.h"
#include "zngui/platform/znplatform_private.h"

// Runs windows and their input, with a null glfw member selecting the headless path. GLFW's
// callbacks find the window record through the user pointer and pass events to the inject
// functions, which update the pointer and button state and then call the client. znPlatform_run
// paces the frames until the record's quit flag is set. Collected drawing is flushed before
// znPlatform_makeCurrent switches contexts and before buffers are swapped, so that it lands where
// it was meant to.
static_assert(ZN_PLATFORM_FRAME_INTERVAL == (double)(1.0f / 60.0f));
// Lets onMouseButton pass GLFW's button numbers on without converting them.
static_assert(ZN_PLATFORM_MOUSE_LEFT == GLFW_MOUSE_BUTTON_LEFT &&
              ZN_PLATFORM_MOUSE_RIGHT == GLFW_MOUSE_BUTTON_RIGHT &&
              ZN_PLATFORM_MOUSE_MIDDLE == GLFW_MOUSE_BUTTON_MIDDLE);
// Lets onKey pass GLFW's key code on as a character.
static_assert(GLFW_KEY_Q == 'Q');

// Counts GLFW windows; headless ones are left out. At 0 GLFW is not running, so the event
// functions must not call it.
static int windowCount = 0;

static void glfwError(int code, const char *description) {
  ZN_DEBUG("znPlatform - GLFW error %d: %s\n", code, description);
}

// With a quit callback the loop keeps running until the client calls znPlatform_quit, so the
// client can refuse to close.
static void quitCommand(znPlatformWindow *win) {
  if (win->callbacks.quit)
    win->callbacks.quit(win->callbacks.user);
  else
    win->quit = 1;
}

// The button state changes before the callback runs, so a move injected from inside the callback
// already carries the new state.
void znPlatform_injectButton(znPlatformWindow *win, int button, int pressed, int mods) {
  if (button != ZN_PLATFORM_MOUSE_LEFT) return;  // only the left button is reported
  const znPlatformCallbacks &cb = win->callbacks;
  if (pressed) {
    win->buttons |= ZN_PLATFORM_BUTTON_LEFT;
    if (cb.mousePress) cb.mousePress(cb.user, win->x, win->y, mods);
  } else {
    win->buttons &= ~ZN_PLATFORM_BUTTON_LEFT;
    if (cb.mouseRelease) cb.mouseRelease(cb.user, win->x, win->y, mods);
  }
}

// The position is stored because button input brings none of its own and uses the last one seen
// here.
void znPlatform_injectMove(znPlatformWindow *win, double x, double y, int mods) {
  win->x = x;
  win->y = y;
  win->havePos = 1;
  const znPlatformCallbacks &cb = win->callbacks;
  if (cb.mouseMove) cb.mouseMove(cb.user, x, y, win->buttons, mods);
}

void znPlatform_injectKey(znPlatformWindow *win, int key, int mods) {
  if (key == 'Q' && (mods & ZN_PLATFORM_MOD_CONTROL)) quitCommand(win);
}

void znPlatform_injectClose(znPlatformWindow *win) { quitCommand(win); }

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

// A click can arrive before any motion. Only then is the cursor position asked for; later clicks
// use the position of the last motion event.
static void onMouseButton(GLFWwindow *w, int button, int action, int mods) {
  znPlatformWindow *win = fromGlfw(w);
  if (!win->havePos) {
    glfwGetCursorPos(w, &win->x, &win->y);
    win->havePos = 1;
  }
  if (action == GLFW_PRESS || action == GLFW_RELEASE)
    znPlatform_injectButton(win, button, action == GLFW_PRESS, modifierBits(mods));
}

// GLFW reports no modifiers with motion: read the keys.
static int heldModifiers(GLFWwindow *w) {
  static const struct {
    int left, right, bit;
  } keys[] = {{GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT, ZN_PLATFORM_MOD_SHIFT},
              {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL, ZN_PLATFORM_MOD_CONTROL},
              {GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT, ZN_PLATFORM_MOD_ALT}};
  int bits = 0;
  for (const auto &k : keys)
    if (glfwGetKey(w, k.left) == GLFW_PRESS || glfwGetKey(w, k.right) == GLFW_PRESS) bits |= k.bit;
  return bits;
}

static void onCursorPos(GLFWwindow *w, double x, double y) {
  znPlatform_injectMove(fromGlfw(w), x, y, heldModifiers(w));
}

static void onKey(GLFWwindow *w, int key, int, int action, int mods) {
  if (action == GLFW_PRESS) znPlatform_injectKey(fromGlfw(w), key, modifierBits(mods));
}

// GLFW has already set its close flag when this runs. The main loop looks at the record's quit
// flag instead, so clearing GLFW's keeps the two from disagreeing when the client stays open.
static void onClose(GLFWwindow *w) {
  glfwSetWindowShouldClose(w, GLFW_FALSE);  // the quit command decides
  znPlatform_injectClose(fromGlfw(w));
}

// Without a window manager nothing holds the size hints: a size forced on
// the window is put back.
static void onSize(GLFWwindow *w, int width, int height) {
  znPlatformWindow *win = fromGlfw(w);
  // Setting the size can bring another size event; the comparison ends the exchange once the size
  // is right.
  if (width != win->width || height != win->height) glfwSetWindowSize(w, win->width, win->height);
}

znPlatformWindow *znPlatform_createWindow(int width, int height, const char *title) {
  if (width <= 0 || height <= 0) return nullptr;
  glfwSetErrorCallback(glfwError);
  if (windowCount == 0 && !glfwInit()) return nullptr;
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 16);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  GLFWwindow *w = glfwCreateWindow(width, height, title ? title : "", nullptr, nullptr);
  if (!w) {
    // A count of 0 means that no other window needs GLFW, so the start made above is undone.
    if (windowCount == 0) glfwTerminate();
    return nullptr;
  }
  auto *win = static_cast<znPlatformWindow *>(calloc(1, sizeof(znPlatformWindow)));
  win->glfw = w;
  win->width = width;
  win->height = height;
  windowCount++;
  // Must come before the callbacks are set, since each finds its record through this pointer.
  glfwSetWindowUserPointer(w, win);
  glfwSetMouseButtonCallback(w, onMouseButton);
  glfwSetCursorPosCallback(w, onCursorPos);
  glfwSetKeyCallback(w, onKey);
  glfwSetWindowCloseCallback(w, onClose);
  glfwSetWindowSizeCallback(w, onSize);
  glfwMakeContextCurrent(w);
  // The swap interval applies to the current context, so the context is made current first.
  glfwSwapInterval(1);
  return win;
}

void znPlatform_destroyWindow(znPlatformWindow *win) {
  if (!win) return;
  znPainter_flush();
  // A headless window was never counted, so it leaves before the count goes down.
  if (!win->glfw) {
    znPlatform_destroyHeadless(win);
    return;
  }
  glfwDestroyWindow(win->glfw);
  free(win);
  if (--windowCount == 0) glfwTerminate();
}

// The table is copied, so the caller's struct may go away, but what user points to must last. Null
// clears all the entries.
void znPlatform_setCallbacks(znPlatformWindow *win, const znPlatformCallbacks *callbacks) {
  if (callbacks)
    win->callbacks = *callbacks;
  else
    win->callbacks = znPlatformCallbacks{};
}

void znPlatform_getWindowSize(znPlatformWindow *win, int *width, int *height) {
  if (win->glfw) {
    glfwGetWindowSize(win->glfw, width, height);
  } else {
    *width = win->width;
    *height = win->height;
  }
}

// A null window releases the current GLFW context. This is skipped when there are no GLFW windows,
// because GLFW is not running then.
void znPlatform_makeCurrent(znPlatformWindow *win) {
  znPainter_flush();  // into the context it was drawn for
  if (win && !win->glfw)
    znPlatform_makeHeadlessCurrent(win);
  else if (windowCount > 0)
    glfwMakeContextCurrent(win ? win->glfw : nullptr);
}

// A headless window has a single colour buffer and nothing to swap, so the GL commands are only
// sent on their way.
void znPlatform_swapBuffers(znPlatformWindow *win) {
  znPainter_flush();
  if (win->glfw)
    glfwSwapBuffers(win->glfw);
  else
    glFlush();
}

void znPlatform_pollEvents(void) {
  if (windowCount > 0) glfwPollEvents();
}

// A timeout of 0 or less handles what is pending without waiting.
void znPlatform_waitEvents(double timeout) {
  if (windowCount == 0) return;
  if (timeout > 0)
    glfwWaitEventsTimeout(timeout);
  else
    glfwPollEvents();
}

// The context is made current for every frame because a callback or another window may have
// switched it since the last one.
void znPlatform_frame(znPlatformWindow *win) {
  znPlatform_makeCurrent(win);
  if (win->callbacks.frame) win->callbacks.frame(win->callbacks.user);
  znPlatform_swapBuffers(win);
}

int znPlatform_run(znPlatformWindow *win) {
  if (!win) return 0;
  // Clears the flag of an earlier run; a quit given before this call has no effect.
  win->quit = 0;
  if (!win->glfw) {
    while (!win->quit) znPlatform_frame(win);
    return 1;
  }
  double next = znPlatform_getTime() + ZN_PLATFORM_FRAME_INTERVAL;
  while (!win->quit) {
    double now = znPlatform_getTime();
    if (now < next) {
      // Returns early when an event arrives, so the loop looks at the quit flag and the clock
      // again before it draws.
      glfwWaitEventsTimeout(next - now);
      continue;
    }
    // A late tick fires once; the ticks it missed are skipped.
    while (next <= now) next += ZN_PLATFORM_FRAME_INTERVAL;
    znPlatform_frame(win);
    // When frames take longer than the interval, the wait above is not reached, and this call
    // still delivers input.
    glfwPollEvents();
  }
  return 1;
}

// Only sets the flag; a frame or event callback in progress finishes first.
void znPlatform_quit(znPlatformWindow *win) {
  if (win) win->quit = 1;
}

double znPlatform_getTime(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}
