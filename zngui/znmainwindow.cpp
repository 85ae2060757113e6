#include "zngui/znmainwindow.h"

#include "zngui/znguiapplication.h"

ZN_DEFINE_CLASS(znMainWindow)

// Registers itself as the application's main window (one per process) and
// makes the GUI manager whose main widget it is.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWindow, create, b)) return 0;
  auto *o = static_cast<znMainWindow *>(b);
  znWidget *w = o;
  o->flags &= ~(ZN_WINDOW_TITLEBAR | ZN_WINDOW_FRAME);
  ZN_CALL(w, setOpaque, 1);
  znApplication *app = zn::classCall<znApplication>(&znApplication_CT::getApplication);
  ZN_ASSERT(app, "znMainWindow::create - getApplication() returned NULL");
  zn::classCall<znGuiApplication>(&znGuiApplication_CT::setMainWindow, o);
  o->guiManager = znGuiManager_ctor(nullptr, 1);
  ZN_CALL(o->guiManager, setMainWidget, w);
  ZN_CALL(w, setOpacity, 255);
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znMainWindow *>(b)->guiManager);
  ZN_SUPER(znWindow, destroy, b);
}

static int init(znMainWindow *o, int32_t x, int32_t y, int32_t width, int32_t height, int32_t flag) {
  return ZN_CALL(o->guiManager, init, x, y, width, height, flag);
}

// Runs before the children are pulsed.
static void pulse(znWidget *w) { ZN_EMIT(w, znMainWindow, pulsing); }

static void install(znMainWindow_VT *vt, znMainWindow_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->pulse = pulse;
  vt->init = init;
}
