/*
 * Generates the entry list's code, with znUndoRedoObj as its element class.
 */
#include "znscgraph/znundoredoobj.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znUndoRedoObjList, znList, znUndoRedoObj)
