// znRoot: attaching, moving, detaching, lookup, clone and assign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zncore/zncore.h"

namespace {
// The handlers are plain functions without access to the fixture, so they record into these
// globals as pairs of sender and child. SetUp empties them, otherwise the counts of one test would
// run into the next.
std::vector<std::pair<znObject *, znRoot *>> added, deleted;
void onAdded(znObject *r, znRoot *child) { added.push_back({ZN_CALL(r, getSender), child}); }
void onDeleted(znObject *r, znRoot *child) {
  // The child is still listed during the emission.
  auto *parent = static_cast<znRoot *>(ZN_CALL(r, getSender));
  EXPECT_NE(ZN_CALL(static_cast<znList *>(parent->children), find, child), nullptr);
  deleted.push_back({parent, child});
}

// Connects every node made by node() to one watcher, so that added and deleted list the signals of
// a whole tree in the order of emission. The tests release their nodes before TearDown releases
// the watcher.
struct Tree : testing::Test {
  znObject *watcher = nullptr;
  void SetUp() override {
    added.clear();
    deleted.clear();
    watcher = znObject_ctor(nullptr, 1);
  }
  void TearDown() override { zn::unRef(watcher); }
  znRoot *node() {
    znRoot *n = znRoot_ctor(nullptr, 1);
    zn::connect(n, "childAdded", watcher, "added", onAdded, 1);
    zn::connect(n, "childDeleted", watcher, "deleted", onDeleted, 1);
    return n;
  }
};
}  // namespace

TEST_F(Tree, AttachAndDelete) {
  znRoot *p = node(), *c = node();
  // parentId has three kinds of value: -1 in a node that never had a parent, the parent's uid
  // while attached, and 0 after a detach.
  EXPECT_EQ(c->parentId, -1);
  EXPECT_EQ(ZN_CALL(c, getParent), nullptr);
  EXPECT_EQ(ZN_CALL(p, addChild, c), 1);
  EXPECT_EQ(c->parent, p);
  EXPECT_EQ(c->parentId, (int32_t)p->uid);
  // One count from the construction and one taken by addChild.
  EXPECT_EQ(c->refcnt, 2);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], std::make_pair((znObject *)p, c));
  zn::ref(c);  // keep it alive to look at it
  // The count was 2, zn::ref made it 3, and deleteChild gives one back, which leaves 2.
  ZN_CALL(p, deleteChild, c);
  EXPECT_EQ(deleted.size(), 1u);
  EXPECT_EQ(c->refcnt, 2);
  EXPECT_EQ(c->parentId, 0);
  EXPECT_EQ(ZN_CALL(p, getChildCount), 0);
  c->refcnt = 1;
  zn::unRef(c);
  zn::unRef(p);
}

TEST_F(Tree, DetachMoveAndAddTwice) {
  znRoot *a = node(), *b = node(), *c = node();
  ZN_CALL(a, addChild, c);
  // This is 2: the construction and the place under a.
  int before = c->refcnt;
  ZN_CALL(c, setParent, b);  // move: A announces, B does not
  EXPECT_EQ(deleted.size(), 1u);
  EXPECT_EQ(added.size(), 1u);
  // A move leaves the node with one count more than before, 3 instead of 2.
  EXPECT_EQ(c->refcnt, before + 1);
  EXPECT_EQ(ZN_CALL(b, getChildAt, 0), c);
  EXPECT_EQ(ZN_CALL(c, setParent, nullptr), 1);  // detach: the reference passes to the caller
  EXPECT_EQ(c->parentId, 0);
  EXPECT_EQ(c->refcnt, before + 1);
  // No parent holds the node any more, so its three counts are folded into one before it is
  // attached again.
  c->refcnt = 1;

  // Twice on a parentless node: listed once, announced twice.
  EXPECT_EQ(ZN_CALL(a, addChild, c), 1);
  // a has no parent itself, so the second call emits childAdded again although the list does not
  // grow: one signal from the start of the test plus two here make 3. A parent that has a parent
  // of its own stays silent instead, as the search test shows.
  EXPECT_EQ(ZN_CALL(a, addChild, c), 1);
  EXPECT_EQ(ZN_CALL(a, getChildCount), 1);
  EXPECT_EQ(added.size(), 3u);
  // With one child only index 0 exists; both neighbours give null.
  EXPECT_EQ(ZN_CALL(a, getChildAt, -1), nullptr);
  EXPECT_EQ(ZN_CALL(a, getChildAt, 1), nullptr);
  zn::unRef(a);
  zn::unRef(b);
}

TEST_F(Tree, FindChildByIdSearchesFromTheTopDepthFirst) {
  // The tree is top with the children x and y, and xx below x. The search climbs from the node it
  // is called on to the top and goes down from there, so xx finds y in another branch. A node
  // without a parent finds nothing.
  znRoot *top = node(), *x = node(), *y = node(), *xx = node(), *alone = node();
  ZN_CALL(top, addChild, x);
  ZN_CALL(top, addChild, y);
  ZN_CALL(x, addChild, xx);
  EXPECT_EQ(ZN_CALL(alone, findChildById, top->uid), nullptr);  // no parent
  EXPECT_EQ(ZN_CALL(xx, findChildById, y->uid), y);
  EXPECT_EQ(ZN_CALL(y, findChildById, xx->uid), xx);
  EXPECT_EQ(ZN_CALL(y, findChildById, top->uid), nullptr);  // the top itself is not compared
  // A node with a parent refuses a child already below the top.
  size_t n = added.size();
  // The call returns 1 although nothing happens: no signal is emitted and xx stays below x. The
  // result alone does not tell a caller that the child was attached.
  EXPECT_EQ(ZN_CALL(y, addChild, xx), 1);
  EXPECT_EQ(added.size(), n);
  EXPECT_EQ(xx->parent, x);
  // A deeper descendant of an earlier child comes before a later sibling.
  ZN_CALL(y, setUid, xx->uid);
  // Two nodes now have the same id. The order of the walk is x, xx, y, so xx is met first.
  EXPECT_EQ(ZN_CALL(x, findChildById, xx->uid), xx);
  zn::unRef(top);
  zn::unRef(alone);
}

TEST_F(Tree, DeleteAllAnnouncesInOrderAndDestroyDetaches) {
  znRoot *p = node(), *k[3];
  for (auto &c : k) {
    c = node();
    ZN_CALL(p, addChild, c);
  }
  ZN_CALL(p, deleteAllChild);
  ASSERT_EQ(deleted.size(), 3u);
  // The signals come in list order, first child to last.
  for (int i = 0; i < 3; i++) EXPECT_EQ(deleted[i].second, k[i]);
  EXPECT_EQ(ZN_CALL(p, getChildCount), 0);

  znRoot *kept = node();
  ZN_CALL(p, addChild, kept);
  zn::ref(kept);
  // The capture must start before the release, since the message is printed while p is being
  // destroyed with kept still in its list.
  testing::internal::CaptureStdout();
  zn::unRef(p);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ZN_DEBUG: znRoot::destroy - Parent may still own this\n"), std::string::npos);
  // The child outlives its parent here, so its parent pointer must be cleared or it would point to
  // freed memory.
  EXPECT_EQ(kept->parent, nullptr);
  EXPECT_EQ(kept->parentId, 0);
  EXPECT_EQ(deleted.size(), 3u);  // no signal at destruction
  zn::unRef(kept);
}

TEST_F(Tree, CloneCopiesTheSubtreeAndAssignPairsChildren) {
  znRoot *p = node(), *a = node(), *b = node();
  ZN_CALL(p, addChild, a);
  ZN_CALL(p, addChild, b);
  // Raises b above the usual 2 of an attached child, to show below what the clone does with the
  // count.
  zn::ref(b);  // a second holder: count 3
  znRoot *copy = zn::duplicate(p);
  ASSERT_EQ(ZN_CALL(copy, getChildCount), 2);
  znRoot *ca = ZN_CALL(copy, getChildAt, 0), *cb = ZN_CALL(copy, getChildAt, 1);
  EXPECT_NE(ca, a);
  // A cloned child is a new object with the same uid, so ids are not unique across a tree and its
  // clone. Its parent pointer leads to the copy, while the copy itself starts as a top node with
  // -1.
  EXPECT_EQ(ca->uid, a->uid);
  EXPECT_EQ(ca->parent, copy);
  EXPECT_EQ(ca->parentId, (int32_t)copy->uid);
  // The cloned child takes over the count of its source, although nobody holds the clone a third
  // time. That is why cb, and later b, is set back to 2 before its tree is released.
  EXPECT_EQ(cb->refcnt, 3);
  EXPECT_EQ(copy->parent, nullptr);
  EXPECT_EQ(copy->parentId, -1);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(copy), assign, p), 1);
  cb->refcnt = 2;
  zn::unRef(copy);
  b->refcnt = 2;
  zn::unRef(p);
}

TEST_F(Tree, StreamKeepsTheParentIdOnly) {
  znRoot *p = node(), *c = node();
  ZN_CALL(p, addChild, c);
  znFile *f = znFile_ctor(nullptr, 1);
  // The mode allows writing and reading, so the same handle can go back to the start and read the
  // object again.
  ASSERT_TRUE(ZN_CALL(f, open, "root.bin", "w+b"));
  ASSERT_TRUE(zn::ops<znBaseClass>()->writeObject(nullptr, c, f));
  ZN_CALL(f, goToBegin);
  auto *back = static_cast<znRoot *>(zn::ops<znBaseClass>()->readObject(nullptr, f));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->parentId, (int32_t)p->uid);
  // A pointer means nothing in a file: the node read back knows its parent by id only and is
  // attached to nothing.
  EXPECT_EQ(back->parent, nullptr);
  EXPECT_EQ(back->uid, c->uid);
  zn::unRef(back);
  zn::unRef(f);
  zn::unRef(p);
}

TEST_F(Tree, CyclesAreRefused) {
  znRoot *a = node(), *b = node(), *c = node();
  ZN_CALL(a, addChild, b);
  ZN_CALL(b, addChild, c);
  testing::internal::CaptureStdout();
  // The chain is a, b, c from the top. Hanging a below c would close a ring, and a walk up or down
  // the tree would not end. The rule is tried from both sides, through addChild and setParent, and
  // also with a node as its own parent.
  EXPECT_EQ(ZN_CALL(c, addChild, a), 0);
  EXPECT_EQ(ZN_CALL(a, setParent, c), 0);
  EXPECT_EQ(ZN_CALL(a, setParent, a), 0);
  EXPECT_EQ(ZN_CALL(a, addChild, a), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ZN_DEBUG: znRoot::addChild - A node cannot be its own ancestor\n"),
            std::string::npos);
  EXPECT_NE(out.find("ZN_DEBUG: znRoot::setParent - A node cannot be its own ancestor\n"),
            std::string::npos);
  // A refused call must leave both ends as they were.
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(ZN_CALL(c, getChildCount), 0);
  zn::unRef(a);
}

TEST_F(Tree, ANodeDestroyedWhileListedLeavesItsParent) {
  znRoot *p = node(), *c = node(), *d = node();
  ZN_CALL(p, addChild, c);
  ZN_CALL(p, addChild, d);
  // Forces the count to 1 so that the next unRef destroys c while p still lists it. The
  // destruction has to take c out of p's list, or p would keep a dangling pointer; d moves up to
  // index 0 and no childDeleted is emitted.
  c->refcnt = 1;
  zn::unRef(c);  // wrongly released by someone else
  EXPECT_EQ(ZN_CALL(p, getChildCount), 1);
  EXPECT_EQ(ZN_CALL(p, getChildAt, 0), d);
  EXPECT_EQ(deleted.size(), 0u);
  zn::unRef(p);
}

TEST_F(Tree, DeleteChildMatchesTheAddressBeforeTheId) {
  znRoot *p = node(), *a = node(), *b = node();
  ZN_CALL(p, addChild, a);
  ZN_CALL(p, addChild, b);
  ZN_CALL(b, setUid, a->uid);  // b shares a's id, as a clone would
  zn::ref(b);
  // a comes first in the list and has the same id, so a search by id alone would remove the wrong
  // child. The address of b decides.
  ZN_CALL(p, deleteChild, b);
  EXPECT_EQ(ZN_CALL(p, getChildAt, 0), a);
  EXPECT_EQ(ZN_CALL(p, getChildCount), 1);
  EXPECT_EQ(b->parent, nullptr);
  zn::unRef(b);
  // A stranger with a listed child's id still removes that child.
  znRoot *stranger = node();
  ZN_CALL(stranger, setUid, a->uid);
  zn::ref(a);
  // The stranger's address is not in the list, so the id decides and a is removed. The extra
  // reference taken before keeps a alive past the call.
  ZN_CALL(p, deleteChild, stranger);
  EXPECT_EQ(ZN_CALL(p, getChildCount), 0);
  zn::unRef(a);
  zn::unRef(stranger);
  zn::unRef(p);
}
