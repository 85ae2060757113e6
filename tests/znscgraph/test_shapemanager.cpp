// The shape manager: its hierarchy, registry, signals, selection and the
// renderers' lifetime through each root.
#include <gtest/gtest.h>

#include "scenetest.h"
#include "zntest.h"

using namespace scenetest;

// A shape whose renderer class is not registered.
struct tstBareShape : znShape {};
ZN_PLAIN_VT(tstBareShape, znShape);
ZN_PLAIN_CT(tstBareShape);
ZN_DECLARE_CLASS(tstBareShape, znShape)
ZN_DEFINE_CLASS(tstBareShape)
static const char *bareRenderer(znShape *) { return "tstNoSuchRender"; }
static void install(tstBareShape_VT *vt, tstBareShape_CT *) {
  vt->getObjRendererClass = bareRenderer;
}

namespace {

size_t count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// A parent with two children.
struct Family {
  znShape *parent = boxShape(0.5f), *a = boxShape(0.1f), *b = boxShape(0.1f);
  Family() {
    ZN_CALL(parent, addChild, a);
    ZN_CALL(parent, addChild, b);
  }
};

class ShapeManager : public SceneTest {
 protected:
  zntest::SignalRecorder rec;
  void SetUp() override {
    SceneTest::SetUp();
    rec.name(sm, "sm");
    rec.listen(sm, "shapeAdded", 1, zntest::namesOf);
    rec.listen(sm, "selectionChanged", 0);
  }
  size_t signals(const char *name) {
    size_t n = 0;
    for (const auto &e : rec.log()) n += e.signal == name;
    return n;
  }
  void expectFreshHierarchy() {
    EXPECT_STREQ(sm->root->name, "SceneGraphRoot");
    ASSERT_EQ(ZN_CALL(sm->root, getChildCount), 3);
    EXPECT_EQ(ZN_CALL(sm->root, getChildAt, 0), ZN_CALL(sm, getShapeRoot));
    EXPECT_EQ(ZN_CALL(sm->root, getChildAt, 1), ZN_CALL(sm, getIPlaneRoot));
    EXPECT_EQ(ZN_CALL(sm->root, getChildAt, 2), ZN_CALL(sm, getInteractiveRoot));
    for (znShape *r : {sm->shapeRoot, sm->iPlaneRoot, sm->interactiveRoot})
      EXPECT_EQ(ZN_CALL(r, getChildCount), 0);
    EXPECT_TRUE(renderers(sm).empty());
    EXPECT_EQ(ZN_CALL(sm->uidMap, getSize), 0);
    EXPECT_TRUE(selection(sm).empty());
  }
};

TEST_F(ShapeManager, NewManagerHasTheDefaultHierarchy) {
  expectFreshHierarchy();
  EXPECT_STRNE(sm->shapeRoot->name, "SceneGraphRoot");
  EXPECT_EQ(ZN_CALL(sm, undo, 0), 0);
  EXPECT_EQ(ZN_CALL(sm, redo, 0), 0);
}

// Pre-order announcements and renderers, parent first.
TEST_F(ShapeManager, AddShapeRegistersTheSubtree) {
  Family f;
  rec.name(f.parent, "p");
  rec.name(f.a, "a");
  rec.name(f.b, "b");
  ZN_CALL(sm, addShape, f.parent);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"sm.shapeAdded p", "sm.shapeAdded a", "sm.shapeAdded b"}));
  for (znShape *s : {f.parent, f.a, f.b}) EXPECT_EQ(ZN_CALL(sm, findShape, s->uid), s);
  EXPECT_EQ(ZN_CALL(sm, findShape, 12345u), nullptr);
  auto rs = renderers(sm);
  ASSERT_EQ(rs.size(), 3u);
  std::vector<znShape *> bound;
  for (znShapeRender *r : rs) {
    bound.push_back(r->shape);
    EXPECT_STREQ(zn::className(r), "znShapeRender");
    EXPECT_EQ(r->shape->renderer, r);
  }
  EXPECT_EQ(bound, (std::vector<znShape *>{f.parent, f.a, f.b}));
  EXPECT_EQ(ZN_CALL(sm->shapeRoot, getChildAt, 0), f.parent);
  EXPECT_EQ(f.parent->aabb.max.x, 0.5f);  // boxed
}

// The second add logs once, announces nothing, registers nothing new and
// appends a second renderer, which the shape then names.
TEST_F(ShapeManager, AddingAShapeTwice) {
  znShape *s = boxShape(0.5f);
  ZN_CALL(sm, addShape, s);
  std::string before = zntest::readFile("zenthra.log");
  rec.clear();
  ZN_CALL(sm, addShape, s);
  std::string log = zntest::readFile("zenthra.log").substr(before.size());
  EXPECT_EQ(count(log, "znShapeManager_emitAddShapeRecursively - Shape already in db, check hierarchy\n"), 1u);
  EXPECT_TRUE(rec.log().empty());
  EXPECT_EQ(ZN_CALL(sm->uidMap, getSize), 1);
  EXPECT_EQ(ZN_CALL(sm->shapeRoot, getChildCount), 1);
  auto rs = renderers(sm);
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(s->renderer, rs[1]);
  EXPECT_EQ(rs[0]->shape, nullptr);
  ZN_CALL(sm, selectAll);  // the unbound renderer has nothing to select
  EXPECT_EQ(selection(sm), std::vector<znShape *>{s});
}

TEST_F(ShapeManager, SelectionSignalsAndFlags) {
  Family f;
  ZN_CALL(sm, addShape, f.parent);
  rec.clear();
  ZN_CALL(sm, selectShape, f.a);
  ZN_CALL(sm, selectShape, f.a);
  EXPECT_EQ(selection(sm), std::vector<znShape *>{f.a});
  EXPECT_EQ(f.a->renderer->selected, 1);
  EXPECT_EQ(signals("selectionChanged"), 2u);
  ZN_CALL(sm, unselectShape, f.parent);  // not selected: still emits
  ZN_CALL(sm, unselectShape, f.a);
  EXPECT_EQ(f.a->renderer->selected, 0);
  EXPECT_TRUE(selection(sm).empty());
  EXPECT_EQ(signals("selectionChanged"), 4u);

  // n renderers (the interactive shape included): n + 1 signals.
  ZN_CALL(sm->interactiveRoot, addChild, boxShape(0.1f));
  rec.clear();
  ZN_CALL(sm, selectAll);
  EXPECT_EQ(signals("selectionChanged"), 5u);
  EXPECT_EQ(selection(sm).size(), 4u);
  for (znShapeRender *r : renderers(sm)) EXPECT_EQ(r->selected, 1);
  rec.clear();
  ZN_CALL(sm, unselectAll);
  ZN_CALL(sm, unselectAll);
  EXPECT_EQ(signals("selectionChanged"), 2u);
  for (znShapeRender *r : renderers(sm)) EXPECT_EQ(r->selected, 0);
}

// A fresh hierarchy each time; the selection goes too, without a signal.
TEST_F(ShapeManager, DeleteAllStartsAgain) {
  Family f;
  ZN_CALL(sm, addShape, f.parent);
  ZN_CALL(sm->iPlaneRoot, addChild, boxShape(1.0f));
  ZN_CALL(sm, selectShape, f.a);
  uint32_t oldRoot = sm->root->uid;
  rec.clear();
  ZN_CALL(sm, deleteAll);
  EXPECT_NE(sm->root->uid, oldRoot);
  expectFreshHierarchy();
  EXPECT_TRUE(rec.log().empty());
  ZN_CALL(sm, deleteAll);
  expectFreshHierarchy();
  // The new sub-roots are connected again.
  ZN_CALL(sm->interactiveRoot, addChild, boxShape(1.0f));
  EXPECT_EQ(renderers(sm).size(), 1u);
}

// The input-plane and interactive roots make and drop renderers as shapes
// come and go, with their subtrees; the shape root keeps them.
TEST_F(ShapeManager, RenderersFollowTheAuxiliaryRoots) {
  for (znShape *root : {sm->iPlaneRoot, sm->interactiveRoot}) {
    Family f;
    ZN_CALL(root, addChild, f.parent);
    EXPECT_EQ(renderers(sm).size(), 3u);
    EXPECT_EQ(ZN_CALL(sm->uidMap, getSize), 0);
    ZN_CALL(root, deleteChild, f.parent);  // the shapes die here
    EXPECT_TRUE(renderers(sm).empty());
  }
  Family f;
  ZN_CALL(sm, addShape, f.parent);
  EXPECT_EQ(ZN_CALL(sm->shapeRoot, getChildCount), 1);
  EXPECT_EQ(renderers(sm).size(), 3u);
}

// No renderer to drop is nothing to do.
TEST_F(ShapeManager, ShapesWithoutRenderers) {
  tstBareShape *bare = tstBareShape_ctor(nullptr, 1);
  znShape *child = boxShape(0.1f);
  ZN_CALL(bare, addChild, child);
  ZN_CALL(sm->interactiveRoot, addChild, bare);
  auto rs = renderers(sm);
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0]->shape, child);
  ZN_CALL(sm, removeRenderer, bare);
  EXPECT_TRUE(renderers(sm).empty());
  ZN_CALL(sm->interactiveRoot, deleteChild, bare);
  EXPECT_TRUE(renderers(sm).empty());
}

// A registered shape that dies takes its renderer out of the list, and
// leaves the selection and the registry.
TEST_F(ShapeManager, ADeadShapeLeavesNothingBehind) {
  Family f;
  ZN_CALL(sm, addShape, f.parent);
  ZN_CALL(sm, selectShape, f.a);
  uint32_t uid = f.a->uid;
  ZN_CALL(f.parent, deleteChild, f.a);
  auto rs = renderers(sm);
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0]->shape, f.parent);
  EXPECT_EQ(rs[1]->shape, f.b);
  EXPECT_TRUE(selection(sm).empty());
  EXPECT_EQ(ZN_CALL(sm, findShape, uid), nullptr);
  ZN_CALL(sm, selectAll);
  EXPECT_EQ(selection(sm).size(), 2u);
}

// The copy holds its own hierarchy and no renderers.
TEST_F(ShapeManager, CloneCopiesTheHierarchy) {
  Family f;
  ZN_CALL(sm, addShape, f.parent);
  znShapeManager *c = zn::duplicate(sm);
  c->refcnt = 1;
  EXPECT_NE(c->root, sm->root);
  EXPECT_STREQ(c->root->name, "SceneGraphRoot");
  EXPECT_EQ(c->shapeRoot, ZN_CALL(c->root, getChildAt, 0));
  EXPECT_EQ(c->interactiveRoot, ZN_CALL(c->root, getChildAt, 2));
  auto *copy = static_cast<znShape *>(ZN_CALL(c->shapeRoot, getChildAt, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, f.parent);
  EXPECT_EQ(ZN_CALL(copy, getChildCount), 2);
  EXPECT_TRUE(renderers(c).empty());
  EXPECT_EQ(ZN_CALL(c->uidMap, getSize), 0);
  zn::unRef(c);
  EXPECT_EQ(renderers(sm).size(), 3u);
  ZN_CALL(sm, saveForUndo, "one");
  ZN_CALL(sm, saveForUndo, "two");
  EXPECT_EQ(ZN_CALL(sm, undo, 0), 1);
  EXPECT_EQ(ZN_CALL(sm, redo, 0), 0);
}

using ShapeManagerDeath = ShapeManager;
TEST_F(ShapeManagerDeath, DelShapeIsNotImplemented) {
  EXPECT_DEATH(ZN_CALL(sm, delShape, 1u), "znShapeManager::delShape - Not implemented");
}

}  // namespace
