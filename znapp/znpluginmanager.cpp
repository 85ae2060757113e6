/*
 * Collects search paths, loads the libraries found below them and keeps those that export
 * znPluginInit as znPlugin objects. classInit makes the two shared lists that the class operations
 * work on, and classDestroy takes them down; outside that span the operations do nothing. The
 * plug-ins' entry points are stored here but not called.
 */
#include "znapp/znpluginmanager.h"

#include "zncore/znpath.h"

ZN_DEFINE_CLASS(znPluginManager)

static znPtrList *_plugins_ = nullptr;
static znStringList *_paths_ = nullptr;

static znList *asList(znPtrList *l) { return l; }
static znList *asList(znStringList *l) { return l; }

// A library that loads keeps its reference for the list's user; one that fails is released at
// once. The result is 1 either way, so a file that is no library is not reported to the scan as a
// failure.
int32_t znPluginManager_loadLibrary(const char *path, const char *, void *list) {
  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  if (ZN_CALL(lib, load, path)) ZN_CALL(asList(static_cast<znPtrList *>(list)), pushBack, lib);
  else zn::unRef(lib);
  return 1;
}

static void addPluginsPath(znClass *, const char *path) {
  if (!_paths_ || !path) return;
  zn::Local<znString> s;
  ZN_CALL(s.get(), set, path);
  // The search uses a string object built from path, since the list holds znString items.
  if (ZN_CALL(asList(_paths_), find, s.get())) return;
  ZN_CALL(asList(_paths_), pushBack, s.get());
}

static void findAndLoadPlugins(znClass *) {
  if (!_paths_ || !_plugins_) return;
  // Holds the loaded libraries only until they are sorted below.
  znPtrList *found = znPtrList_ctor(nullptr, 1);
  for (znListItem *it = _paths_->head; it; it = it->next) {
    const char *dir = ZN_CALL(static_cast<znString *>(it->data), get);
    if (dir) znDm_enumFiles(dir, "*", 1, znPluginManager_loadLibrary, found);
  }
  for (znListItem *it = found->head; it; it = it->next) {
    auto *lib = static_cast<znLibrary *>(it->data);
    void *initSym = ZN_CALL(lib, resolveSymbol, "znPluginInit");
    void *freeSym = ZN_CALL(lib, resolveSymbol, "znPluginFree");
    // znPluginInit decides: without it the library is dropped. A missing znPluginFree only leaves
    // pluginFree null.
    if (!initSym) {
      zn::unRef(lib);
      continue;
    }
    znPlugin *p = znPlugin_ctor(nullptr, 1);
    // The reference passes to the plug-in, whose destroy releases it, so it is not released here.
    p->library = lib;
    p->pluginInit = reinterpret_cast<znPluginInitFunc>(initSym);
    p->pluginFree = reinterpret_cast<znPluginFreeFunc>(freeSym);
    ZN_CALL(asList(_plugins_), pushBack, p);
  }
  zn::unRef(found);
}

static void freePlugins(znClass *) {
  if (!_plugins_) return;
  for (znListItem *it = _plugins_->head; it; it = it->next)
    zn::unRef(static_cast<znPlugin *>(it->data));
  // The items are already released, so their pointers must not stay in the list.
  ZN_CALL(asList(_plugins_), empty);
}

static znPtrList *getPlugins(znClass *) { return _plugins_; }
static znStringList *getPluginsPaths(znClass *) { return _paths_; }

static void classInit(znClass *) {
  // A repeated call keeps the existing lists and their contents.
  if (!_plugins_) _plugins_ = znPtrList_ctor(nullptr, 1);
  if (!_paths_) _paths_ = znStringList_ctor(nullptr, 1);
}

static void classDestroy(znBaseClass *) {
  znClass *k = znPluginManagerClass_Instance();
  // Comes before the lists go, because the plug-ins are reached only through _plugins_.
  static_cast<znPluginManager_CT *>(k->__ctable__)->freePlugins(k);
  if (_plugins_) zn::unRef(_plugins_);
  if (_paths_) zn::unRef(_paths_);
  _plugins_ = nullptr;
  _paths_ = nullptr;
}

static void install(znPluginManager_VT *, znPluginManager_CT *ct) {
  ct->addPluginsPath = addPluginsPath;
  ct->findAndLoadPlugins = findAndLoadPlugins;
  ct->freePlugins = freePlugins;
  ct->getPlugins = getPlugins;
  ct->getPluginsPaths = getPluginsPaths;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
