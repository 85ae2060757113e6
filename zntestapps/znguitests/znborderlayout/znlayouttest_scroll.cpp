// The scroll bars, scrollable and list windows.
#include "zncore/znpath.h"
#include "zncore/znutility.h"
#include "zngui/zncheckbox.h"
#include "zngui/zncombobox.h"
#include "zngui/znlabel.h"
#include "zngui/znlistwidget.h"
#include "zngui/znpushbutton.h"
#include "zngui/znscrollbar.h"
#include "zngui/znscrollwidget.h"
#include "zngui/znslider.h"
#include "znlayoutbuild.h"
#include "znlayouttest.h"

using namespace zndemo;

znWindow *znLayoutTest_initScrollBarWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znScrollBars", {120, 160, 200, 200}, box);
  add(box, znWidget_ctor(nullptr, 1));
  // Held as znBaseSlider, like the scroll bar below, because setValue is taken from that common
  // base for both.
  znBaseSlider *slider = znSlider_ctor(nullptr, 1);
  add(box, slider);
  znBaseSlider *horizontal = znScrollBar_ctor(nullptr, 1);
  ZN_CALL(horizontal, setPageStep, 20);
  // Orientation 0 is horizontal, as 1 is vertical in newBox. The second scroll bar keeps its
  // constructor's orientation and is connected to nothing.
  ZN_CALL(static_cast<znWidget *>(horizontal), setOrientation, 0);
  add(box, horizontal);
  add(box, znScrollBar_ctor(nullptr, 1));
  // The two connections form a ring: moving the slider sets the scroll bar, whose own signal sets
  // the slider to the same value again. Nothing here breaks the ring; that is left to setValue and
  // the signal code.
  zn::connect(slider, "valueChanged", horizontal, "setValue", zn::vt(horizontal)->setValue, 1);
  zn::connect(horizontal, "valueChanged", slider, "setValue", zn::vt(slider)->setValue, 1);
  // Set after both connections, so that the 40 reaches the scroll bar too.
  ZN_CALL(slider, setValue, 40);
  return w;
}

znWindow *znLayoutTest_initScrollableWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(0);
  znWindow *w = newWindow(t, "znScrollable", {150, 190, 200, 200}, box);
  znScrollWidget *scroll = znScrollWidget_ctor(nullptr, 1);
  add(box, scroll);
  znWidget *content = znWidget_ctor(nullptr, 1);
  znBoxLayout *column = newBox(1);
  // The content widget has a layout of its own, separate from the window's box. It collects 32
  // widgets: a label, 10 buttons, 10 checks, 10 slider rows and a combo box.
  ZN_CALL(content, setLayout, column);
  znLabel *label = znLabel_ctor(nullptr, 1);
  ZN_CALL(label, setText, t("A Label"));
  add(column, label);
  for (int i = 0; i < 10; i++) add(column, button<znPushButton>(t(znCu_fmtMsg("Button %d", i))));
  for (int i = 0; i < 10; i++) add(column, button<znCheckBox>(t(znCu_fmtMsg("Check %d", i))));
  for (int i = 0; i < 10; i++) {
    // Each label and slider pair gets a widget around it, so the row enters the column with
    // addWidget like the other controls and not as a nested layout.
    znWidget *row = znWidget_ctor(nullptr, 1);
    znBoxLayout *rowbox = newBox(0);
    ZN_CALL(row, setLayout, rowbox);
    znLabel *name = znLabel_ctor(nullptr, 1);
    ZN_CALL(name, setText, t(znCu_fmtMsg("Slider %d", i)));
    add(rowbox, name);
    add(rowbox, znSlider_ctor(nullptr, 1));
    add(column, row);
  }
  znComboBox *combo = znComboBox_ctor(nullptr, 1);
  add(column, combo);
  for (int i = 0; i < 4; i++)
    ZN_CALL(combo, addElement, t(znCu_fmtMsg("znComboBox Element %d", i)), nullptr, nullptr);
  // The scroll widget receives the content once it is filled.
  ZN_CALL(scroll, setWidget, content);
  return w;
}

int32_t fillListWidget(const char *path, const char *, void *list) {
  znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
  // The callback is handed only the list, not the window's Texts, so it builds a string for each
  // call.
  zn::Local<znString> text;
  ZN_CALL(text.get(), set, path);
  ZN_CALL(static_cast<znBaseElement *>(e), setText, text.get());
  // The cast from void * checks nothing: the user data must be a znListWidget pointer, as the list
  // window passes it.
  ZN_CALL(static_cast<znListWidget *>(list), addElement, e);
  return 1;
}

znWindow *znLayoutTest_initListWidgetWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znListWidget", {180, 220, 200, 200}, box);
  znListWidget *list = znListWidget_ctor(nullptr, 1);
  add(box, list);
  znDm_enumFiles("c:/temp", "png", 1, fillListWidget, list);
  znImage *icon = loadImage("images/qv_mini_16x16.png");
  znComboBox *combo = znComboBox_ctor(nullptr, 1);
  // A large fill: with the 1000 entries of the editable box below, 11000 entries refer to one icon
  // object, loaded once.
  for (int i = 0; i < 10000; i++)
    ZN_CALL(combo, addElement, t(znCu_fmtMsg("znComboBox Element %d", i)), icon, nullptr);
  add(box, combo);
  znComboBox *editable = znComboBox_ctor(nullptr, 1);
  ZN_CALL(editable, setEditable, 1);
  for (int i = 0; i < 1000; i++)
    ZN_CALL(editable, addElement, t(znCu_fmtMsg("znComboBox Element %d", i)), icon, nullptr);
  add(box, editable);
  return w;
}
