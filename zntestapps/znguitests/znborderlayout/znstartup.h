// The demonstration's start-up up to the run loop: the application with
// its 1024 x 768 main window, the menus, the switcher, the thirteen test
// windows, the model in the border-layout window's 3D view and the pulse
// handler. main then hands control to the application's run.
#pragma once

#include "zngui/znguiapplication.h"

// The application name and the main window's name.
inline constexpr const char *ZN_DEMO_TITLE = "znBorderLayout";

extern "C" {
// Builds everything; returns the application (its main window and objects
// live until the process ends).
ZN_EXPORT znGuiApplication *znBorderLayout_start(int argc, char **argv);
}
