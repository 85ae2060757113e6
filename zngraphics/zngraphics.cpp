// libzngraphics's module: load and unload hooks and the registration list.
#include "zncore/znobjmodel.h"
#include "zngraphics/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(zn3dRender),
    ZN_CLASS_ENTRY(znFont),
    ZN_CLASS_ENTRY(znImageFont),
    ZN_CLASS_ENTRY(znPainter),
    ZN_CLASS_ENTRY(znClipRectStack),
    ZN_CLASS_ENTRY(znRectArray),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(zngraphics, classes)

static int zn_dllmain(void) { return 1; }
