// The undo/redo lists: counts, names, snapshots and their ownership.
#include <gtest/gtest.h>

#include <string>

#include "scenetest.h"

using namespace scenetest;

namespace {

// The cast is unchecked, so the list must hold undo/redo entries; the index counts from the
// oldest, as 0 gives the first one saved.
znUndoRedoObj *entry(znUndoRedoObjList *l, int32_t i) {
  return static_cast<znUndoRedoObj *>(ZN_CALL(static_cast<znList *>(l), getAt, i));
}

class UndoRedo : public testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each starts with empty lists; the destructor
  // drops the reference taken here.
  znUndoRedo *u = znUndoRedo_ctor(nullptr, 1);
  ~UndoRedo() override { zn::unRef(u); }
};

TEST_F(UndoRedo, NewObjectHasNothingToUndoOrRedo) {
  EXPECT_EQ(ZN_CALL(u, canUndo), 0);
  EXPECT_EQ(ZN_CALL(u, canRedo), 0);
  EXPECT_STREQ(ZN_CALL(u, getLastUndoName), "");
  EXPECT_STREQ(ZN_CALL(u, getLastRedoName), "");
  EXPECT_EQ(ZN_CALL(u, undo, 0), 0);
  EXPECT_EQ(ZN_CALL(u, redo, 0), 0);
}

// Undo needs two entries; the names are the newest entry's.
TEST_F(UndoRedo, CountsAndNames) {
  ZN_CALL(u, saveForUndo, "first");
  EXPECT_EQ(ZN_CALL(u, canUndo), 0);
  EXPECT_STREQ(ZN_CALL(u, getLastUndoName), "");
  ZN_CALL(u, saveForUndo, "second");
  EXPECT_EQ(ZN_CALL(u, canUndo), 1);
  EXPECT_STREQ(ZN_CALL(u, getLastUndoName), "second");
  EXPECT_EQ(u->undoList->count, 2);
  EXPECT_STREQ(entry(u->undoList, 0)->name, "first");

  zn::Local<znUndoRedoObj> e;
  ZN_CALL(e.get(), setName, "r1");
  ZN_CALL(u, addRedo, e.get());
  EXPECT_EQ(ZN_CALL(u, canRedo), 1);
  EXPECT_STREQ(ZN_CALL(u, getLastRedoName), "");  // one entry
  // Renaming and adding the same object again works because the list stored a copy the first time:
  // it now holds r1 and r2.
  ZN_CALL(e.get(), setName, "r2");
  ZN_CALL(u, addRedo, e.get());
  EXPECT_STREQ(ZN_CALL(u, getLastRedoName), "r2");
  EXPECT_NE(entry(u->redoList, 1), e.get());  // the list's own copy

  // A new save discards what could be redone: the two redo entries go, and canRedo falls from 1 to
  // 0.
  ZN_CALL(u, saveForUndo, "third");
  EXPECT_EQ(ZN_CALL(u, canRedo), 0);
  EXPECT_EQ(u->redoList->count, 0);
  ZN_CALL(u, emptyUndoList);
  EXPECT_EQ(ZN_CALL(u, canUndo), 0);
}

TEST_F(UndoRedo, LongNamesAreCut) {
  std::string name(100, 'n');
  ZN_CALL(u, saveForUndo, name.c_str());
  // The second save is needed because with one entry getLastUndoName gives an empty string, not
  // the cut name.
  ZN_CALL(u, saveForUndo, name.c_str());
  EXPECT_EQ(std::string(ZN_CALL(u, getLastUndoName)), std::string(79, 'n'));
}

// Each entry owns a snapshot of its own: a copy of the object, released
// with the entry; a clone of the object has empty lists.
TEST_F(UndoRedo, SnapshotsAreOwnedByTheirEntries) {
  ZN_CALL(u, setName, "before");
  ZN_CALL(u, saveForUndo, "a");
  // Renaming after the save shows that the snapshot holds the state at save time: it must still
  // read "before".
  ZN_CALL(u, setName, "after");
  ZN_CALL(u, saveForUndo, "b");
  znObject *s0 = entry(u->undoList, 0)->snapshot;
  ASSERT_NE(s0, nullptr);
  EXPECT_NE(s0, u);
  EXPECT_STREQ(s0->name, "before");
  EXPECT_EQ(s0->refcnt, 1);
  auto *copy0 = static_cast<znUndoRedo *>(s0);
  EXPECT_NE(copy0->undoList, u->undoList);
  EXPECT_EQ(copy0->undoList->count, 0);

  zntest::SignalRecorder rec;
  rec.listen(s0, "destroyed", 1);
  rec.listen(entry(u->undoList, 1)->snapshot, "destroyed", 1);
  // The entries held the only references, so both snapshots end here and s0 and copy0 must not be
  // used afterwards.
  ZN_CALL(u, emptyUndoList);
  EXPECT_EQ(rec.log().size(), 2u);

  // With one entry in the source, the clone's zero counts prove that entries are not copied.
  ZN_CALL(u, saveForUndo, "c");
  znUndoRedo *c = zn::duplicate(u);
  EXPECT_EQ(c->undoList->count, 0);
  EXPECT_EQ(c->redoList->count, 0);
  EXPECT_EQ(u->undoList->count, 1);
  zn::unRef(c);
}

}  // namespace
