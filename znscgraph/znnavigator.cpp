/*
 * Mirrors a shape hierarchy in a tree and copies the selection both ways. addShape hangs an
 * element under the parent shape's element and leaves a tie on each side. shapeSelectionChanged
 * then follows the pointer from shape to element, and selfSelectionChanged follows the uid from
 * element to shape. A parent must be added before its children.
 */
#include "znscgraph/znnavigator.h"

#include "zncore/znproperty.h"
#include "znscgraph/znshapemanager.h"
#include "znshape/znshp.h"

ZN_DEFINE_CLASS(znNavigator)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTreeWidget, create, b)) return 0;
  auto *o = static_cast<znNavigator *>(b);
  zn::connect(o, "selectionChanged", o, "selfSelectionChanged", zn::vt(o)->selfSelectionChanged, 1);
  return 1;
}

// A "znVoidPtr" property, or none.
template <class T>
static T *pointerOf(znObject *o, const char *name) {
  // Starts null so that the result is defined even if nothing is written to it.
  void *p = nullptr;
  ZN_CALL(o, getProperty, name, "znVoidPtr", &p);
  return static_cast<T *>(p);
}

static void addShape(znNavigator *o, znShape *shape) {
  znObject *s = shape;
  znTreeWidgetElement *e = znTreeWidgetElement_ctor(nullptr, 1);
  zn::Local<znString> name;
  ZN_CALL(name.get(), set, ZN_CALL(s, getName));
  ZN_CALL(static_cast<znBaseElement *>(e), setText, name.get());
  // Stored signed to fit znInt and cast back before findShape: uid 4294967295 is kept as -1 and
  // comes back unchanged.
  const int32_t uid = (int32_t)ZN_CALL(s, getUid);
  znSetProperty(e, "znShape_uid", znInt, &uid);
  znObject *parent = static_cast<znRoot *>(shape)->parent;
  auto *under = parent ? pointerOf<znTreeWidgetElement>(parent, "znNavigator_element") : nullptr;
  // The shape gets no tie on this path, so shapes added below it are left out too.
  if (!under) {
    zn::unRef(e);
    return;
  }
  ZN_CALL(under, addChild, e);
  // znSetProperty takes the address of the value, so the pointer needs a variable of its own.
  void *tie = e;
  znSetProperty(s, "znNavigator_element", znVoidPtr, &tie);
  ZN_CALL(o, updateViewPort);
}

static void shapeSelectionChanged(znNavigator *o) {
  auto *sm = pointerOf<znShapeManager>(o, "znShapeManager_instance");
  if (!sm) return;
  ZN_CALL(o, clearSelection);
  for (znListItem *it = sm->selection->head; it; it = it->next)
    if (auto *e = pointerOf<znTreeWidgetElement>(static_cast<znShape *>(it->data), "znNavigator_element"))
      ZN_CALL(e, setSelected, 1);
}

static void selfSelectionChanged(znNavigator *o) {
  auto *sm = pointerOf<znShapeManager>(o, "znShapeManager_instance");
  if (!sm) return;
  znPtrList *selected = znPtrList_ctor(nullptr, 1);
  // Gathered before unselectAll, which may lead back to shapeSelectionChanged and clear the tree's
  // selection.
  ZN_CALL(o, getSelectedElements, selected);
  ZN_CALL(sm, unselectAll);
  for (znListItem *it = selected->head; it; it = it->next) {
    int32_t uid = 0;
    // Elements without a uid stand for no known shape and are passed over.
    if (!ZN_CALL(static_cast<znObject *>(static_cast<znTreeWidgetElement *>(it->data)), getProperty,
                 "znShape_uid", "znInt", &uid))
      continue;
    if (znShape *shape = ZN_CALL(sm, findShape, (uint32_t)uid)) ZN_CALL(sm, selectShape, shape);
  }
  zn::unRef(selected);
}

static void install(znNavigator_VT *vt, znNavigator_CT *) {
  vt->create = create;
  vt->addShape = addShape;
  vt->shapeSelectionChanged = shapeSelectionChanged;
  vt->selfSelectionChanged = selfSelectionChanged;
}
