// libzncore's module: load and unload hooks and the registration list.
#include "zncore/znclassmap.h"

ZN_LIBRARY_MODULE(zncore,
                  ZN_CLASS_ENTRY(znBaseClass))

static int zn_dllmain(void) { return 1; }
