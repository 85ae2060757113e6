// libzncolor's module: load and unload hooks; the library has no classes.
#include "zncolor/znclassmap.h"
#include "zncore/znobjmodel.h"

ZN_LIBRARY_MODULE(zncolor)

static int zn_dllmain(void) { return 1; }
