// znSceneManager: the scene graph's one object. It owns the shape manager
// and the interaction manager, remembers the 3D view under the mouse, and
// connects the main window's "pulsing" to the interaction manager's peek.
// Create it after the GUI application and its main window, before any 3D
// view.
#pragma once

#include "zncore/znobject.h"

struct zn3dView;
struct znIaManager;
struct znShapeManager;

struct znSceneManager : znObject {
  znShapeManager *shapeManager;  // owned
  znIaManager *iaManager;        // owned
  zn3dView *cur3dView;           // the view the mouse is over; not referenced
};

struct znSceneManager_VT : znObject_VT {
  // None clears it.
  void (*setCur3dView)(znSceneManager *o, zn3dView *view);
};
static_assert(sizeof(znSceneManager_VT) == (37 + 1) * sizeof(void *));

struct znSceneManager_CT : znClassOps {
  // The instance, or none.
  znSceneManager *(*getSceneManager)(znClass *record);
};
ZN_DECLARE_CLASS(znSceneManager, znObject)

namespace zn {
inline znSceneManager *sceneManager() {
  return ops<znSceneManager>()->getSceneManager(Traits<znSceneManager>::record());
}
}  // namespace zn
