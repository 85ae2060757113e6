// The tool bar, tab widget and ribbon windows.
#include "zngui/znaction.h"
#include "zngui/zncheckbox.h"
#include "zngui/znguiapplication.h"
#include "zngui/znframe.h"
#include "zngui/znlabel.h"
#include "zngui/znlineedit.h"
#include "zngui/znpushbutton.h"
#include "zngui/znribbonwidget.h"
#include "zngui/znslider.h"
#include "zngui/zntabwidget.h"
#include "zngui/zntoolbar.h"
#include "znlayoutbuild.h"
#include "znlayouttest.h"

using namespace zndemo;

namespace {

// An action without text showing the image.
znAction *iconAction(znImage *image) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(a), setImage, image);
  return a;
}

// Takes a plain znWidget so that the tool bar and the ribbon can both go through it.
void addAction(znWidget *w, znAction *a) { ZN_CALL(w, addAction, a); }

// Gets its string from znString's class function instead of the window's Texts object.
znString *shared(const char *text) {
  return zn::classCall<znString>(&znString_CT::newString, text);
}

}  // namespace

znWindow *znLayoutTest_initToolBarWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znToolBar", {340, 390, 200, 200}, box);
  znImage *mini = loadImage("images/qv_mini_16x16.png");
  zn::unRef(loadImage("images/closebut.png"));  // loaded, never shown
  znImage *maxrest = loadImage("images/maxrest.png");
  znToolBar *tools = znToolBar_ctor(nullptr, 1);
  // Two loaded images serve four actions: mini backs the first and the last one, maxrest the two
  // in a row between them. Each action is a separate object, so only the image is shared.
  addAction(tools, iconAction(mini));
  addAction(tools, iconAction(maxrest));
  addAction(tools, iconAction(maxrest));
  ZN_CALL(tools, addWidget, znSlider_ctor(nullptr, 1));
  znLineEdit *edit = znLineEdit_ctor(nullptr, 1);
  // Each t() call returns the same string object with new contents, so the title's text is gone
  // from it here and this text goes when the label is set.
  ZN_CALL(edit, setText, t("A line edit in a toolbar"));
  ZN_CALL(tools, addWidget, edit);
  addAction(tools, iconAction(mini));
  add(box, tools);
  znLabel *label = znLabel_ctor(nullptr, 1);
  ZN_CALL(label, setText, t("A Label below a toolbar"));
  add(box, label);
  return w;
}

znWindow *znLayoutTest_initTabWidgetWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(0);
  znWindow *w = newWindow(t, "znTabWidget", {380, 430, 200, 200}, box);
  znTabWidget *tabs = znTabWidget_ctor(nullptr, 1);
  znFrame *page = znFrame_ctor(nullptr, 1);
  ZN_CALL(page, setShape, 2);
  znBoxLayout *column = newBox(1);
  // The page gets its layout first and its three controls afterwards; by the time it is handed to
  // addTab below, it is complete.
  ZN_CALL(static_cast<znWidget *>(page), setLayout, column);
  znLineEdit *edit = znLineEdit_ctor(nullptr, 1);
  ZN_CALL(edit, setText, shared("Yo Yo"));
  add(column, edit);
  add(column, button<znCheckBox>(shared("Yo Yo")));
  add(column, button<znPushButton>(shared("Yo Yo Yahi")));
  ZN_CALL(column, insertStretch, 0, -1);
  ZN_CALL(tabs, addTab, page, shared("Compound Tab"), nullptr);
  // Built inside the addTab call, its text and the tab's would be two shared() calls in one
  // argument list, whose order C++ leaves open. A statement of its own fixes the order.
  znCheckBox *check = button<znCheckBox>(shared("Yo Yo Check"));  // before the tab text
  ZN_CALL(tabs, addTab, check, shared("Check Box Tab"), nullptr);
  add(box, tabs);
  return w;
}

znWindow *znLayoutTest_initRibbonBarWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znRibbonBar", {430, 480, 200, 200}, box);
  znImage *mini = loadImage("images/qv_mini_16x16.png");
  zn::unRef(loadImage("images/closebut.png"));  // loaded, never shown
  zn::unRef(loadImage("images/maxrest.png"));
  znToolBar *tools = znToolBar_ctor(nullptr, 1);
  znRibbonWidget *ribbon = znRibbonWidget_ctor(nullptr, 1);
  ZN_CALL(ribbon, setTitle, t("A Ribbon"));
  // The ribbon keeps a button for the action, not the action itself.
  znAction *action = iconAction(mini);
  addAction(ribbon, action);
  // The list takes the reference that iconAction returned, and releaseWith ties the list to the
  // ribbon. The action therefore stays alive behind its button until the ribbon is destroyed.
  znPtrList *kept = znPtrList_ctor(nullptr, 1);
  ZN_CALL(static_cast<znList *>(kept), pushBack, action);
  releaseWith(ribbon, kept);
  // The ribbon is nested: it sits in the tool bar, and the tool bar is the one widget added to the
  // window's box.
  ZN_CALL(tools, addWidget, ribbon);
  add(box, tools);
  return w;
}
