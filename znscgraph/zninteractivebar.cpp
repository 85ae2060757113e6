/*
 * Forwards a tool bar's requests to the managers that can answer them. Calls about the current
 * interactor go through the scene manager's iaManager, while the shape manager comes from the bar
 * manager. The bar stores neither, so each call sees the present state.
 */
#include "znscgraph/zninteractivebar.h"

#include "znscgraph/zniamanager.h"
#include "znscgraph/zninteractivebarmanager.h"
#include "znscgraph/znscenemanager.h"

ZN_DEFINE_CLASS(znInteractiveBar)

static znIaManager *interactions(const char *message) {
  znSceneManager *s = zn::sceneManager();
  // The message names the calling method, so a failed assertion tells which request came too
  // early.
  ZN_ASSERT(s, message);
  return s->iaManager;
}

static znInteractor *getInteractor(znInteractiveBar *) {
  return ZN_CALL(interactions("znInteractiveBar::getInteractor - scene manager is null"), getCurInteractor);
}

static znShapeManager *getShapeManager(znInteractiveBar *) {
  // Depends on the bar manager, not the scene manager; the result is none until setShapeManager
  // has been called there.
  znInteractiveBarManager *m = zn::interactiveBarManager();
  return ZN_CALL(m, getShapeManager);
}

static void closeCurrentInteractor(znInteractiveBar *) {
  ZN_CALL(interactions("znInteractiveBar::closeCurrentInteractor - scene manager is null"),
          closeCurrentInteractor);
}

static void cancelCurrentInteractor(znInteractiveBar *) {
  ZN_CALL(interactions("znInteractiveBar::cancelCurrentInteractor - scene manager is null"),
          cancelCurrentInteractor);
}

static void install(znInteractiveBar_VT *vt, znInteractiveBar_CT *) {
  vt->getInteractor = getInteractor;
  vt->getShapeManager = getShapeManager;
  vt->closeCurrentInteractor = closeCurrentInteractor;
  vt->cancelCurrentInteractor = cancelCurrentInteractor;
}
