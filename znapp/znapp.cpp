// libznapp's module: load and unload hooks and the registration list.
#include "znapp/znclassmap.h"

// The order is not base first: znAccelerateEvent stands before its base znEvent. A new class needs
// an entry above ZN_CLASS_LIST_END, which closes the list.
static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znApplication),
    ZN_CLASS_ENTRY(znAccelerateEvent),
    ZN_CLASS_ENTRY(znEvent),
    ZN_CLASS_ENTRY(znFocusEvent),
    ZN_CLASS_ENTRY(znInputEvent),
    ZN_CLASS_ENTRY(znKeyEvent),
    ZN_CLASS_ENTRY(znMouseEvent),
    ZN_CLASS_ENTRY(znMoveEvent),
    ZN_CLASS_ENTRY(znPlugin),
    ZN_CLASS_ENTRY(znPluginManager),
    ZN_CLASS_ENTRY(znSizeEvent),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znapp, classes)

static int zn_dllmain(void) { return 1; }
