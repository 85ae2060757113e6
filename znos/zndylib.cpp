// Dynamic libraries through the system loader.
#include <dlfcn.h>

#include "zncore/znobjmodel.h"
#include "znos/znos.h"

void *znOS_loadLibrary(const char *path) { return dlopen(path, RTLD_LAZY); }

// The process goes on: a Zenthra library closed here frees its classes only.
void znOS_unloadLibrary(void *handle) {
  znOOP_beginRuntimeUnload();
  dlclose(handle);
  znOOP_endRuntimeUnload();
}

void *znOS_resolveLibrarySymbol(void *handle, const char *name) { return dlsym(handle, name); }
