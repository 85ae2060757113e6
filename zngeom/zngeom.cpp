// libzngeom's module: load and unload hooks and the registration list.
#include "zngeom/znclassmap.h"

ZN_LIBRARY_MODULE(zngeom)

static int zn_dllmain(void) { return 1; }
