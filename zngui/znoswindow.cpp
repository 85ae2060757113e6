#include "zngui/znoswindow.h"

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

#include "zncore/znlog.h"
#include "zngraphics/znpainter.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znguiapplication.h"
#include "zngui/znguimanager.h"

// The manager that receives the view's input and frames, and the
// application whose terminate the quit command calls.
static znGuiManager *_guimanager_ = nullptr;
static znApplication *_guiapp_ = nullptr;
static double gStartTime = 0;
// The painter made for the view, which the manager does not release: the
// GUI application releases it after its main window
// (znOSWindow_releasePainter), unless its holder has released it first.
static znPainter *_painter_ = nullptr;

static int32_t backend = ZN_OSWINDOW_WINDOW;
static znPlatformWindow *surface = nullptr;

static void setStartTime() { gStartTime = znPlatform_getTime(); }
double znOSWindow_getElapsedTime(void) { return znPlatform_getTime() - gStartTime; }

static void windowPainterDestroyed(znPainter *painter, znObject *) {
  if (_painter_ == painter) _painter_ = nullptr;
}

void znOSWindow_releasePainter(void) {
  if (znPainter *painter = _painter_) {
    _painter_ = nullptr;
    zn::unRef(painter);
  }
}

int znOSWindow_createWindow(znGuiManager *manager, int32_t) {
  _guimanager_ = manager;
  znPainter *painter = znPainter_ctor(nullptr, 1);
  _painter_ = painter;
  zn::connect(painter, "destroyed", painter, "windowPainterDestroyed", windowPainterDestroyed, 1);
  manager->painter = painter;
  painter->view = nullptr;
  painter->glView = nullptr;
  painter->width = manager->windowRect.w;
  painter->height = manager->windowRect.h;
  return 1;
}

void *znOSWindow_swapBuffer(void *view) { return view; }

// The view. Positions come in view coordinates (top left, y down) and are
// truncated toward zero.
static int32_t truncated(double v) {
  if (v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return (int32_t)v;
}

static void queueMouse(int32_t type, int32_t buttons, double x, double y) {
  znGuiManager *gm = _guimanager_;
  if (!gm) return;
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, nullptr, type, (int32_t)ZN_CALL(gm, getModifiers), buttons,
          truncated(x), truncated(y));
  ZN_CALL(gm, pushEvent, e);
}

static void mouseDown(void *, double x, double y, int) {
  ZN_DEBUG("Left mouse down: %f, %f\n", x, y);
  queueMouse(ZN_EVENT_MOUSE_PRESSED, ZN_BUTTON_LEFT, x, y);
}

static void mouseUp(void *, double x, double y, int) {
  ZN_DEBUG("Left mouse up: %f, %f\n", x, y);
  queueMouse(ZN_EVENT_MOUSE_RELEASED, ZN_BUTTON_LEFT, x, y);
}

// A drag is handled as a motion: the buttons are the manager's.
static void mouseMoved(void *, double x, double y, int, int) {
  ZN_DEBUG("Left mouse moved: %f, %f\n", x, y);
  znGuiManager *gm = _guimanager_;
  queueMouse(ZN_EVENT_MOUSE_MOVED, gm ? (int32_t)ZN_CALL(gm, getMouseButtons) : 0, x, y);
}

static void frame(void *) {
  if (!_guimanager_) return;
  ZN_CALL(_guimanager_, peek);
  ZN_CALL(_guimanager_, paint);
}

static void quitCommand(void *) {
  znApplication *app = _guiapp_ ? _guiapp_
                                : zn::classCall<znApplication>(&znApplication_CT::getApplication);
  if (app) ZN_CALL(app, terminate, 0);
  znPlatform_quit(surface);
}

void znOSWindow_setBackend(int32_t b) { backend = b; }
int32_t znOSWindow_getBackend(void) { return backend; }
znPlatformWindow *znOSWindow_getSurface(void) { return surface; }

void znOSWindow_close(void) {
  znPlatform_destroyWindow(surface);
  surface = nullptr;
  _guimanager_ = nullptr;
  _guiapp_ = nullptr;
}

// At exit the clean-up runs while the surface and its context are still
// there, unless the application's run has run it already. The surface lives
// until the process ends: closing the display would unload the GL driver,
// which leaves its allocations behind unreachable.
static void cleanUpAtExit() {
  if (surface) znOOP_CleanUp();
}

int znOSWindow_open(znGuiManager *manager) {
  _guimanager_ = manager;
  if (!surface) {
    const int w = manager->windowRect.w, h = manager->windowRect.h;
    surface = backend == ZN_OSWINDOW_HEADLESS
                  ? znPlatform_createHeadlessWindow(w, h)
                  : znPlatform_createWindow(w, h, program_invocation_short_name);
    if (!surface) return 0;
    static bool atExit = false;
    if (!atExit) atExit = atexit(cleanUpAtExit) == 0;
    znPlatformCallbacks cb{};
    cb.mousePress = mouseDown;
    cb.mouseRelease = mouseUp;
    cb.mouseMove = mouseMoved;
    cb.frame = frame;
    cb.quit = quitCommand;
    znPlatform_setCallbacks(surface, &cb);
    setStartTime();
  }
  if (znPainter *p = manager->painter) p->view = p->glView = surface;
  return 1;
}

void znOSWindow_mainLoop(znApplication *application, znGuiManager *manager) {
  static bool heapSet = false;
  if (!heapSet) heapSet = mallopt(M_TRIM_THRESHOLD, ZN_OSWINDOW_TRIM_THRESHOLD) == 1;
  _guiapp_ = application;
  if (!znOSWindow_open(manager)) {
    ZN_DEBUG("znOSWindow_mainLoop - no window could be opened\n");
    ZN_CALL(application, terminate, 1);
    return;
  }
  znPlatform_makeCurrent(surface);
  znPlatform_run(surface);
}
