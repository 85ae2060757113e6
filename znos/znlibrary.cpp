#include "znos/znlibrary.h"

#include "znos/znos.h"

ZN_DEFINE_CLASS(znLibrary)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znRoot, create, b)) return 0;
  static_cast<znLibrary *>(b)->handle = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_CALL(static_cast<znLibrary *>(b), unload);
  ZN_SUPER(znRoot, destroy, b);
}

// A copy does not share the handle (closing it twice would unload the library
// under the original): it starts unloaded.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znRoot, clone, b, dst)) return nullptr;
  static_cast<znLibrary *>(dst)->handle = nullptr;
  return dst;
}

static void *resolveSymbol(znLibrary *o, const char *name) {
  if (!o->handle) return nullptr;
  return znOS_resolveLibrarySymbol(o->handle, name);
}

// No path fails like a missing file: the loader would hand out the program
// itself for it.
static int load(znLibrary *o, const char *path) {
  ZN_ASSERT(!o->handle, "znLibrary::load - Trying to call load on an already initialized library");
  o->handle = path ? znOS_loadLibrary(path) : nullptr;
  if (!o->handle) {
    ZN_DEBUG("Unable to load library %s\n", path ? path : "(null)");
    return 0;
  }
  ZN_DEBUG("Loaded library %s\n", path);
  return 1;
}

static void unload(znLibrary *o) {
  if (!o->handle) return;
  znOS_unloadLibrary(o->handle);
  o->handle = nullptr;
}

static int isLoaded(znLibrary *o) { return o->handle ? 1 : 0; }

static void install(znLibrary_VT *vt, znLibrary_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->resolveSymbol = resolveSymbol;
  vt->load = load;
  vt->unload = unload;
  vt->isLoaded = isLoaded;
}
