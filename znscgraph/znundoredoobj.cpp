/*
 * Ties a snapshot to a single entry, which releases it when destroyed and clones it when cloned,
 * so that two entries do not share one.
 */
#include "znscgraph/znundoredoobj.h"

ZN_DEFINE_CLASS(znUndoRedoObj)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  static_cast<znUndoRedoObj *>(b)->snapshot = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znObject, destroy, b);
  zn::releaseField(static_cast<znUndoRedoObj *>(b)->snapshot);
}

// The copy owns a clone of the snapshot, with one reference of its own.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *src = static_cast<znUndoRedoObj *>(b);
  auto *d = static_cast<znUndoRedoObj *>(dst);
  d->snapshot = src->snapshot ? zn::duplicate(src->snapshot) : nullptr;
  // The count is set to one so that the single release in destroy balances it.
  if (d->snapshot) d->snapshot->refcnt = 1;
  return dst;
}

static void install(znUndoRedoObj_VT *vt, znUndoRedoObj_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
}
