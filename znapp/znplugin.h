// znPlugin: a loaded plug-in library and its two entry points.
#pragma once

#include "zncore/znobject.h"
#include "znos/znlibrary.h"

typedef int (*znPluginInitFunc)(void);
typedef void (*znPluginFreeFunc)(void);

struct znPlugin : znObject {
  znLibrary *library;           // owned: releasing the plug-in closes it
  znPluginInitFunc pluginInit;  // znPluginInit of the library
  znPluginFreeFunc pluginFree;  // znPluginFree, none when not exported
};
ZN_PLAIN_VT(znPlugin, znObject);
ZN_PLAIN_CT(znPlugin);
ZN_DECLARE_CLASS(znPlugin, znObject)
