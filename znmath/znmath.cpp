// libznmath's module: load and unload hooks and the registration list.
#include "znmath/znclassmap.h"

ZN_LIBRARY_MODULE(znmath)

static int zn_dllmain(void) { return 1; }
