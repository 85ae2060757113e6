// libzngui's module: load and unload hooks and the registration list.
#include "zncore/znobjmodel.h"
#include "zngui/znclassmap.h"

// A class of this library takes part in the module's registration by its line here. The order does
// not follow inheritance: znFlowLayout stands before its base znLayout and znFrame before
// znWidget, so code that reads the table cannot count on meeting a base first. The end marker has
// to stay last, as entries after it would lie beyond the end of the list.
static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(zn3dWidget),
    ZN_CLASS_ENTRY(znAction),
    ZN_CLASS_ENTRY(znBaseButton),
    ZN_CLASS_ENTRY(znBaseElement),
    ZN_CLASS_ENTRY(znBaseScrollable),
    ZN_CLASS_ENTRY(znBaseSlider),
    ZN_CLASS_ENTRY(znBorderLayout),
    ZN_CLASS_ENTRY(znBoxLayout),
    ZN_CLASS_ENTRY(znCheckBox),
    ZN_CLASS_ENTRY(znComboBox),
    ZN_CLASS_ENTRY(znDecorator),
    ZN_CLASS_ENTRY(znFlatDecorator),
    ZN_CLASS_ENTRY(znFlowLayout),
    ZN_CLASS_ENTRY(znFocusManager),
    ZN_CLASS_ENTRY(znFontManager),
    ZN_CLASS_ENTRY(znStringFontMap),
    ZN_CLASS_ENTRY(znFrame),
    ZN_CLASS_ENTRY(znGuiApplication),
    ZN_CLASS_ENTRY(znGuiManager),
    ZN_CLASS_ENTRY(znHeader),
    ZN_CLASS_ENTRY(znLabel),
    ZN_CLASS_ENTRY(znLayout),
    ZN_CLASS_ENTRY(znLayoutElement),
    ZN_CLASS_ENTRY(znLineEdit),
    ZN_CLASS_ENTRY(znListWidget),
    ZN_CLASS_ENTRY(znListWidgetElement),
    ZN_CLASS_ENTRY(znMainWindow),
    ZN_CLASS_ENTRY(znMenu),
    ZN_CLASS_ENTRY(znMenuBar),
    ZN_CLASS_ENTRY(znPalette),
    ZN_CLASS_ENTRY(znPicture),
    ZN_CLASS_ENTRY(znProgressBar),
    ZN_CLASS_ENTRY(znPushButton),
    ZN_CLASS_ENTRY(znRadioButton),
    ZN_CLASS_ENTRY(znScrollBar),
    ZN_CLASS_ENTRY(znScrollWidget),
    ZN_CLASS_ENTRY(znSlider),
    ZN_CLASS_ENTRY(znSpringElement),
    ZN_CLASS_ENTRY(znToolButton),
    ZN_CLASS_ENTRY(znTreeWidget),
    ZN_CLASS_ENTRY(znTreeWidgetElement),
    ZN_CLASS_ENTRY(znWidget),
    ZN_CLASS_ENTRY(znWidgetElement),
    ZN_CLASS_ENTRY(znWindow),
    ZN_CLASS_LIST_END};

// Ties the table to the module name zngui; it has to follow the table, which it names.
ZN_LIBRARY_MODULE(zngui, classes)

static int zn_dllmain(void) { return 1; }
