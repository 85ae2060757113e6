// A dynamic library with an exported function, an exported counter set by its
// initialiser, a hidden function and a call of a function nobody defines.
#include "zncore/zndefs.h"

extern "C" {
ZN_EXPORT int zntestlib_loads = 0;
ZN_EXPORT int zntestlib_answer(int x) { return 2 * x + 1; }
int zntestlib_hidden(void) { return 7; }
int zntestlib_undefined(void);
ZN_EXPORT int zntestlib_callsUndefined(void) { return zntestlib_undefined(); }
}

__attribute__((constructor)) static void loaded(void) { zntestlib_loads++; }
