// znLibrary: a dynamic library opened by path; releasing it closes it.
#pragma once

#include "zncore/znroot.h"

struct znLibrary : znRoot {
  void *handle;  // none when not loaded
};
struct znLibrary_VT : znRoot_VT {
  void *(*resolveSymbol)(znLibrary *o, const char *name);
  int (*load)(znLibrary *o, const char *path);
  void (*unload)(znLibrary *o);
  int (*isLoaded)(znLibrary *o);
};
ZN_PLAIN_CT(znLibrary);
ZN_DECLARE_CLASS(znLibrary, znRoot)
