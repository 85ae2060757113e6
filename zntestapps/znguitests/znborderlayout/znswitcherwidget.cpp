/*
 * Keeps a row of buttons in step with the windows of one main window. initSwitcher connects the
 * main window's childAdded signal, childAdded makes a button that carries the window's pointer as
 * a property, and a toggle of a button leads to activeStateChanged. That slot is not told which
 * button changed, so it looks through the children for the checked one and reads the window back
 * from it.
 */
#include "znswitcherwidget.h"

#include "zncore/znproperty.h"
#include "zngui/znboxlayout.h"
#include "zngui/znpushbutton.h"

ZN_DEFINE_CLASS(znSwitcherWidget)

static int swcreate(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znSwitcherWidget *>(b);
  znWidget *w = o;
  o->mainwindow = nullptr;
  znBoxLayout *box = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(box, setOrientation, 1);
  ZN_CALL(w, setLayout, box);
  // The stretch goes in ahead of the flow and so pushes the buttons down.
  ZN_CALL(box, insertStretch, 0, -1);
  o->flow = znFlowLayout_ctor(nullptr, 1);
  ZN_CALL(static_cast<znLayout *>(o->flow), setParentWidget, w);
  ZN_CALL(static_cast<znLayout *>(box), addElement, o->flow);
  return 1;
}

static void activeStateChanged(znSwitcherWidget *o) {
  zn::forEachChild(o, [](znRoot *child) {
    auto *button = zn::as<znPushButton>(child);
    if (!button || !ZN_CALL(static_cast<znBaseButton *>(button), isChecked)) return;
    void *window = nullptr;
    // A checked button that has no window property yet is passed over.
    if (!ZN_CALL(static_cast<znObject *>(button), getProperty, "window", "znVoidPtr", &window)) return;
    auto *w = static_cast<znWidget *>(window);
    ZN_CALL(w, setVisible, 1);
    ZN_CALL(w, requestActivate);
    ZN_CALL(w, moveToTop);
  });
}

static void childAdded(znSwitcherWidget *o, znRoot *child) {
  if (child == o || !zn::isA(child, "znWindow")) return;
  auto *window = static_cast<znWindow *>(child);
  znBaseButton *button = znPushButton_ctor(nullptr, 1);
  ZN_CALL(button, setCheckable, 1);
  ZN_CALL(button, setAutoExclusive, 1);
  ZN_CALL(button, setText, ZN_CALL(window, getTitle));
  ZN_CALL(static_cast<znLayout *>(o->flow), addWidget, button);
  // Checked before its own signal is connected, so this first check does not reach
  // activeStateChanged through the new button.
  ZN_CALL(button, setChecked, 1);
  void *value = window;
  znSetProperty(button, "window", znVoidPtr, &value);
  zn::connect(button, "toggled", o, "activeStateChanged", &activeStateChanged, 0);
}

static void initSwitcher(znSwitcherWidget *o, znMainWindow *mainwindow) {
  o->mainwindow = mainwindow;
  zn::connect(mainwindow, "childAdded", o, "childAdded", &childAdded, 1);
}

static void install(znSwitcherWidget_VT *vt, znSwitcherWidget_CT *) {
  vt->create = swcreate;
  vt->childAdded = childAdded;
  ZN_ABSTRACT(vt, childDeleted);
  vt->initSwitcher = initSwitcher;
  vt->activeStateChanged = activeStateChanged;
}
