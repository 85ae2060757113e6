// libznutils's module: load and unload hooks and the registration list.
#include "znutils/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znFileEdit),
    ZN_CLASS_ENTRY(znParser),
    ZN_CLASS_ENTRY(znProfiler),
    ZN_CLASS_ENTRY(znSettings),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znutils, classes)

static int zn_dllmain(void) { return 1; }
