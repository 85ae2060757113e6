/*
 * Keeps the one scene manager in a file-wide pointer that create sets, destroy clears and
 * getSceneManager hands out. create makes the shape manager first and then passes it to the
 * interaction manager; destroy releases them in the opposite order.
 */
#include "znscgraph/znscenemanager.h"

#include "zngui/znguiapplication.h"
#include "zngui/znmainwindow.h"
#include "znscgraph/zniamanager.h"
#include "znscgraph/znshapemanager.h"

ZN_DEFINE_CLASS(znSceneManager)

static znSceneManager *__scenemanager__ = nullptr;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znSceneManager *>(b);
  ZN_ASSERT(!__scenemanager__, "znSceneManager::create - Only one instance of a scene manager allowed");
  // Set before the two managers are made, so code run by their construction can already find the
  // instance.
  __scenemanager__ = o;
  o->cur3dView = nullptr;
  o->shapeManager = znShapeManager_ctor(nullptr, 1);
  o->iaManager = znIaManager_ctor(nullptr, 1);
  // Looked up once: without a main window at this point the pulse is not connected later.
  znMainWindow *window = zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow);
  if (window && zn::isA(window, "znMainWindow"))
    zn::connect(window, "pulsing", o->iaManager, "peek", zn::vt(o->iaManager)->peek, 0);
  ZN_CALL(o->iaManager, setShapeManager, o->shapeManager);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znSceneManager *>(b);
  ZN_ASSERT(__scenemanager__, "znSceneManager::destroy - __scenemanager__ is null, double deletion occurred");
  // Released first, while the shape manager it was given still exists.
  zn::releaseField(o->iaManager);
  zn::releaseField(o->shapeManager);
  // Cleared only after both releases, so code they run can still reach the instance.
  __scenemanager__ = nullptr;
  ZN_SUPER(znObject, destroy, b);
}

// znSelectIA reads the camera through this pointer, so it must be cleared before the view goes
// away.
static void setCur3dView(znSceneManager *o, zn3dView *view) { o->cur3dView = view; }

static void classInit(znClass *) {}

// At exit: the instance still alive, if any, is released once (its destroy
// clears the pointer).
static void classDestroy(znBaseClass *) {
  if (__scenemanager__) zn::unRef(__scenemanager__);
  __scenemanager__ = nullptr;
}

// Null before the first create and again after destroy, so callers must test the result.
static znSceneManager *getSceneManager(znClass *) { return __scenemanager__; }

static void install(znSceneManager_VT *vt, znSceneManager_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setCur3dView = setCur3dView;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
  ct->getSceneManager = getSceneManager;
}
