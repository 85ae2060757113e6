// znIaManager: the stack of pushed interactors, whose top is the current
// one (the one the 3D views feed). Every frame its peek resets or removes
// an interactor that has finished; removing one clears the shapes it left
// under the shape manager's interactive root.
#pragma once

#include "zncore/znptrstack.h"
#include "znscgraph/zninteractor.h"

struct znShapeManager;

struct znIaManager : znObject {
  znShapeManager *shapemanager;  // not owned
  znPtrStack *stack;             // owned; one reference held on each interactor
  znInteractor *current;         // normally the top; not referenced
};

struct znIaManager_VT : znObject_VT {
  znShapeManager *(*getShapeManager)(znIaManager *o);
  void (*setShapeManager)(znIaManager *o, znShapeManager *manager);
  void (*setCurInteractor)(znIaManager *o, znInteractor *interactor);
  znInteractor *(*getCurInteractor)(znIaManager *o);
  // Takes over the caller's reference; the interactor keeps its state.
  void (*pushInteractor)(znIaManager *o, znInteractor *interactor);
  // Removes and releases the current interactor unless it is persistent.
  void (*popInteractor)(znIaManager *o);
  // The per-frame check; a slot without parameters.
  void (*peek)(znIaManager *o);
  void (*cancelCurrentInteractor)(znIaManager *o);
  void (*closeCurrentInteractor)(znIaManager *o);
  // Releases every interactor, without signals.
  void (*removeAllInteractors)(znIaManager *o);
  void *sig_interactorStarted;
  void *sig_interactorFinished;
};
static_assert(sizeof(znIaManager_VT) == (37 + 12) * sizeof(void *));
ZN_PLAIN_CT(znIaManager);
ZN_DECLARE_CLASS(znIaManager, znObject)
