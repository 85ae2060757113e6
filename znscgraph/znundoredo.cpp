/*
 * Records an object's history as named copies of the whole object. saveForUndo duplicates the
 * object, wraps the copy in an entry, passes it to addUndo and clears the redo list. The query
 * methods judge by the lengths of the two lists alone.
 */
#include "znscgraph/znundoredo.h"

ZN_DEFINE_CLASS(znUndoRedo)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znUndoRedo *>(b);
  o->undoList = znUndoRedoObjList_ctor(nullptr, 1);
  o->redoList = znUndoRedoObjList_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znObject, destroy, b);
  auto *o = static_cast<znUndoRedo *>(b);
  zn::releaseField(o->undoList);
  zn::releaseField(o->redoList);
}

// Entries are not copied.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *d = static_cast<znUndoRedo *>(dst);
  // Snapshots are themselves made by cloning, so copying the entries here would put the whole
  // history inside each new snapshot.
  d->undoList = znUndoRedoObjList_ctor(nullptr, 1);
  d->redoList = znUndoRedoObjList_ctor(nullptr, 1);
  return dst;
}

static int32_t count(znUndoRedoObjList *l) { return l->count; }

// One entry is not enough: starting from an empty list, this gives 0 after the first saveForUndo
// and 1 after the second.
static int canUndo(znUndoRedo *o) { return count(o->undoList) >= 2 ? 1 : 0; }
static int canRedo(znUndoRedo *o) { return count(o->redoList) >= 1 ? 1 : 0; }
static int undo(znUndoRedo *, int32_t) { return 0; }
static int redo(znUndoRedo *, int32_t) { return 0; }
static void flush(znUndoRedo *) {}

static void addUndo(znUndoRedo *o, znUndoRedoObj *e) { ZN_CALL(o->undoList, pushBack, e); }
static void addRedo(znUndoRedo *o, znUndoRedoObj *e) { ZN_CALL(o->redoList, pushBack, e); }
static void emptyUndoList(znUndoRedo *o) { ZN_CALL(o->undoList, empty); }
static void emptyRedoList(znUndoRedo *o) { ZN_CALL(o->redoList, empty); }

// The entry an undo or redo would concern: the newest.
static const char *lastName(znUndoRedoObjList *l) {
  if (count(l) < 2) return "";
  // The text belongs to the entry in the list, so the pointer is good only until that entry is
  // released, for instance by emptyUndoList.
  return static_cast<znUndoRedoObj *>(l->tail->data)->name;
}
static const char *getLastUndoName(znUndoRedo *o) { return lastName(o->undoList); }
static const char *getLastRedoName(znUndoRedo *o) { return lastName(o->redoList); }

static void saveForUndo(znUndoRedo *o, const char *name) {
  zn::Local<znUndoRedoObj> entry;
  ZN_CALL(entry.get(), setName, name);
  entry->snapshot = zn::duplicate(static_cast<znObject *>(o));
  if (entry->snapshot) entry->snapshot->refcnt = 1;
  // The list clones the entry together with its snapshot, so one save copies the object twice; the
  // first copy belongs to the local entry.
  ZN_CALL(o, addUndo, entry.get());
  ZN_CALL(o, emptyRedoList);
}

static void install(znUndoRedo_VT *vt, znUndoRedo_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->canUndo = canUndo;
  vt->canRedo = canRedo;
  vt->undo = undo;
  vt->redo = redo;
  vt->saveForUndo = saveForUndo;
  vt->flush = flush;
  vt->addUndo = addUndo;
  vt->addRedo = addRedo;
  vt->emptyUndoList = emptyUndoList;
  vt->emptyRedoList = emptyRedoList;
  vt->getLastUndoName = getLastUndoName;
  vt->getLastRedoName = getLastRedoName;
}
