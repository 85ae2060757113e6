// Dynamic libraries through the system loader.
#include <dlfcn.h>

#include "znos/znos.h"

void *znOS_loadLibrary(const char *path) { return dlopen(path, RTLD_LAZY); }

void znOS_unloadLibrary(void *handle) { dlclose(handle); }

void *znOS_resolveLibrarySymbol(void *handle, const char *name) { return dlsym(handle, name); }
