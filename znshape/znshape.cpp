// libznshape's module: load and unload hooks and the registration list.
#include "znshape/znclassmap.h"

// Classes join the list, at their place, as they are written.
static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znCache),
    ZN_CLASS_ENTRY(znMaterial),
    ZN_CLASS_ENTRY(znShape),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znshape, classes)

static int zn_dllmain(void) { return 1; }
