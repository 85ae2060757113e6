// znInteractiveBarManager: the one widget that holds the interaction bar
// shown. While an interactor of a registered class runs, its bar is shown;
// otherwise, when the selected shapes are all of one registered class, that
// class's bar. Bars are created by class name; lookups use the exact class
// name. The application connects the slots to the interaction manager's
// "interactorStarted" and "interactorFinished" and the shape manager's
// "selectionChanged".
#pragma once

#include "zngui/znboxlayout.h"
#include "zngui/znwidget.h"

struct znShapeManager;

struct znInteractiveBarManager : znWidget {
  znShapeManager *shapeManager;  // the bars' shape manager; not owned
  znBoxLayout *layout;           // margin 0, spacing 0; element 0 is the bar shown
};

struct znInteractiveBarManager_VT : znWidget_VT {
  // Slots; they read the scene manager, which must exist.
  void (*interactorStarted)(znInteractiveBarManager *o);
  void (*interactorFinished)(znInteractiveBarManager *o);
  void (*setShapeManager)(znInteractiveBarManager *o, znShapeManager *manager);
  znShapeManager *(*getShapeManager)(znInteractiveBarManager *o);
  // Releases every element of the layout, and with it the bar shown.
  void (*removeCurrentBar)(znInteractiveBarManager *o);
  znWidget *(*getCurrentBar)(znInteractiveBarManager *o);
  // Slot.
  void (*shapeSelectionChanged)(znInteractiveBarManager *o);
};
static_assert(sizeof(znInteractiveBarManager_VT) == sizeof(znWidget_VT) + 7 * sizeof(void *));

struct znInteractiveBarManager_CT : znClassOps {
  // The manager; stops the program when there is none.
  znInteractiveBarManager *(*getInstance)(znClass *record);
  // 1, or 0 and no change when the class has a bar class already.
  int (*addInteractoBarClass)(znClass *record, const char *interactorClassName,
                              const char *barClassName);
  int (*addShapeBarClass)(znClass *record, const char *shapeClassName, const char *barClassName);
};
ZN_DECLARE_CLASS(znInteractiveBarManager, znWidget)

namespace zn {
inline znInteractiveBarManager *interactiveBarManager() {
  return ops<znInteractiveBarManager>()->getInstance(Traits<znInteractiveBarManager>::record());
}
}  // namespace zn
