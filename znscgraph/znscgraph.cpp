// libznscgraph's module: load and unload hooks and the registration list.
#include "znscgraph/znclassmap.h"

// One table for the library's classes, the typed map included. ZN_CLASS_LIST_END marks the end, so
// a new class goes above it.
static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(zn3dView),
    ZN_CLASS_ENTRY(znCameraIa),
    ZN_CLASS_ENTRY(znFPSCounter),
    ZN_CLASS_ENTRY(znIaManager),
    ZN_CLASS_ENTRY(znInteractiveBar),
    ZN_CLASS_ENTRY(znInteractiveBarManager),
    ZN_CLASS_ENTRY(znInteractor),
    ZN_CLASS_ENTRY(znNavigator),
    ZN_CLASS_ENTRY(znPropertyView),
    ZN_CLASS_ENTRY(znSCMainWindow),
    ZN_CLASS_ENTRY(znSceneManager),
    ZN_CLASS_ENTRY(znSelectIA),
    ZN_CLASS_ENTRY(znShapeManager),
    ZN_CLASS_ENTRY(znIntShapePtrMap),
    ZN_CLASS_ENTRY(znTransformIA),
    ZN_CLASS_ENTRY(znUndoRedo),
    ZN_CLASS_ENTRY(znUndoRedoObj),
    ZN_CLASS_ENTRY(znUndoRedoObjList),
    ZN_CLASS_LIST_END};

// Ties the table to the module's name; the table must be defined before this point.
ZN_LIBRARY_MODULE(znscgraph, classes)

static int zn_dllmain(void) { return 1; }
