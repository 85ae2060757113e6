// The headless window: the window record over an off-screen context.
#include <cstdlib>

#include "zngui/platform/znplatform_private.h"

// The context is made first because it turns down sizes below 1 and may fail; the window then owns
// it. calloc leaves glfw null, which is how the shared window functions recognise a headless
// window.
znPlatformWindow *znPlatform_createHeadlessWindow(int width, int height) {
  znPlatformOffscreen *off = znPlatform_createOffscreen(width, height);
  if (!off) return nullptr;
  auto *win = static_cast<znPlatformWindow *>(calloc(1, sizeof(znPlatformWindow)));
  win->offscreen = off;
  win->width = width;
  win->height = height;
  win->havePos = 1;
  return win;
}

void znPlatform_destroyHeadless(znPlatformWindow *win) {
  znPlatform_destroyOffscreen(win->offscreen);
  free(win);
}

int znPlatform_makeHeadlessCurrent(znPlatformWindow *win) {
  return znPlatform_makeOffscreenCurrent(win->offscreen);
}
