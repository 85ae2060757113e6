/*
 * Ties a list of object references to a widget's lifetime: releaseWith parks the list in a dynamic
 * property, and the widget's "destroyed" signal runs releaseKept, which drops the references and
 * then the list.
 */
#include "znlayoutbuild.h"

#include "zncore/znproperty.h"

namespace {

// Slot of the widget's own "destroyed": its dynamic properties still exist.
void releaseKept(znObject *self, znObject *) {
  void *held = nullptr;
  if (!ZN_CALL(self, getProperty, "znDemoReleasedWith", "znVoidPtr", &held) || !held) return;
  auto *list = static_cast<znPtrList *>(held);
  for (znListItem *it = list->head; it; it = it->next) zn::unRef(static_cast<znBaseClass *>(it->data));
  zn::unRef(list);
  // With the property cleared, a second run stops at the null check instead of releasing twice.
  void *none = nullptr;
  ZN_CALL(self, setProperty, "znDemoReleasedWith", "znVoidPtr", &none);
}

}  // namespace

void zndemo::releaseWith(znWidget *widget, znPtrList *objects) {
  void *held = objects;
  znSetProperty(widget, "znDemoReleasedWith", znVoidPtr, &held);
  zn::connect(widget, "destroyed", widget, "releaseKept", &releaseKept, 1);
}
