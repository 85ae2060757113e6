#include "znscgraph/znscmainwindow.h"

#include "znscgraph/zniamanager.h"
#include "znscgraph/znscenemanager.h"

ZN_DEFINE_CLASS(znSCMainWindow)

// The window is the application's main window by now, so the scene manager
// connects to its "pulsing" (which this window never emits).
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znMainWindow, create, b)) return 0;
  static_cast<znSCMainWindow *>(b)->scman = znSceneManager_ctor(nullptr, 1);
  return 1;
}

// The window's scene manager while it is still the current one: at exit the
// scene manager's class clean-up ends it first, and a program may release
// it and make another.
static znSceneManager *live(znSCMainWindow *o) {
  return o->scman && o->scman == zn::sceneManager() ? o->scman : nullptr;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znSCMainWindow *>(b);
  if (znSceneManager *s = live(o)) zn::unRef(s);
  o->scman = nullptr;
  ZN_SUPER(znMainWindow, destroy, b);
}

static void pulse(znWidget *w) {
  if (znSceneManager *s = live(static_cast<znSCMainWindow *>(w))) ZN_CALL(s->iaManager, peek);
}

static void install(znSCMainWindow_VT *vt, znSCMainWindow_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->pulse = pulse;
}
