// znNavigator: a tree widget listing shapes as their hierarchy, keeping its
// selection and a shape manager's in step both ways. Ties are dynamic
// properties: "znShape_uid" on each element, "znNavigator_element" on each
// shape listed, "znShapeManager_instance" on the navigator (set by the
// application). The application also sets the root element and gives the
// root shape its "znNavigator_element" before adding shapes. Elements are
// not released by the navigator (tree elements are their creator's).
#pragma once

#include "zngui/zntreewidget.h"

struct znShape;

struct znNavigator : znTreeWidget {};

struct znNavigator_VT : znTreeWidget_VT {
  // Under the parent shape's element; a shape whose parent is not listed is
  // left out.
  void (*addShape)(znNavigator *o, znShape *shape);
  // Slot: the shape manager's selection into the tree.
  void (*shapeSelectionChanged)(znNavigator *o);
  // Slot of the navigator's own "selectionChanged": the tree's selection
  // into the shape manager.
  void (*selfSelectionChanged)(znNavigator *o);
};
static_assert(sizeof(znNavigator_VT) == sizeof(znTreeWidget_VT) + 3 * sizeof(void *));
ZN_PLAIN_CT(znNavigator);
ZN_DECLARE_CLASS(znNavigator, znTreeWidget)
