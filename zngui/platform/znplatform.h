// The platform layer under the GUI toolkit: one fixed-size window with an
// OpenGL context, left-button mouse input and a 1/60 s frame timer (GLFW);
// an off-screen OpenGL context (EGL, surfaceless) drawing into a framebuffer
// object; and a headless window: the window's callbacks and input steps over
// an off-screen context, with input injected by the caller. View
// coordinates are pixels with the origin at the top left and y growing
// downwards.
#pragma once

#include <cstdint>

// One sixtieth of a second in single precision.
#define ZN_PLATFORM_FRAME_INTERVAL 0.01666666753590107

// Modifier bits of mouse input.
#define ZN_PLATFORM_MOD_SHIFT 1
#define ZN_PLATFORM_MOD_CONTROL 2
#define ZN_PLATFORM_MOD_ALT 4
// Button bit of the left mouse button.
#define ZN_PLATFORM_BUTTON_LEFT 8

// Mouse buttons of injected input, numbered as GLFW numbers them.
#define ZN_PLATFORM_MOUSE_LEFT 0
#define ZN_PLATFORM_MOUSE_RIGHT 1
#define ZN_PLATFORM_MOUSE_MIDDLE 2

struct znPlatformWindow;
struct znPlatformOffscreen;

// What a window reports; every entry may be null. `user` is handed back.
struct znPlatformCallbacks {
  void *user;
  // Left button pressed or released at (x, y), in view coordinates.
  void (*mousePress)(void *user, double x, double y, int modifiers);
  void (*mouseRelease)(void *user, double x, double y, int modifiers);
  // Pointer moved to (x, y); buttons holds ZN_PLATFORM_BUTTON_LEFT while the
  // left button is down.
  void (*mouseMove)(void *user, double x, double y, int buttons, int modifiers);
  // One frame, with the window's context current; the buffers are swapped
  // after it returns.
  void (*frame)(void *user);
  // The quit command (window closed, or Control-Q). Without this entry the
  // command ends znPlatform_run.
  void (*quit)(void *user);
};

extern "C" {

// Windows. The first window starts GLFW, the last one destroyed stops it.
// Double-buffered, 16-bit depth, compatibility-profile context, swap interval
// 1; none when no display or context can be had. The size is fixed: the
// window cannot be resized by the user, and a size forced on it from outside
// (without a window manager) is put back.
znPlatformWindow *znPlatform_createWindow(int width, int height, const char *title);
// A window without a display over an off-screen context of that size (see
// below), made current; none when no context can be had. The window
// functions below work on it too; it has no events of its own: input comes
// from the znPlatform_inject functions, and znPlatform_run runs its frames
// back to back.
znPlatformWindow *znPlatform_createHeadlessWindow(int width, int height);
void znPlatform_destroyWindow(znPlatformWindow *window);
void znPlatform_setCallbacks(znPlatformWindow *window, const znPlatformCallbacks *callbacks);
void znPlatform_getWindowSize(znPlatformWindow *window, int *width, int *height);
void znPlatform_makeCurrent(znPlatformWindow *window);
void znPlatform_swapBuffers(znPlatformWindow *window);

// Events: handle what is pending, or wait up to timeout seconds for some.
void znPlatform_pollEvents(void);
void znPlatform_waitEvents(double timeout);

// The main loop: runs the window's frame callback every
// ZN_PLATFORM_FRAME_INTERVAL seconds (missed ticks are skipped) and delivers
// events in between, until znPlatform_quit. Returns 1, or 0 without a window.
int znPlatform_run(znPlatformWindow *window);
// Makes znPlatform_run return once the current callback is done.
void znPlatform_quit(znPlatformWindow *window);
// One frame now: context current, the frame callback, buffers swapped.
void znPlatform_frame(znPlatformWindow *window);

// Input handed to a window as if its events had brought it, through the
// same steps: only the left button is reported, a motion carries the left
// button while it is held, Control-Q and the close box give the quit
// command. A button acts at the pointer's last position (0, 0 at first);
// key is an upper-case letter or a digit, as a character.
void znPlatform_injectMove(znPlatformWindow *window, double x, double y, int modifiers);
void znPlatform_injectButton(znPlatformWindow *window, int button, int pressed, int modifiers);
void znPlatform_injectKey(znPlatformWindow *window, int key, int modifiers);
void znPlatform_injectClose(znPlatformWindow *window);

// Seconds on a monotonic clock.
double znPlatform_getTime(void);

// Off-screen context: an EGL context on Mesa's surfaceless platform, made
// current without a surface, drawing into a bound framebuffer object of
// width x height (RGBA8 colour, 16-bit depth); viewport and scissor box are
// set to its size. None when no context can be had.
znPlatformOffscreen *znPlatform_createOffscreen(int width, int height);
void znPlatform_destroyOffscreen(znPlatformOffscreen *offscreen);
// Makes the context current again and binds its framebuffer.
int znPlatform_makeOffscreenCurrent(znPlatformOffscreen *offscreen);
void znPlatform_getOffscreenSize(znPlatformOffscreen *offscreen, int *width, int *height);

// Reads the w x h pixels at (x, y), in view coordinates of a surface of the
// given height, from the current read buffer into rgba (w * h * 4 bytes,
// top row first). Returns 1, or 0 on bad arguments or a GL error.
int znPlatform_readPixels(int surfaceHeight, int x, int y, int w, int h, uint8_t *rgba);
}
