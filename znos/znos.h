// libznos: dynamic libraries, the millisecond clock and the user directory.
#pragma once

#include "znos/znclassmap.h"

extern "C" {
// Opens the dynamic library at path with lazy binding; none on failure.
ZN_EXPORT void *znOS_loadLibrary(const char *path);
ZN_EXPORT void znOS_unloadLibrary(void *handle);
// The address of an exported symbol; none when absent.
ZN_EXPORT void *znOS_resolveLibrarySymbol(void *handle, const char *name);

// Starts the millisecond clock; later calls do nothing.
ZN_EXPORT void znOS_initTimer(void);
// Milliseconds since the first znOS_initTimer; stops the program before it.
ZN_EXPORT int64_t znOS_getTime(void);

// The application bundle's Contents directory; none without a bundle.
ZN_EXPORT const char *znOS_getUserDirectory(void *unused);
}
