// libznscgraph's registration list: after load, after running the list
// again, and after the library's ClassFree; then the process exits and the
// unload hook runs over the freed classes.
#include <cstdio>

#include "znscgraph/znclassmap.h"

extern "C" void znscgraphClassInit(void);
extern "C" void znscgraphClassFree(void);

static const char *const names[] = {
    "zn3dView",         "znCameraIa",     "znFPSCounter",   "znIaManager",      "znInteractiveBar",
    "znInteractiveBarManager", "znInteractor", "znNavigator", "znPropertyView", "znSCMainWindow",
    "znSceneManager",   "znSelectIA",     "znShapeManager", "znIntShapePtrMap", "znTransformIA",
    "znUndoRedo",       "znUndoRedoObj",  "znUndoRedoObjList"};

static void report(const char *when) {
  int n = 0;
  for (const char *name : names) n += znOOP_isClassRegistered(name) ? 1 : 0;
  znLc_log("probe: %s: %d of %d, znStringStringMap %s\n", when, n, (int)(sizeof names / sizeof *names),
           znOOP_isClassRegistered("znStringStringMap") ? "registered" : "not registered");
}

int main() {
  report("loaded");
  znscgraphClassInit();
  report("again");
  znscgraphClassFree();
  report("freed");
  return 0;
}
