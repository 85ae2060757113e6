// What the window and the headless window share: the window record.
#pragma once

#include "zngui/platform/znplatform.h"

struct GLFWwindow;

struct znPlatformWindow {
  GLFWwindow *glfw;                // none for a headless window
  znPlatformOffscreen *offscreen;  // the headless window's context
  int width, height;               // fixed at creation
  znPlatformCallbacks callbacks;
  int buttons;  // ZN_PLATFORM_BUTTON_LEFT while the left button is down
  // The pointer as of the last event handled: asking the server instead
  // would give where it is now, past events still queued.
  double x, y;
  int havePos;
  int quit;
};

// The headless window's side of the window functions.
void znPlatform_destroyHeadless(znPlatformWindow *win);
int znPlatform_makeHeadlessCurrent(znPlatformWindow *win);
