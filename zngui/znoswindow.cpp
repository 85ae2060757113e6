#include "zngui/znoswindow.h"

#include "zngraphics/znpainter.h"
#include "zngui/znguimanager.h"

// The manager that receives the window's input and frames.
static znGuiManager *_guimanager_ = nullptr;

int znOSWindow_createWindow(znGuiManager *manager, int32_t) {
  _guimanager_ = manager;
  znPainter *painter = znPainter_ctor(nullptr, 1);
  manager->painter = painter;
  painter->view = nullptr;
  painter->glView = nullptr;
  painter->width = manager->windowRect.w;
  painter->height = manager->windowRect.h;
  return 1;
}
