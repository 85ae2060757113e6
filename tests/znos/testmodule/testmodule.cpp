// A Zenthra library with one class, loaded and closed by the tests while the
// process runs.
#include "zncore/zncore.h"

struct tstModuleThing : znBaseClass {};
ZN_PLAIN_VT(tstModuleThing, znBaseClass);
ZN_PLAIN_CT(tstModuleThing);
ZN_DECLARE_CLASS(tstModuleThing, znBaseClass)
ZN_DEFINE_CLASS(tstModuleThing)
static void install(tstModuleThing_VT *, tstModuleThing_CT *) {}

static const znClassListEntry classes[] = {ZN_CLASS_ENTRY(tstModuleThing), ZN_CLASS_LIST_END};
ZN_LIBRARY_MODULE(zntestmodule, classes)

static int zn_dllmain(void) { return 1; }
