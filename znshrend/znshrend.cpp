// libznshrend's module: load and unload hooks, the registration list and
// the plug-in entry points.
#include "znshrend/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znPointLightRender),
    ZN_CLASS_ENTRY(znPolyShapeRender),
    ZN_CLASS_ENTRY(znShapeRender),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znshrend, classes)

static int zn_dllmain(void) { return 1; }

extern "C" {
ZN_EXPORT int znPluginInit(void) { return 1; }
ZN_EXPORT void znPluginFree(void) {}
}
