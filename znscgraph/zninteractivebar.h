// znInteractiveBar: the base of the tool bars shown for one kind of
// interactor or shape, with helpers that reach the scene's current
// interactor. The scene manager must exist.
#pragma once

#include "zngui/zntoolbar.h"

struct znInteractor;
struct znShapeManager;

struct znInteractiveBar : znToolBar {};

struct znInteractiveBar_VT : znToolBar_VT {
  // The interaction manager's current interactor, or none.
  znInteractor *(*getInteractor)(znInteractiveBar *o);
  // The bar manager's.
  znShapeManager *(*getShapeManager)(znInteractiveBar *o);
  void (*closeCurrentInteractor)(znInteractiveBar *o);
  void (*cancelCurrentInteractor)(znInteractiveBar *o);
};
static_assert(sizeof(znInteractiveBar_VT) == sizeof(znToolBar_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znInteractiveBar);
ZN_DECLARE_CLASS(znInteractiveBar, znToolBar)
