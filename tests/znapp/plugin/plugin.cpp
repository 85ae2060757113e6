// A library for the plug-in manager tests. ZNTP_INIT and ZNTP_FREE choose the
// entry points it exports; the counters show whether anyone called them.
#include "zncore/zndefs.h"

extern "C" {
ZN_EXPORT int zntestplugin_inits = 0;
ZN_EXPORT int zntestplugin_frees = 0;
#if ZNTP_INIT
ZN_EXPORT int znPluginInit(void) {
  zntestplugin_inits++;
  return 1;
}
#endif
#if ZNTP_FREE
ZN_EXPORT void znPluginFree(void) { zntestplugin_frees++; }
#endif
}
