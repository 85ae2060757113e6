// znMainWindow: the root of the widget tree, covering the whole view: the
// application's one main window. It creates and owns the GUI manager whose
// main widget it is, and emits "pulsing" on every frame before its children
// are pulsed. No title bar and no frame.
#pragma once

#include "zngui/znguimanager.h"
#include "zngui/znwindow.h"

struct znMainWindow : znWindow {
  znGuiManager *guiManager;  // owned
};

struct znMainWindow_VT : znWindow_VT {
  // The manager's init: the painter for the view, and the rect
  // (0, 0, width, height).
  int (*init)(znMainWindow *o, int32_t x, int32_t y, int32_t width, int32_t height, int32_t flag);
  // No arguments.
  void *sig_pulsing;
};
static_assert(sizeof(znMainWindow_VT) == sizeof(znWindow_VT) + 2 * sizeof(void *));
ZN_PLAIN_CT(znMainWindow);
ZN_DECLARE_CLASS(znMainWindow, znWindow)
