// znApplication: the program's application object: the command line, the
// run loop and the per-frame hook.
#pragma once

#include "zncore/znroot.h"

struct znApplication : znRoot {
  int32_t running;   // 1 while run loops
  int32_t exitcode;  // what run returns
};
struct znApplication_VT : znRoot_VT {
  int (*init)(znApplication *o, const char *name, int32_t argc, char **argv);
  int (*run)(znApplication *o);
  void (*mainLoop)(znApplication *o);
  void (*terminate)(znApplication *o, int32_t code);
  void (*peek)(znApplication *o);
  int (*isRunning)(znApplication *o);
};

// Reached through znApplication's own record: subclasses may use these
// positions for class operations of their own.
struct znApplication_CT : znClassOps {
  znApplication *(*getApplication)(znClass *record);
  int32_t (*getArgc)(znClass *record);
  char **(*getArgv)(znClass *record);
};
ZN_DECLARE_CLASS(znApplication, znRoot)
