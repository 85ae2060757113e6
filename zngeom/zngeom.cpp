// libzngeom's module: load and unload hooks and the registration list.
#include "zngeom/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znEdge),
    ZN_CLASS_ENTRY(znEdgeArray),
    ZN_CLASS_ENTRY(znRay),
    ZN_CLASS_ENTRY(znTriangle),
    ZN_CLASS_ENTRY(znTriangleArray),
    ZN_CLASS_ENTRY(znTriangleList),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(zngeom, classes)

static int zn_dllmain(void) { return 1; }
