// libznos's module: load and unload hooks and the registration list.
#include "znos/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znLibrary),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znos, classes)

static int zn_dllmain(void) { return 1; }
