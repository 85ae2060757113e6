// The box, flow and border layout windows.
#include "zncoloredwidget.h"
#include "zncore/znproperty.h"
#include "zngui/znborderlayout.h"
#include "zngui/znaction.h"
#include "zngui/zncheckbox.h"
#include "zngui/znflowlayout.h"
#include "zngui/znframe.h"
#include "zngui/znlabel.h"
#include "zngui/znmenu.h"
#include "zngui/znmenubar.h"
#include "zngui/znpicture.h"
#include "zngui/znprogressbar.h"
#include "zngui/znpushbutton.h"
#include "zngui/znradiobutton.h"
#include "zngui/znslider.h"
#include "zngui/zntabbar.h"
#include "zngui/zntoolbar.h"
#include "znlayoutbuild.h"
#include "znlayouttest.h"
#include "znscgraph/zn3dview.h"

using namespace zndemo;

namespace {

// Counterpart of button<K> for labels, which have a setText of their own.
znLabel *label(znString *text) {
  znLabel *l = znLabel_ctor(nullptr, 1);
  ZN_CALL(l, setText, text);
  return l;
}

// A coloured widget with its "layoutPosition" word and colour.
znColoredWidget *coloured(Texts &t, const char *word, int32_t r, int32_t g, int32_t b) {
  znColoredWidget *c = znColoredWidget_ctor(nullptr, 1);
  znSetProperty(c, "layoutPosition", znString, t(word));
  // Alpha is fixed at opaque, so "Six" with 100, 255, 100 ends up as (100, 255, 100, 255).
  ZN_CALL(c, setColor, r, g, b, 255);
  return c;
}

}  // namespace

znWindow *znLayoutTest_initHorizontalBoxLayoutWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(0);
  znWindow *w = newWindow(t, "znHorizontalBoxLayout", {0, 50, 640, 480}, box);
  // Each statement asks t for one text and uses it up in the helper before the next statement
  // overwrites the shared string. Two t() calls in one argument list would yield the same pointer
  // twice.
  add(box, label(t("A Label")));
  add(box, znSlider_ctor(nullptr, 1));
  add(box, znSlider_ctor(nullptr, 1));
  add(box, button<znPushButton>(t("A Button")));
  add(box, button<znPushButton>(t("Another Button")));
  add(box, button<znCheckBox>(t("A Check")));
  add(box, button<znCheckBox>(t("Another Check")));
  add(box, button<znRadioButton>(t("A Radio")));
  add(box, button<znRadioButton>(t("Another Radio")));
  return w;
}

znWindow *znLayoutTest_initVerticalBoxLayoutWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znVerticalBoxLayout", {30, 80, 200, 300}, box);
  znFrame *frame = znFrame_ctor(nullptr, 1);
  ZN_CALL(frame, setShadow, 1);
  ZN_CALL(frame, setShape, 1);
  add(box, frame);
  // Two vertical boxes are at work from here: inner lays out the frame's contents, while box
  // belongs to the window and holds the frame and, at the end, the button row.
  znBoxLayout *inner = newBox(1);
  ZN_CALL(static_cast<znWidget *>(frame), setLayout, inner);
  add(inner, label(t("A Label")));
  znProgressBar *bar = znProgressBar_ctor(nullptr, 1);
  // The same 50 to 255 as the slider's range below, so a slider value can go to the bar's setValue
  // without conversion.
  ZN_CALL(bar, setMinimum, 50);
  ZN_CALL(bar, setMaximum, 255);
  ZN_CALL(bar, setValue, 255);
  add(inner, bar);
  // A nested row is given the widget whose layout it will join: the frame here, because the row
  // goes into inner, and the window for the OK row, which goes into box.
  znBoxLayout *row = newBox(0, frame);
  add(row, label(t("Opacity")));
  znSlider *slider = znSlider_ctor(nullptr, 1);
  znBaseSlider *s = slider;
  ZN_CALL(s, setRange, 50, 255);
  // Set before the two connections, so this first change reaches neither the window nor the bar.
  // The bar already got its 255 directly.
  ZN_CALL(s, setValue, 255);
  add(row, slider);
  // One slider drives two receivers. The slots are read from the receivers' own method tables, and
  // the value is passed on as it is: the slider's lower end gives the window an opacity of 50, not
  // 0.
  zn::connect(s, "valueChanged", w, "setOpacity", zn::vt(static_cast<znWidget *>(w))->setOpacity, 1);
  zn::connect(s, "valueChanged", bar, "setValue", zn::vt(bar)->setValue, 1);
  addBox(inner, row);
  add(inner, button<znPushButton>(t("A Button")));
  add(inner, button<znPushButton>(t("Another Button, below a layout spacing")));
  ZN_CALL(inner, insertSpacing, 20, -1);
  add(inner, button<znCheckBox>(t("A Check")));
  add(inner, button<znCheckBox>(t("Another Check")));
  add(inner, button<znRadioButton>(t("A Radio")));
  add(inner, button<znRadioButton>(t("Another Radio")));
  znProgressBar *second = znProgressBar_ctor(nullptr, 1);
  // No range is set on this bar, so 40 is measured against the defaults of its constructor, unlike
  // the bar above with its 50 to 255.
  ZN_CALL(second, setValue, 40);
  add(inner, second);
  znPicture *picture = znPicture_ctor(nullptr, 1);
  ZN_CALL(picture, setImage, loadImage("images/mini_sim.png"));
  add(inner, picture);
  znTabBar *tabs = znTabBar_ctor(nullptr, 1);
  ZN_CALL(tabs, addTab, t("Tab Item 0"), nullptr);
  ZN_CALL(tabs, addTab, t("Tab Item 1"), nullptr);
  add(inner, tabs);
  ZN_CALL(inner, insertStretch, 0, -1);
  znBoxLayout *buttons = newBox(0, w);
  add(buttons, button<znPushButton>(t("OK")));
  add(buttons, button<znPushButton>(t("Cancel")));
  // Added to the outer box and not to inner, which places the two buttons outside the frame.
  addBox(box, buttons);
  return w;
}

znWindow *znLayoutTest_initFlowLayoutWindow(znMainWindow *) {
  Texts t;
  znFlowLayout *flow = znFlowLayout_ctor(nullptr, 1);
  // Through the base pointer, the eleven add calls below use the znLayout overload: six coloured
  // widgets, a label, a slider and three buttons.
  znLayout *l = flow;
  znWindow *w = newWindow(t, "znFlowLayout", {90, 140, 640, 480}, flow);
  add(l, coloured(t, "One", 255, 0, 0));
  add(l, coloured(t, "Two", 0, 255, 0));
  add(l, coloured(t, "Three", 0, 0, 255));
  add(l, coloured(t, "Four", 255, 255, 0));
  add(l, coloured(t, "Five", 0, 255, 255));
  add(l, coloured(t, "Six", 100, 255, 100));
  add(l, label(t("A Label")));
  add(l, znSlider_ctor(nullptr, 1));
  add(l, button<znPushButton>(t("A Button")));
  add(l, button<znCheckBox>(t("A Check")));
  add(l, button<znRadioButton>(t("A Radio")));
  return w;
}

znWindow *znLayoutTest_initBorderLayoutWindow(znMainWindow *) {
  Texts t;
  znBorderLayout *border = znBorderLayout_ctor(nullptr, 1);
  znWindow *w = newWindow(t, "znBorderLayout", {60, 110, 640, 480}, border);
  znMenuBar *bar = znMenuBar_ctor(nullptr, 1);
  znMenu *menu = znMenu_ctor(nullptr, 1);
  ZN_CALL(menu, setMenuName, t("Yo"));
  ZN_CALL(bar, addMenu, menu);
  znPtrList *menus = znPtrList_ctor(nullptr, 1);  // a menu and its action hold each other
  ZN_CALL(static_cast<znList *>(menus), pushBack, menu);
  // The menu stays alive as long as the bar does; the list's reference is dropped when the bar is
  // destroyed.
  releaseWith(bar, menus);
  // The menu bar becomes a direct child of the window and takes none of the border layout's
  // positions.
  ZN_CALL(static_cast<znRoot *>(w), addChild, bar);
  znToolBar *tools = znToolBar_ctor(nullptr, 1);
  znAction *icon = znAction_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(icon), setImage, loadImage("images/qv_mini_16x16.png"));
  ZN_CALL(static_cast<znWidget *>(tools), addAction, icon);
  // The last argument is the position, as the coloured words show: 0 left, 1 top, 2 bottom, 3
  // right; the 3D view takes the remaining 4. A position can be given more than once: the tool bar
  // and "top" share 1, and "right 1" and "right 2" share 3.
  ZN_CALL(border, addWidgetAtPos, tools, 1);
  ZN_CALL(border, addWidgetAtPos, coloured(t, "top", 255, 0, 0), 1);
  ZN_CALL(border, addWidgetAtPos, coloured(t, "bottom", 0, 255, 0), 2);
  ZN_CALL(border, addWidgetAtPos, coloured(t, "right 1", 0, 0, 255), 3);
  ZN_CALL(border, addWidgetAtPos, coloured(t, "right 2", 255, 255, 0), 3);
  ZN_CALL(border, addWidgetAtPos, coloured(t, "left", 0, 255, 255), 0);
  ZN_CALL(border, addWidgetAtPos, zn3dView_ctor(nullptr, 1), 4);
  return w;
}
