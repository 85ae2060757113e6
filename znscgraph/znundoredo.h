// znUndoRedo: an undo list of named snapshots of the object itself and a
// redo list. Nothing is restored here: undo and redo answer 0.
#pragma once

#include "znscgraph/znundoredoobj.h"

struct znUndoRedo : znObject {
  znUndoRedoObjList *undoList;  // oldest first; owned
  znUndoRedoObjList *redoList;  // owned
};

struct znUndoRedo_VT : znObject_VT {
  // 1 with at least two undo entries.
  int (*canUndo)(znUndoRedo *o);
  // 1 with at least one redo entry.
  int (*canRedo)(znUndoRedo *o);
  int (*undo)(znUndoRedo *o, int32_t n);
  int (*redo)(znUndoRedo *o, int32_t n);
  // Appends a complete copy of this object under the name (cut to 79
  // characters) and empties the redo list.
  void (*saveForUndo)(znUndoRedo *o, const char *name);
  void (*flush)(znUndoRedo *o);
  // The list stores its own copy of the entry.
  void (*addUndo)(znUndoRedo *o, znUndoRedoObj *entry);
  void (*addRedo)(znUndoRedo *o, znUndoRedoObj *entry);
  void (*emptyUndoList)(znUndoRedo *o);
  void (*emptyRedoList)(znUndoRedo *o);
  // The newest entry's name; "" with fewer than two undo entries, or fewer
  // than two redo entries.
  const char *(*getLastUndoName)(znUndoRedo *o);
  const char *(*getLastRedoName)(znUndoRedo *o);
};
static_assert(sizeof(znUndoRedo_VT) == (37 + 12) * sizeof(void *));
ZN_PLAIN_CT(znUndoRedo);
ZN_DECLARE_CLASS(znUndoRedo, znObject)
