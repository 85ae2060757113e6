// znShapeManager: the scene. A root "SceneGraphRoot" with three unnamed
// sub-roots (the application's shapes, the input planes, the current
// interactor's shapes), the registry of the application's shapes by uid,
// the renderers the 3D views draw (created by class name, one reference
// each, held by the list) and the selection.
#pragma once

#include "zncore/znptrlist.h"
#include "znscgraph/znintshapeptrmap.h"
#include "znscgraph/znundoredo.h"

struct znShape;

struct znShapeManager : znUndoRedo {
  znShape *root;             // owned
  znShape *shapeRoot;        // the root's first child
  znShape *iPlaneRoot;       // second child
  znShape *interactiveRoot;  // third child
  znPtrList *selection;      // znShape pointers in selection order, not referenced
  znPtrList *renderers;      // znShapeRender pointers in creation order
  znIntShapePtrMap *uidMap;  // not referenced
};

struct znShapeManager_VT : znUndoRedo_VT {
  // Puts the shape under the shape root; registers its subtree (one
  // "shapeAdded" per shape newly registered) and creates its renderers.
  int (*addShape)(znShapeManager *o, znShape *shape);
  // Not implemented: stops the program.
  int (*delShape)(znShapeManager *o, uint32_t uid);
  znShape *(*findShape)(znShapeManager *o, uint32_t uid);
  // A fresh default hierarchy: renderers, uids and selection go.
  void (*deleteAll)(znShapeManager *o);
  znPtrList *(*getRenderer)(znShapeManager *o);
  // Each emits "selectionChanged", also when nothing changes.
  void (*selectShape)(znShapeManager *o, znShape *shape);
  void (*unselectShape)(znShapeManager *o, znShape *shape);
  void (*unselectAll)(znShapeManager *o);
  void (*selectAll)(znShapeManager *o);
  // The renderers of the shape and its subtree; also slots of the
  // input-plane and interactive roots' "childAdded" and "childDeleted".
  void (*addRenderer)(znShapeManager *o, znShape *shape);
  void (*removeRenderer)(znShapeManager *o, znShape *shape);
  void *sig_selectionChanged;
  // With the shape.
  void *sig_shapeAdded;
  znShape *(*getShapeRoot)(znShapeManager *o);
  znShape *(*getIPlaneRoot)(znShapeManager *o);
  znShape *(*getInteractiveRoot)(znShapeManager *o);
};
static_assert(sizeof(znShapeManager_VT) == (37 + 12 + 16) * sizeof(void *));
ZN_PLAIN_CT(znShapeManager);
ZN_DECLARE_CLASS(znShapeManager, znUndoRedo)
