// The demonstration's test windows: each builder makes one internal window
// that exercises a layout or a family of controls and returns it (one
// reference, for the main window). The main window argument is not used.
#pragma once

#include "zngui/znmainwindow.h"

extern "C" {
ZN_EXPORT znWindow *znLayoutTest_initHorizontalBoxLayoutWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initVerticalBoxLayoutWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initFlowLayoutWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initBorderLayoutWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initScrollBarWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initScrollableWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initListWidgetWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initLineEditWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initPaletteEditorWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initTreeWidgetWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initToolBarWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initTabWidgetWindow(znMainWindow *mainwindow);
ZN_EXPORT znWindow *znLayoutTest_initRibbonBarWindow(znMainWindow *mainwindow);

// Directory walk callback of the list window: a row with the file's path
// for the znListWidget given as user data; returns 1.
ZN_EXPORT int32_t fillListWidget(const char *path, const char *name, void *list);
}
