// libzngraphics's module: load and unload hooks and the registration list.
#include "zncore/znobjmodel.h"
#include "zngraphics/znclassmap.h"

ZN_LIBRARY_MODULE(zngraphics)

static int zn_dllmain(void) { return 1; }
