// libznshape's module: load and unload hooks and the registration list.
// Initialising znCamera's record first initialises znPolyShape's and
// znShape's, so the class-wide renderer names are in place after the first
// registration.
#include "znshape/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znCache),
    ZN_CLASS_ENTRY(znCamera),
    ZN_CLASS_ENTRY(znLight),
    ZN_CLASS_ENTRY(znMaterial),
    ZN_CLASS_ENTRY(znPointLight),
    ZN_CLASS_ENTRY(znPolyShape),
    ZN_CLASS_ENTRY(znShape),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znshape, classes)

static int zn_dllmain(void) { return 1; }
