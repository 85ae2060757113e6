#if !(__has_include("zngui/znlabel.h") && __has_include("zngui/znlistwidget.h") && __has_include("zngui/zntreewidget.h"))  // TEMP
#include "znlayouttest_temp.h"
ZN_TEMP_WIN(znLayoutTest_initHorizontalBoxLayoutWindow, "znHorizontalBoxLayout", 0, 50, 640, 480)
ZN_TEMP_WIN(znLayoutTest_initVerticalBoxLayoutWindow, "znVerticalBoxLayout", 30, 80, 200, 300)
ZN_TEMP_WIN(znLayoutTest_initFlowLayoutWindow, "znFlowLayout", 90, 140, 640, 480)
ZN_TEMP_WIN(znLayoutTest_initScrollBarWindow, "znScrollBars", 120, 160, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initScrollableWindow, "znScrollable", 150, 190, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initListWidgetWindow, "znListWidget", 180, 220, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initLineEditWindow, "znLineEdit", 230, 270, 100, 100)
ZN_TEMP_WIN(znLayoutTest_initPaletteEditorWindow, "znPaletteEditor", 260, 320, 400, 400)
ZN_TEMP_WIN(znLayoutTest_initTreeWidgetWindow, "znTreeWidget", 290, 350, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initToolBarWindow, "znToolBar", 340, 390, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initTabWidgetWindow, "znTabWidget", 380, 430, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initRibbonBarWindow, "znRibbonBar", 430, 480, 200, 200)
#include "zncoloredwidget.h"
#include "zncore/znproperty.h"
#include "zngui/znborderlayout.h"
#include "znscgraph/zn3dview.h"
znWindow *znLayoutTest_initBorderLayoutWindow(znMainWindow *) {
  zndemo::Texts t;
  znBorderLayout *border = znBorderLayout_ctor(nullptr, 1);
  znWindow *w = zndemo::newWindow(t, "znBorderLayout", {60, 110, 640, 480}, border);
  ZN_CALL(border, addWidgetAtPos, zn3dView_ctor(nullptr, 1), 4);
  return w;
}
#endif  // TEMP
