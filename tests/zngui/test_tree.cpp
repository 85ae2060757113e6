// The tree widget and its elements: children, levels and sizes, setRoot's
// walk and hand-over, the layout pass with its running maxima, the view
// port ranges, presses on expanders and labels through the GUI manager,
// selection, connectors and rows read back, and runs without any font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltest.h"
#include "texttest.h"
#include "zntest.h"

using namespace zntest;

namespace {

znTreeWidgetElement *element(const char *text, znTreeWidgetElement *parent = nullptr) {
  znTreeWidgetElement *e = znTreeWidgetElement_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(e), setText, Text(text));
  if (parent) ZN_CALL(parent, addChild, e);
  return e;
}

// The elements of a test; parents do not own their children, so the test
// releases every element but the root, which the tree takes over.
struct Elements {
  std::vector<znTreeWidgetElement *> made;
  znTreeWidgetElement *add(const char *text, znTreeWidgetElement *parent) {
    made.push_back(element(text, parent));
    return made.back();
  }
  ~Elements() {
    for (znTreeWidgetElement *e : made) zn::unRef(e);
  }
};

std::string rows(znTreeWidget *t) {
  std::string s;
  std::vector<znTreeWidgetElement *> stack;
  if (t->root) stack.push_back(t->root);
  while (!stack.empty()) {
    znTreeWidgetElement *e = stack.back();
    stack.pop_back();
    s += std::string(s.empty() ? "" : " ") + ZN_CALL(ZN_CALL(e, getText), get) +
         str(e->rowrect);
    if (!e->expanded) continue;
    std::vector<znTreeWidgetElement *> kids;
    for (znListItem *it = e->children->head; it; it = it->next)
      kids.push_back(static_cast<znTreeWidgetElement *>(it->data));
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return s;
}

std::string names(znPtrList *l) {
  std::string s;
  for (znListItem *it = l->head; it; it = it->next)
    s += std::string(s.empty() ? "" : " ") +
         ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(it->data), getText), get);
  return s;
}

std::string selected(znTreeWidget *t) {
  zn::Local<znPtrList> l;
  ZN_CALL(t, getSelectedElements, l.get());
  return names(l.get());
}

}  // namespace

TEST(TreeElement, ChildrenLevelsAndSizes) {
  AppLook look;
  AppFont font;
  znTreeWidgetElement *root = element("Root");
  EXPECT_EQ(root->expanded, 1);
  EXPECT_EQ(root->level, 0);
  EXPECT_EQ(root->selected, 0);
  EXPECT_EQ(root->tree, nullptr);
  Elements el;
  znTreeWidgetElement *a = el.add("A", root);
  znTreeWidgetElement *a1 = el.add("A1", a);
  EXPECT_EQ(a->parent, root);
  EXPECT_EQ(a->level, 1);
  EXPECT_EQ(a1->level, 2);
  EXPECT_EQ(root->children->count, 1);
  // A subtree added later keeps its own levels until setRoot.
  znTreeWidgetElement *b = element("B");
  znTreeWidgetElement *b1 = el.add("B1", b);
  el.made.push_back(b);
  ZN_CALL(a1, addChild, b);
  EXPECT_EQ(b->level, 3);
  EXPECT_EQ(b1->level, 1);

  // Text width + image width + 18 per level + 30; the taller of font and
  // image + 2.
  EXPECT_EQ(str(ZN_CALL(root, getPreferredSize)), "(61, 12)");
  EXPECT_EQ(str(ZN_CALL(a1, getPreferredSize)), "(81, 12)");
  znImage *im = solidImage(7, 15, kRed);
  ZN_CALL(static_cast<znBaseElement *>(a), setImage, im);
  EXPECT_EQ(str(ZN_CALL(a, getPreferredSize)), "(62, 17)");

  // Expander only with children, at 18 level - 12; the label from
  // 18 level + 10 to the tree's width; no tree: width 0.
  a->rowrect = znRect{0, 12, 100, 17};
  znRect r;
  EXPECT_EQ(ZN_CALL(a, getSubRect, ZN_TREE_EXPANDER, &r), 1);
  EXPECT_EQ(str(r), "(6, 4, 9, 9)");
  EXPECT_EQ(ZN_CALL(a, getSubRect, ZN_TREE_LABEL, &r), 1);
  EXPECT_EQ(str(r), "(28, 0, -28, 17)");
  EXPECT_EQ(ZN_CALL(b1, getSubRect, ZN_TREE_EXPANDER, &r), 0);
  EXPECT_EQ(str(r), "(0, 0, 0, 0)");
  EXPECT_EQ(ZN_CALL(a, getSubRect, 2, &r), 0);
  EXPECT_EQ(str(r), "(0, 0, 0, 0)");
  zn::unRef(root);
}

TEST(TreeElement, SizesWithoutFont) {
  AppLook look;
  znTreeWidgetElement *root = element("Root");
  EXPECT_EQ(str(ZN_CALL(root, getPreferredSize)), "(30, 2)");
  zn::unRef(root);
}

TEST(TreeElementDeathTest, PaintWithoutTreeStops) {
  znTreeWidgetElement *e = element("x");
  EXPECT_DEATH(ZN_CALL(e, paint, nullptr), "zn_assert: znListWidgetElement::paint - Tree widget is null");
  zn::unRef(e);
}

TEST(TreeWidget, ValuesAtCreation) {
  znTreeWidget *t = znTreeWidget_ctor(nullptr, 1);
  EXPECT_EQ(t->root, nullptr);
  EXPECT_EQ(t->rowheight, 1);
  EXPECT_EQ(t->scrollx, 0);
  EXPECT_EQ(t->scrolly, 0);
  EXPECT_EQ(ZN_CALL(t, isFocusable), 1);
  EXPECT_EQ(str(ZN_CALL(t, getMinimumSize)), "(150, 0)");
  EXPECT_EQ(str(ZN_CALL(t, getPreferredSize)), "(0, 0)");
  EXPECT_EQ(ZN_CALL(t, getElementAt, 0, 0), nullptr);
  zn::unRef(t);
}

// setRoot gives the whole subtree the tree and the levels below the root;
// the current root again changes nothing; a new root releases the old one.
TEST(TreeWidget, SetRootWalksAndHandsOver) {
  znTreeWidget *t = znTreeWidget_ctor(nullptr, 1);
  Elements el;
  znTreeWidgetElement *root = element("Root");
  znTreeWidgetElement *a = el.add("A", root);
  znTreeWidgetElement *b = element("B");
  el.made.push_back(b);
  znTreeWidgetElement *b1 = el.add("B1", b);
  ZN_CALL(a, addChild, b);
  root->level = 5;
  ZN_CALL(t, setRoot, root);
  for (auto [e, level] : {std::pair{root, 0}, {a, 1}, {b, 2}, {b1, 3}}) {
    EXPECT_EQ(e->tree, t);
    EXPECT_EQ(e->level, level);
  }
  ZN_CALL(t, setRoot, root);
  EXPECT_EQ(t->root, root);
  EXPECT_EQ(root->refcnt, 1);
  EXPECT_EQ(str(ZN_CALL(t, getPreferredSize)), "(84, 8)");

  SignalRecorder rec;
  rec.name(root, "Root");
  rec.listen(root, "destroyed", 1, namesOf);
  znTreeWidgetElement *other = element("Other");
  ZN_CALL(t, setRoot, other);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"Root.destroyed Root"}));
  EXPECT_EQ(t->root, other);
  zn::unRef(t);
}

// The rows in pre-order through expanded elements, each at least as wide
// and as tall as the rows above it.
TEST(TreeWidget, LayoutPassRunningMaxima) {
  AppLook look;
  AppFont font;
  znTreeWidget *t = znTreeWidget_ctor(nullptr, 1);
  Elements el;
  znTreeWidgetElement *root = element("Root");
  for (int i = 0; i < 10; i++) el.add(("Item " + std::to_string(i)).c_str(), root);
  ZN_CALL(t, setRoot, root);
  EXPECT_EQ(str(ZN_CALL(t, getPreferredSize)), "(95, 132)");
  EXPECT_EQ(t->rowheight, 12);
  EXPECT_EQ(str(el.made[9]->rowrect), "(0, 120, 95, 12)");

  // A tall image in the third row makes every later row taller; a long
  // last text widens only the last row.
  znImage *im = solidImage(4, 20, kRed);
  ZN_CALL(static_cast<znBaseElement *>(el.made[1]), setImage, im);
  ZN_CALL(static_cast<znBaseElement *>(el.made[9]), setText, Text("The last item"));
  ZN_CALL(el.made[4], addChild, element("hidden"));
  el.made.push_back(static_cast<znTreeWidgetElement *>(el.made[4]->children->head->data));
  ZN_CALL(el.made[4], setExpanded, 0);
  EXPECT_EQ(str(ZN_CALL(t, getPreferredSize)), "(151, 222)");
  EXPECT_EQ(t->rowheight, 22);
  EXPECT_EQ(rows(t), "Root(0, 0, 61, 12) Item 0(0, 12, 95, 12) Item 1(0, 24, 99, 22) "
                     "Item 2(0, 46, 99, 22) Item 3(0, 68, 99, 22) Item 4(0, 90, 99, 22) "
                     "Item 5(0, 112, 99, 22) Item 6(0, 134, 99, 22) Item 7(0, 156, 99, 22) "
                     "Item 8(0, 178, 99, 22) The last item(0, 200, 151, 22)");
  // Collapsing the root leaves one row.
  ZN_CALL(root, setExpanded, 0);
  EXPECT_EQ(str(ZN_CALL(t, getPreferredSize)), "(61, 12)");
  zn::unRef(t);
}

// Page steps are the content size, ranges run to the content beyond the
// view and never below 0; a value past a shrunk range comes back to its end
// and the rows follow.
TEST(TreeWidget, ViewPortRanges) {
  AppLook look;
  AppFont font;
  znTreeWidget *t = widget<znTreeWidget>(0, 0, 150, 60);
  Elements el;
  znTreeWidgetElement *root = element("Root");
  for (int i = 0; i < 10; i++) el.add(("Item " + std::to_string(i)).c_str(), root);
  ZN_CALL(t, setRoot, root);
  ZN_CALL(t, updateViewPort);
  znScrollBar *h = t->hbar, *v = t->vbar;
  EXPECT_EQ(ZN_CALL(h, getPageStep), 95);
  EXPECT_EQ(ZN_CALL(h, getMaximum), 0);
  EXPECT_EQ(ZN_CALL(v, getPageStep), 132);
  EXPECT_EQ(ZN_CALL(v, getMinimum), 0);
  EXPECT_EQ(ZN_CALL(v, getMaximum), 72);
  EXPECT_EQ(ZN_CALL(v, getLineStep), 12);
  ZN_CALL(v, setValue, 72);
  EXPECT_EQ(t->scrolly, -72);
  EXPECT_EQ(ZN_CALL(t, getElementAt, 40, 0), el.made[5]);

  ZN_CALL(root, setExpanded, 0);
  ZN_CALL(t, updateViewPort);
  EXPECT_EQ(ZN_CALL(v, getMaximum), 0);
  EXPECT_EQ(ZN_CALL(v, getValue), 0);
  EXPECT_EQ(t->scrolly, 0);
  EXPECT_EQ(ZN_CALL(t, getElementAt, 40, 0), root);
  zn::unRef(t);
}

// main (200 x 200) holds the tree (10, 10, 180, 150): Root with A, B (B1,
// B2; collapsed) and C; rows 12 high. A row at tree y Y of level L has its
// expander at (18L - 12, Y + 2) and its label from 18L + 10.
class TreeInput : public ControlPaintTest {
 protected:
  TreeInput() : ControlPaintTest(200, 200) {}
  AppFont font;
  znTreeWidget *tree = nullptr;
  znTreeWidgetElement *root = nullptr, *a = nullptr, *b = nullptr, *b1 = nullptr, *b2 = nullptr,
                      *c = nullptr;
  Elements el;  // released after the tree, which goes with the driver
  SignalRecorder rec;

  void SetUp() override {
    ControlPaintTest::SetUp();
    build(znRect{10, 10, 180, 150});
  }
  void build(znRect r) {
    tree = widget<znTreeWidget>(r.x, r.y, r.w, r.h, main);
    root = element("Root");
    a = el.add("A", root);
    b = el.add("B", root);
    b1 = el.add("B1", b);
    b2 = el.add("B2", b);
    c = el.add("C", root);
    ZN_CALL(b, setExpanded, 0);
    ZN_CALL(tree, setRoot, root);
    ZN_CALL(tree, updateViewPort);
    rec.name(tree, "tree");
    rec.name(ZN_CALL(tree, getViewPort), "view");
    rec.listen(tree, "selectionChanged", 0);
    for (const char *sig : {"mousePressed", "mouseReleased"}) {
      rec.listen(tree, sig, 1, eventNote);
      rec.listen(ZN_CALL(tree, getViewPort), sig, 1, eventNote);
    }
  }
  // A left press and release at tree coordinates, one frame.
  void click(int x, int y) {
    press(10 + x, 10 + y);
    release(10 + x, 10 + y);
    frame();
  }
};

TEST_F(TreeInput, ExpandSelectAndFocus) {
  EXPECT_EQ(rows(tree), "Root(0, 0, 61, 12) A(0, 12, 61, 12) B(0, 24, 61, 12) C(0, 36, 61, 12)");
  click(10, 30);  // B's box
  EXPECT_EQ(b->expanded, 1);
  EXPECT_EQ(ZN_CALL(tree, haveInputFocus), 1);
  EXPECT_EQ(rows(tree), "Root(0, 0, 61, 12) A(0, 12, 61, 12) B(0, 24, 61, 12) "
                        "B1(0, 36, 81, 12) B2(0, 48, 81, 12) C(0, 60, 81, 12)");
  EXPECT_EQ(ZN_CALL(tree->vbar, getPageStep), 72);
  // The tree handles presses only, and emits no widget mouse signal.
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"view.mousePressed 5 view 10,30",
                                                   "view.mouseReleased 6 view 10,30"}));
  rec.clear();

  click(50, 40);  // B1's label
  EXPECT_EQ(selected(tree), "B1");
  click(40, 15);  // A's label
  EXPECT_EQ(selected(tree), "A");
  click(40, 15);
  EXPECT_EQ(selected(tree), "A");
  click(20, 30);   // between B's box and its label
  click(40, 100);  // below the rows
  click(5, 6);     // the root's row left of its label: its box lies at -12
  EXPECT_EQ(root->expanded, 1);
  EXPECT_EQ(selected(tree), "A");
  int changes = 0;
  for (const std::string &l : rec.lines()) changes += l == "tree.selectionChanged";
  EXPECT_EQ(changes, 3);

  // A press with another button besides the left one only takes the focus.
  ZN_CALL(static_cast<znWidget *>(main), setFocusable, 1);
  ZN_CALL(static_cast<znWidget *>(main), requestFocus);
  mouse(ZN_EVENT_MOUSE_PRESSED, 10 + 10, 10 + 30, ZN_BUTTON_LEFT | ZN_BUTTON_2);
  mouse(ZN_EVENT_MOUSE_PRESSED, 10 + 40, 10 + 40, ZN_BUTTON_LEFT | ZN_BUTTON_2);
  frame();
  EXPECT_EQ(b->expanded, 1);
  EXPECT_EQ(selected(tree), "A");
  EXPECT_EQ(ZN_CALL(tree, haveInputFocus), 1);
}

// clearSelection reaches only the rows shown: a flag inside a collapsed
// element stays.
TEST_F(TreeInput, ClearSelectionReachesShownRowsOnly) {
  click(10, 30);  // expand B
  click(50, 40);  // select B1
  click(10, 30);  // collapse B
  EXPECT_EQ(b->expanded, 0);
  click(40, 15);  // select A
  EXPECT_EQ(selected(tree), "A");
  EXPECT_EQ(b1->selected, 1);
  ZN_CALL(b, setExpanded, 1);
  EXPECT_EQ(selected(tree), "A B1");
  ZN_CALL(tree, clearSelection);
  EXPECT_EQ(selected(tree), "");
  // getSelectedElements appends.
  ZN_CALL(c, setSelected, 1);
  zn::Local<znPtrList> l;
  ZN_CALL(static_cast<znList *>(l.get()), pushBack, root);
  ZN_CALL(tree, getSelectedElements, l.get());
  EXPECT_EQ(names(l.get()), "Root C");
}

// Pixels of the rows with B expanded and A selected (tree coordinates plus
// (10, 10)): connectors in BaseText at x 10 (level 1) and 28 (level 2),
// B's box at (6, 26, 9, 9) with only the minus, labels in the application
// font from 18L + 20, A's band (38, 12, 7, 12) in Selection.
class TreePaint : public TreeInput {
 protected:
  Pixel at2(int x, int y) { return at(10 + x, 10 + y); }
};

TEST_F(TreePaint, ConnectorsAndRows) {
  click(10, 30);
  click(40, 15);
  frame();
  const Pixel base = role(znPaletteColor_Base), ink = role(znPaletteColor_BaseText),
              sel = role(znPaletteColor_Selection), selInk = role(znPaletteColor_SelectionText);
  struct Probe {
    int x, y;
    Pixel want;
    const char *what;
  } probes[] = {
      {20, 1, ink, "Root's text"},        {10, 6, base, "no box left of the root"},
      {10, 12, ink, "A's connector top"}, {10, 23, ink, "A's connector bottom"},
      {24, 18, ink, "A's turn"},          {25, 18, base, "after A's turn"},
      {20, 16, base, "beside A's turn"},  {38, 12, sel, "A's band"},
      {38, 13, selInk, "A's text"},       {44, 23, sel, "A's band end"},
      {45, 12, base, "after A's band"},   {10, 24, ink, "B's connector"},
      {6, 26, ink, "B's box corner"},     {14, 34, ink, "B's box corner"},
      {8, 28, base, "inside B's box"},    {8, 30, ink, "B's minus"},
      {12, 30, ink, "B's minus"},         {10, 28, base, "no plus bar"},
      {38, 25, ink, "B's text"},          {28, 36, ink, "B1's inner line"},
      {28, 47, ink, "B1's inner line"},   {10, 47, ink, "B1's outer line"},
      {42, 42, ink, "B1's turn"},         {56, 37, ink, "B1's text"},
      {28, 54, ink, "B2's inner half"},   {28, 55, base, "B2's inner line ends"},
      {10, 59, ink, "B2's outer line"},   {10, 71, ink, "C: root's last child, full"},
      {10, 72, base, "below the rows"},   {100, 100, base, "background"},
  };
  for (const Probe &p : probes) EXPECT_EQ(at2(p.x, p.y), p.want) << p.what << " " << p.x << "," << p.y;
  // Collapsed: the plus bar.
  click(10, 30);
  frame();
  EXPECT_EQ(at2(10, 28), ink);
  EXPECT_EQ(at2(10, 32), ink);
  EXPECT_EQ(at2(10, 33), base);
}

// Scrolled by the vertical bar, the rows move up and hit tests follow.
class TreeScroll : public TreePaint {
 protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    build(znRect{10, 10, 180, 40});
  }
};

TEST_F(TreeScroll, RowsFollowTheBar) {
  click(10, 30);  // 72 high now
  click(40, 15);
  ZN_CALL(tree->vbar, setValue, 12);
  EXPECT_EQ(tree->scrolly, -12);
  frame();
  EXPECT_EQ(at2(38, 0), role(znPaletteColor_Selection));  // A's band at the top
  EXPECT_EQ(at2(38, 11), role(znPaletteColor_Selection));
  EXPECT_EQ(at2(20, 1), role(znPaletteColor_Base));        // Root scrolled away
  EXPECT_EQ(ZN_CALL(tree, getElementAt, 40, 13), b);
  click(50, 28);  // B1's label, now at 24
  EXPECT_EQ(selected(tree), "B1");
}

// Without any font rows are 2 high, and painting logs nothing about fonts.
TEST_F(TreePaint, NoFont) {
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  ZN_CALL(tree, updateViewPort);
  EXPECT_EQ(str(root->rowrect), "(0, 0, 30, 2)");
  testing::internal::CaptureStdout();
  frame();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("No current font"), std::string::npos) << out;
  EXPECT_EQ(at2(10, 2), role(znPaletteColor_BaseText));  // A's connector
}

TEST(TreeModule, RegisteredAndExported) {
  for (const char *name : {"znLineEdit", "znPicture", "znProgressBar", "znTreeWidget",
                           "znTreeWidgetElement"})
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
  const auto syms = exportedSymbols(std::string(ZN_LIB_PATH) + "/libzngui.so");
  for (const char *sym : {"znTreeWidgetInitTable", "znTreeWidgetClass_Instance", "znTreeWidget_ctor",
                          "znTreeWidgetElement_ctor", "znTreeWidgetElementInitTable"})
    EXPECT_TRUE(syms.count(sym)) << sym;
}
