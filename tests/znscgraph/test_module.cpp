// libznscgraph: its exports, the libraries it calls and links, and the slot
// order and field layout other libraries rely on.
#include <gtest/gtest.h>

#include "scenetest.h"
#include "znlinkcheck.h"

namespace {

TEST(SceneModule, ExportsCallsAndLinks) {
  zntest::expectExports(
      "znscgraph",
      {"zn3dView_ctor", "zn3dViewInitTable", "zn3dViewClass_Instance", "znCameraIa_ctor",
       "znSelectIA_ctor", "znTransformIA_ctor", "znInteractor_ctor", "znInteractorInitTable",
       "znIaManager_ctor", "znSceneManager_ctor", "znSceneManagerClass_Instance", "znShapeManager_ctor",
       "znShapeManagerInitTable", "znIntShapePtrMap_ctor", "znUndoRedo_ctor", "znUndoRedoObj_ctor",
       "znUndoRedoObjList_ctor", "znscgraph_osx_init", "znscgraph_osx_free", "znscgraphClassInit",
       "znscgraphClassFree"});
  // The list names the libraries whose functions may be called; an empty result means no call goes
  // elsewhere.
  EXPECT_EQ(zntest::foreignCalls("znscgraph", {"zncore", "znos", "znmath", "zngeom", "zncolor", "zngui",
                                               "znshape"}),
            std::vector<std::string>{});
  // The NEEDED entries of the ELF dynamic section name the libraries linked directly. The four
  // looked for are absent from the call list above, yet they have to stay linked. Names are
  // matched without suffix, so any version will do.
  auto r = zntest::run(".", "readelf -d '" + zntest::libraryPath("znscgraph") + "' | grep NEEDED");
  for (const char *lib : {"libznshrend", "libzngraphics", "libznapp", "libznutils"})
    EXPECT_NE(r.out.find(lib), std::string::npos) << lib;
}

TEST(SceneModule, SlotOrderAndFields) {
  // Slots are pointer-sized, so an offset divided by p is the slot's index: canUndo at 37 * p is
  // byte 296 with 8-byte pointers.
  constexpr size_t p = sizeof(void *);
  EXPECT_EQ(offsetof(znUndoRedo_VT, canUndo), 37 * p);
  EXPECT_EQ(offsetof(znUndoRedo_VT, getLastRedoName), 48 * p);
  // Follows getLastRedoName at 48 directly: the shape manager's table continues that of
  // znUndoRedo, so a slot added there shifts every index here.
  EXPECT_EQ(offsetof(znShapeManager_VT, addShape), 49 * p);
  EXPECT_EQ(offsetof(znShapeManager_VT, removeRenderer), 59 * p);
  EXPECT_EQ(offsetof(znShapeManager_VT, sig_shapeAdded), 61 * p);
  EXPECT_EQ(offsetof(znShapeManager_VT, getInteractiveRoot), 64 * p);
  EXPECT_EQ(offsetof(znSceneManager_VT, setCur3dView), 37 * p);
  EXPECT_EQ(offsetof(znInteractor_VT, getState), 37 * p);
  EXPECT_EQ(offsetof(znInteractor_VT, render), 47 * p);
  EXPECT_EQ(offsetof(znInteractor_VT, setContinuos), 53 * p);
  EXPECT_EQ(offsetof(znInteractor_VT, sig_currentMessageChanged), 60 * p);
  EXPECT_EQ(offsetof(znIaManager_VT, peek), 43 * p);
  EXPECT_EQ(offsetof(znIaManager_VT, sig_interactorFinished), 48 * p);
  // Measured from the end of the base table, so this holds the order of the view's own slots even
  // if the base grows.
  EXPECT_EQ(offsetof(zn3dView_VT, drawGrid), sizeof(zn3dWidget_VT));
  EXPECT_EQ(offsetof(zn3dView_VT, setCoordSysVisible), sizeof(zn3dWidget_VT) + 3 * p);
  EXPECT_EQ(offsetof(znSceneManager, shapeManager), sizeof(znObject));
  EXPECT_EQ(offsetof(znSceneManager, cur3dView), sizeof(znObject) + 2 * p);
  EXPECT_EQ(offsetof(zn3dView, scman), sizeof(zn3dWidget));
  EXPECT_EQ(offsetof(zn3dView, input), sizeof(zn3dWidget) + 2 * p);
  // One pointer and six 4-byte fields lie between the base and state.
  EXPECT_EQ(offsetof(znInteractor, state), sizeof(znObject) + p + 6 * 4);
  EXPECT_EQ(sizeof(znPointerRecord), 48u);
  EXPECT_EQ(offsetof(znShapeManager, root), sizeof(znUndoRedo));
  EXPECT_EQ(offsetof(znShapeManager, uidMap), sizeof(znUndoRedo) + 6 * p);
}

}  // namespace
