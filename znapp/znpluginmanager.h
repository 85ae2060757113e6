// znPluginManager: finds plug-in libraries below search paths. Its work is
// done by class operations over two class-level lists.
#pragma once

#include "zncore/znptrlist.h"
#include "zncore/znstringlist.h"
#include "znapp/znplugin.h"

struct znPluginManager : znObject {};
ZN_PLAIN_VT(znPluginManager, znObject);

struct znPluginManager_CT : znClassOps {
  // Adds a search path unless an equal one is there.
  void (*addPluginsPath)(znClass *record, const char *path);
  // Loads every file with an extension below the search paths and keeps the
  // libraries exporting znPluginInit.
  void (*findAndLoadPlugins)(znClass *record);
  // Releases every plug-in, closing its library, and empties the list.
  void (*freePlugins)(znClass *record);
  // The class-level lists (none after the engine clean-up).
  znPtrList *(*getPlugins)(znClass *record);
  znStringList *(*getPluginsPaths)(znClass *record);
};
ZN_DECLARE_CLASS(znPluginManager, znObject)

extern "C" {
// The scan callback: loads path as a znLibrary and appends it to list (a
// znPtrList) when loaded; always 1. The name is not used.
ZN_EXPORT int32_t znPluginManager_loadLibrary(const char *path, const char *name, void *list);
}
