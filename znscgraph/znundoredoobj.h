// znUndoRedoObj: one named snapshot of an object (its name is the entry's
// object name); znUndoRedoObjList: a list of entries, each its own copy.
#pragma once

#include "zncore/znlist.h"
#include "zncore/znobject.h"
#include "zncore/zntypedcontainer.h"

struct znUndoRedoObj : znObject {
  znObject *snapshot;  // owned, none after create
};
ZN_PLAIN_VT(znUndoRedoObj, znObject);
ZN_PLAIN_CT(znUndoRedoObj);
ZN_DECLARE_CLASS(znUndoRedoObj, znObject)

// Object mode: pushBack stores a clone of the entry, removal releases it.
ZN_DECLARE_TYPED_OBJECT_CONTAINER(znUndoRedoObjList, znList)
