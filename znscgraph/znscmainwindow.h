// znSCMainWindow: a main window that brings its own scene manager, made
// right after the window has become the application's main window. Its
// pulse peeks the interaction manager once per frame and emits no
// "pulsing". Make either this window or a scene manager, not both.
#pragma once

#include "zngui/znmainwindow.h"

struct znSceneManager;

struct znSCMainWindow : znMainWindow {
  znSceneManager *scman;  // made by create; released while still the current one
};

ZN_PLAIN_VT(znSCMainWindow, znMainWindow);
ZN_PLAIN_CT(znSCMainWindow);
ZN_DECLARE_CLASS(znSCMainWindow, znMainWindow)
