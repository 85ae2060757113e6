/*
 * Keeps the shape tree, the uid registry, the renderer list and the selection in step as shapes
 * come and go. A shape given to addShape is hung in the tree, registered and announced together
 * with its subtree, and then given renderers; shapes put under the other two sub-roots get
 * renderers through the childAdded signal instead and are not registered on that path. When a
 * shape with a renderer dies, shapeDestroyed clears the pointers to it. Creation and deleteAll
 * share one rebuild, which needs the lists and the map to exist beforehand.
 */
#include "znscgraph/znshapemanager.h"

#include "znshape/znshp.h"
#include "znshrend/znshpr.h"

ZN_DEFINE_CLASS(znShapeManager)

static znShapeRender *rendererAt(znListItem *it) { return static_cast<znShapeRender *>(it->data); }

// Every renderer unbound from its shape (a renderer whose shape died or was
// rebound has none) and released; the list is emptied.
static void sm_freerenderer(znShapeManager *o) {
  for (znListItem *it = o->renderers->head; it; it = it->next) {
    znShapeRender *r = rendererAt(it);
    if (r->shape) ZN_CALL(r->shape, setRenderer, nullptr);
    zn::unRef(r);
  }
  ZN_CALL(o->renderers, empty);
}

// The callback is a plain function pointer, so a caller can pass a slot from the object's own
// table and an override then handles the children too.
static void forEachChild(znShape *s, void (*fn)(znShapeManager *, znShape *), znShapeManager *o) {
  zn::forEachChild(s, [&](znRoot *child) { fn(o, static_cast<znShape *>(child)); });
}

static void removeListed(znPtrList *list, void *p) {
  if (znListItem *it = ZN_CALL(list, find, p)) ZN_CALL(list, removeItem, it);
}

// A shape with a renderer dies: its renderer leaves the list, the shape
// leaves the selection and the registry (no signal).
static void shapeDestroyed(znShapeManager *o, znShape *s) {
  znShapeRender *r = s->renderer;
  // The renderer may have been bound to another shape since; then it stays listed, and only the
  // selection and registry entries are dropped.
  if (r && r->shape == s) {
    if (znListItem *it = ZN_CALL(o->renderers, find, r)) {
      ZN_CALL(s, setRenderer, nullptr);
      ZN_CALL(o->renderers, removeItem, it);
      zn::unRef(r);
    }
  }
  removeListed(o->selection, s);
  // Registry keys are signed, so a uid of 4294967295 becomes key -1; findShape and the
  // registration use the same cast and reach the same entry.
  int32_t key = (int32_t)s->uid;
  // A second shape with a uid already taken is not registered, so its death must not remove the
  // entry of the first.
  if (ZN_CALL(o->uidMap, findValue, &key) == s) ZN_CALL(o->uidMap, pop, &key);
}

static znShape *newRoot(znShape *root) {
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(root, addChild, s);
  return s;
}

// Renderers go first, while their shapes still exist to be unbound. The registry and the selection
// hold bare pointers into the tree, so they are emptied before the root is released. The order of
// the three newRoot calls fixes the child indexes 0, 1 and 2 that clone reads.
static void znShapeManager_buildDefaultHierarchy(znShapeManager *o) {
  sm_freerenderer(o);
  ZN_CALL(o->uidMap, empty);
  ZN_CALL(o->selection, empty);
  zn::releaseField(o->root);
  o->root = znShape_ctor(nullptr, 1);
  ZN_CALL(o->root, setName, "SceneGraphRoot");
  o->shapeRoot = newRoot(o->root);
  o->iPlaneRoot = newRoot(o->root);
  o->interactiveRoot = newRoot(o->root);
  auto *vt = zn::vt(o);
  // shapeRoot is left out because addShape calls addRenderer itself; connecting it as well would
  // give an added shape two renderers.
  for (znShape *r : {o->iPlaneRoot, o->interactiveRoot}) {
    zn::connect(r, "childAdded", o, "addRenderer", vt->addRenderer, 1);
    zn::connect(r, "childDeleted", o, "removeRenderer", vt->removeRenderer, 1);
  }
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znUndoRedo, create, b)) return 0;
  auto *o = static_cast<znShapeManager *>(b);
  // The rebuild releases the previous root, so the field must be null before its first run.
  o->root = nullptr;
  o->renderers = znPtrList_ctor(nullptr, 1);
  o->selection = znPtrList_ctor(nullptr, 1);
  o->uidMap = znIntShapePtrMap_ctor(nullptr, 1);
  znShapeManager_buildDefaultHierarchy(o);
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znUndoRedo, destroy, b);
  auto *o = static_cast<znShapeManager *>(b);
  sm_freerenderer(o);
  // The root goes before the containers, because a shape dying with it may still reach
  // shapeDestroyed, which reads the selection and the map.
  zn::releaseField(o->root);
  zn::releaseField(o->renderers);
  zn::releaseField(o->selection);
  zn::releaseField(o->uidMap);
}

// The copy holds a clone of the hierarchy, whose sub-roots it names, and no
// renderers, selection or registered uids.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znUndoRedo, clone, b, dst)) return nullptr;
  auto *src = static_cast<znShapeManager *>(b);
  auto *d = static_cast<znShapeManager *>(dst);
  d->root = src->root ? zn::duplicate(src->root) : nullptr;
  d->shapeRoot = d->iPlaneRoot = d->interactiveRoot = nullptr;
  if (d->root) {
    d->root->refcnt = 1;
    auto sub = [&](int32_t i) { return static_cast<znShape *>(ZN_CALL(d->root, getChildAt, i)); };
    d->shapeRoot = sub(0);
    d->iPlaneRoot = sub(1);
    d->interactiveRoot = sub(2);
  }
  d->renderers = znPtrList_ctor(nullptr, 1);
  d->selection = znPtrList_ctor(nullptr, 1);
  d->uidMap = znIntShapePtrMap_ctor(nullptr, 1);
  return dst;
}

static int undo(znUndoRedo *o, int32_t) { return ZN_CALL(o, canUndo); }
static int redo(znUndoRedo *o, int32_t) { return ZN_CALL(o, canRedo); }

static znShape *findShape(znShapeManager *o, uint32_t uid) {
  int32_t key = (int32_t)uid;
  return static_cast<znShape *>(ZN_CALL(o->uidMap, findValue, &key));
}

static void znShapeManager_emitAddShapeRecursively(znShapeManager *o, znShape *s) {
  // A uid already registered ends the descent, so the children of such a shape are neither
  // registered nor announced.
  if (ZN_CALL(o, findShape, ZN_CALL(s, getUid))) {
    ZN_DEBUG("znShapeManager_emitAddShapeRecursively - Shape already in db, check hierarchy\n");
    return;
  }
  int32_t key = (int32_t)ZN_CALL(s, getUid);
  // Registration and bounding box come before the signal, so a shapeAdded handler can already find
  // the shape by uid. Parents are announced before their children.
  ZN_CALL(o->uidMap, pushBack, &key, s);
  ZN_CALL(s, calcBBox);
  ZN_EMIT(o, znShapeManager, shapeAdded, s);
  forEachChild(s, znShapeManager_emitAddShapeRecursively, o);
}

// The shapeAdded handlers run before the renderers are made here, so they cannot count on finding
// one on the shape.
static int addShape(znShapeManager *o, znShape *s) {
  ZN_CALL(o->shapeRoot, addChild, s);
  znShapeManager_emitAddShapeRecursively(o, s);
  ZN_CALL(s, calcBBox);
  ZN_CALL(o, addRenderer, s);
  return 1;
}

static int delShape(znShapeManager *, uint32_t) {
  ZN_ASSERT(0, "znShapeManager::delShape - Not implemented");
  return 0;
}

// Pointers obtained earlier from getShapeRoot and its two siblings still name the old tree
// afterwards and must be fetched again.
static void deleteAll(znShapeManager *o) { znShapeManager_buildDefaultHierarchy(o); }
// Hands out the live list, not a copy, and adds no reference to the renderers in it.
static znPtrList *getRenderer(znShapeManager *o) { return o->renderers; }

// The renderer named by the shape's class, bound to it; the shape's death
// is watched so that no renderer outlives it in the list.
static void addRenderer(znShapeManager *o, znShape *s) {
  znBaseClass *made = znNewFromName(ZN_CALL(s, getObjRendererClass));
  // The cast checks nothing, so the class named by the shape must derive from znShapeRender. When
  // no object is made, the shape stays without a renderer but its children are still visited.
  if (auto *r = static_cast<znShapeRender *>(made)) {
    ZN_CALL(r, setShape, s);
    ZN_CALL(o->renderers, pushBack, r);
    zn::connect(s, "destroyed", o, "shapeDestroyed", shapeDestroyed, 1);
  }
  forEachChild(s, zn::vt(o)->addRenderer, o);
}

// The renderers of the shape and its subtree; a shape without a listed
// renderer has none to drop.
static void removeRenderer(znShapeManager *o, znShape *s) {
  // Only the drawing side goes: the shape keeps its place in the registry and the selection.
  znShapeRender *r = s->renderer;
  znListItem *it = r ? ZN_CALL(o->renderers, find, r) : nullptr;
  if (it) {
    ZN_CALL(s, setRenderer, nullptr);
    zn::unRef(r);
    ZN_CALL(o->renderers, removeItem, it);
  }
  forEachChild(s, zn::vt(o)->removeRenderer, o);
}

static void selectShape(znShapeManager *o, znShape *s) {
  // Selecting a shape again keeps its earlier place in the order.
  if (!ZN_CALL(o->selection, find, s)) {
    if (s->renderer) s->renderer->selected = 1;
    ZN_CALL(o->selection, pushBack, s);
  }
  ZN_EMIT(o, znShapeManager, selectionChanged);
}

static void unselectShape(znShapeManager *o, znShape *s) {
  if (znListItem *it = ZN_CALL(o->selection, find, s)) {
    if (s->renderer) s->renderer->selected = 0;
    ZN_CALL(o->selection, removeItem, it);
  }
  ZN_EMIT(o, znShapeManager, selectionChanged);
}

static void unselectAll(znShapeManager *o) {
  // Walks the renderers rather than the selection, so a flag left on a renderer that has lost its
  // shape is cleared too.
  for (znListItem *it = o->renderers->head; it; it = it->next) rendererAt(it)->selected = 0;
  ZN_CALL(o->selection, empty);
  ZN_EMIT(o, znShapeManager, selectionChanged);
}

// Renderers without a shape have nothing to select.
static void selectAll(znShapeManager *o) {
  // Starting from an empty list puts the selection in renderer order. selectShape emits for each
  // shape, so three renderers bound to three shapes give four signals, and an empty scene still
  // gives the final one.
  ZN_CALL(o->selection, empty);
  for (znListItem *it = o->renderers->head; it; it = it->next)
    if (znShape *s = rendererAt(it)->shape) ZN_CALL(o, selectShape, s);
  ZN_EMIT(o, znShapeManager, selectionChanged);
}

static znShape *getShapeRoot(znShapeManager *o) { return o->shapeRoot; }
static znShape *getIPlaneRoot(znShapeManager *o) { return o->iPlaneRoot; }
static znShape *getInteractiveRoot(znShapeManager *o) { return o->interactiveRoot; }

static void install(znShapeManager_VT *vt, znShapeManager_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->undo = undo;
  vt->redo = redo;
  vt->addShape = addShape;
  vt->delShape = delShape;
  vt->findShape = findShape;
  vt->deleteAll = deleteAll;
  vt->getRenderer = getRenderer;
  vt->selectShape = selectShape;
  vt->unselectShape = unselectShape;
  vt->unselectAll = unselectAll;
  vt->selectAll = selectAll;
  vt->addRenderer = addRenderer;
  vt->removeRenderer = removeRenderer;
  vt->getShapeRoot = getShapeRoot;
  vt->getIPlaneRoot = getIPlaneRoot;
  vt->getInteractiveRoot = getInteractiveRoot;
}
