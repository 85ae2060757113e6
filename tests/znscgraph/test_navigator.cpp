// The navigator through the frame driver: the listing and its ties, and the
// selection kept both ways, as tables of presses and selections, with the
// selected rows read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenetest.h"
#include "zngui/texttest.h"

using namespace scenetest;

namespace {

// The navigator fills the 160 x 120 main window. Its root element "Scene"
// stands for the shape root; a (with its child b) and c are listed below
// it: rows 12 high (the fixture font's 10 plus 2), the row of level L with
// its label from x = 18L + 10.
class Navigator : public SceneFrameTest {
 protected:
  zntest::AppFont font;
  znNavigator *nav = nullptr;
  znShape *a = nullptr, *b = nullptr, *c = nullptr;

  void SetUp() override {
    SceneFrameTest::SetUp();
    nav = zntest::widget<znNavigator>(0, 0, 160, 120, main);
    znTreeWidgetElement *root = znTreeWidgetElement_ctor(nullptr, 1);
    ZN_CALL(static_cast<znBaseElement *>(root), setText, zntest::Text("Scene"));
    ZN_CALL(nav, setRoot, root);
    tie(sm->shapeRoot, root);
    void *m = sm;
    znSetProperty(nav, "znShapeManager_instance", znVoidPtr, &m);
    a = shape("a");
    b = shape("b", a);
    c = shape("c");
    ZN_CALL(sm, addShape, a);
    ZN_CALL(sm, addShape, c);
    for (znShape *s : {a, b, c}) ZN_CALL(nav, addShape, s);
    frame();
  }
  // The elements the navigator made are not its own: released after it.
  void TearDown() override {
    std::vector<znTreeWidgetElement *> made;
    if (nav && nav->root) collect(nav->root, made);
    SceneFrameTest::TearDown();
    for (znTreeWidgetElement *e : made) zn::unRef(e);
  }
  static void collect(znTreeWidgetElement *e, std::vector<znTreeWidgetElement *> &out) {
    for (znListItem *it = e->children->head; it; it = it->next) {
      out.push_back(static_cast<znTreeWidgetElement *>(it->data));
      collect(out.back(), out);
    }
  }
  static void tie(znShape *s, znTreeWidgetElement *e) {
    void *p = e;
    znSetProperty(s, "znNavigator_element", znVoidPtr, &p);
  }
  // A named shape, under the parent shape when given.
  static znShape *shape(const char *name, znShape *parent = nullptr) {
    znShape *s = znShape_ctor(nullptr, 1);
    ZN_CALL(static_cast<znObject *>(s), setName, name);
    if (parent) ZN_CALL(static_cast<znRoot *>(parent), addChild, s);
    return s;
  }
  static znTreeWidgetElement *element(znShape *s) {
    void *p = nullptr;
    ZN_CALL(static_cast<znObject *>(s), getProperty, "znNavigator_element", "znVoidPtr", &p);
    return static_cast<znTreeWidgetElement *>(p);
  }
  static zntest::Pixel role(uint32_t r) {
    return pix(*ZN_CALL(zntest::app(&znGuiApplication_CT::getPalette), getColor, r));
  }
  static std::string text(znTreeWidgetElement *e) {
    return ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(e), getText), get);
  }
  // The rows as "text/level", in row order.
  std::string rows() {
    std::string s;
    std::vector<znTreeWidgetElement *> all{nav->root};
    collect(nav->root, all);
    for (znTreeWidgetElement *e : all)
      s += (s.empty() ? "" : " ") + text(e) + "/" + std::to_string(e->level);
    return s;
  }
  std::string treeSelection() {
    znPtrList *l = znPtrList_ctor(nullptr, 1);
    ZN_CALL(nav, getSelectedElements, l);
    std::string s;
    for (znListItem *it = l->head; it; it = it->next)
      s += (s.empty() ? "" : " ") + text(static_cast<znTreeWidgetElement *>(it->data));
    zn::unRef(l);
    return s;
  }
  std::string sceneSelection() {
    std::string s;
    for (znShape *x : selection(sm)) s += (s.empty() ? "" : " ") + std::string(ZN_CALL(static_cast<znObject *>(x), getName));
    return s;
  }
  // A press and a release on the label of a row, then a frame.
  void clickRow(int row, int level) {
    press(18 * level + 12, 12 * row + 6);
    release(18 * level + 12, 12 * row + 6);
    frame();
  }
  // A pixel of a row's selection fill below its one-glyph text.
  zntest::Pixel fillOf(int row, int level) const { return at(18 * level + 10 + 10 + 6, 12 * row + 10); }
};

TEST_F(Navigator, ListsTheHierarchyWithItsTies) {
  EXPECT_EQ(rows(), "Scene/0 a/1 b/2 c/1");
  for (znShape *s : {a, b, c}) {
    znTreeWidgetElement *e = element(s);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(text(e), ZN_CALL(static_cast<znObject *>(s), getName));
    int32_t uid = 0;
    EXPECT_EQ(ZN_CALL(static_cast<znObject *>(e), getProperty, "znShape_uid", "znInt", &uid), 1);
    EXPECT_EQ((uint32_t)uid, ZN_CALL(static_cast<znObject *>(s), getUid));
  }
  EXPECT_EQ(element(b)->parent, element(a));
  // The rows were laid out again: c's row lies below b's.
  EXPECT_EQ(element(c)->rowrect.y, 36);
  EXPECT_EQ(nav->rowheight, 12);
}

// A shape whose parent is not listed is left out, and listing the parent
// afterwards does not bring it in; a shape without parent is left out.
TEST_F(Navigator, ShapesOfUnlistedParentsAreLeftOut) {
  znShape *e = shape("e"), *d = shape("d", e);
  ZN_CALL(nav, addShape, d);
  ZN_CALL(nav, addShape, e);  // no parent yet
  EXPECT_EQ(element(e), nullptr);
  ZN_CALL(sm, addShape, e);
  ZN_CALL(nav, addShape, d);  // e is not listed
  ZN_CALL(nav, addShape, e);
  EXPECT_EQ(rows(), "Scene/0 a/1 b/2 c/1 e/1");
  EXPECT_EQ(element(d), nullptr);
  EXPECT_EQ(element(e)->parent, nav->root);
  ZN_CALL(nav, addShape, d);  // now under e's element
  EXPECT_EQ(rows(), "Scene/0 a/1 b/2 c/1 e/1 d/2");
}

// Presses on rows select shapes: exactly the shapes of the selected rows,
// whatever was selected before; the root row stands for no shape.
TEST_F(Navigator, TreeSelectionIntoTheScene) {
  struct Case {
    const char *before;  // selected in the scene first
    int row, level;
    const char *tree, *scene;
  };
  for (const Case &k : {Case{"c", 1, 1, "a", "a"}, Case{"a c", 2, 2, "b", "b"},
                        Case{"b", 3, 1, "c", "c"}, Case{"a", 0, 0, "Scene", ""}}) {
    SCOPED_TRACE(k.tree);
    ZN_CALL(sm, unselectAll);
    for (znShape *s : {a, b, c})
      if (std::string(k.before).find(ZN_CALL(static_cast<znObject *>(s), getName)) != std::string::npos)
        ZN_CALL(sm, selectShape, s);
    clickRow(k.row, k.level);
    EXPECT_EQ(treeSelection(), k.tree);
    EXPECT_EQ(sceneSelection(), k.scene);
  }
  // Two rows: the second flagged by hand, then the tree's signal.
  clickRow(1, 1);
  ZN_CALL(element(c), setSelected, 1);
  ZN_EMIT(nav, znTreeWidget, selectionChanged);
  EXPECT_EQ(sceneSelection(), "a c");
}

// The scene's selection into the tree, in the scene's order, each time
// from a cleared tree; a selected shape without an element selects no row.
// The selected rows are painted with the Selection fill.
TEST_F(Navigator, SceneSelectionIntoTheTree) {
  zn::connect(sm, "selectionChanged", nav, "shapeSelectionChanged", zn::vt(nav)->shapeSelectionChanged, 0);
  znShape *loose = shape("loose");  // in the scene, not listed
  ZN_CALL(sm, addShape, loose);
  const zntest::Pixel sel = role(znPaletteColor_Selection), base = role(znPaletteColor_Base);
  ASSERT_NE(sel, base);
  struct Step {
    std::function<void()> act;
    const char *tree;
    bool aLit, bLit, cLit;
  };
  const std::vector<Step> steps{
      {[&] { ZN_CALL(sm, selectShape, b); }, "b", false, true, false},
      {[&] { ZN_CALL(sm, selectShape, c); }, "b c", false, true, true},
      {[&] { ZN_CALL(sm, unselectShape, b); }, "c", false, false, true},
      {[&] { ZN_CALL(sm, unselectAll); }, "", false, false, false},
      {[&] { ZN_CALL(sm, selectShape, loose); }, "", false, false, false},
      {[&] { ZN_CALL(sm, selectAll); }, "a b c", true, true, true}};
  for (size_t i = 0; i < steps.size(); i++) {
    SCOPED_TRACE(i);
    steps[i].act();
    frame();
    EXPECT_EQ(treeSelection(), steps[i].tree);
    EXPECT_EQ(fillOf(1, 1), steps[i].aLit ? sel : base);
    EXPECT_EQ(fillOf(2, 2), steps[i].bLit ? sel : base);
    EXPECT_EQ(fillOf(3, 1), steps[i].cLit ? sel : base);
  }
}

// Both slots connected: a press and a scene selection each leave the two
// selections in step, without feeding each other for ever.
TEST_F(Navigator, BothWaysAtOnce) {
  zn::connect(sm, "selectionChanged", nav, "shapeSelectionChanged", zn::vt(nav)->shapeSelectionChanged, 0);
  clickRow(2, 2);
  EXPECT_EQ(sceneSelection(), "b");
  EXPECT_EQ(treeSelection(), "b");
  ZN_CALL(sm, selectShape, a);
  EXPECT_EQ(treeSelection(), "a b");
  clickRow(3, 1);
  EXPECT_EQ(sceneSelection(), "c");
  EXPECT_EQ(treeSelection(), "c");
}

// Without its shape manager neither slot does anything.
TEST_F(Navigator, WithoutShapeManager) {
  void *none = nullptr;
  znSetProperty(nav, "znShapeManager_instance", znVoidPtr, &none);
  ZN_CALL(sm, selectShape, c);
  clickRow(1, 1);
  EXPECT_EQ(treeSelection(), "a");
  EXPECT_EQ(sceneSelection(), "c");
  ZN_CALL(nav, shapeSelectionChanged);
  EXPECT_EQ(treeSelection(), "a");
}

TEST(NavigatorLayout, Slots) {
  constexpr size_t p = sizeof(void *);
  EXPECT_EQ(offsetof(znNavigator_VT, addShape), sizeof(znTreeWidget_VT));
  EXPECT_EQ(offsetof(znNavigator_VT, selfSelectionChanged), sizeof(znTreeWidget_VT) + 2 * p);
  EXPECT_EQ(sizeof(znNavigator), sizeof(znTreeWidget));
}

}  // namespace
