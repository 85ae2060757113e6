// The contents of the test windows as the demonstration builds them.
#include <algorithm>
#include <map>

#include "demofixture.h"
#include "zngui/znlabel.h"
#include "zngui/znprogressbar.h"
#include "zngui/znslider.h"
#include "zngui/zntreewidget.h"

using namespace zntest;

namespace {

TEST_F(Demo, HorizontalBoxHoldsNineWidgetsInARow) {
  // The frame runs the layout; the x positions compared below depend on it.
  frame();
  znWindow *w = window("znHorizontalBoxLayout");
  std::vector<std::string> got;
  // Starts at -1 so that a first child at x = 0 passes. The strict comparison then demands that
  // child order is also left-to-right order.
  int lastX = -1;
  for (znWidget *c : children<znWidget>(w)) {
    got.push_back(note(c));
    EXPECT_GT(c->rect.x, lastX) << note(c);
    lastX = c->rect.x;
  }
  EXPECT_EQ(got, (std::vector<std::string>{"znLabel A Label", "znSlider", "znSlider",
                                           "znPushButton A Button", "znPushButton Another Button",
                                           "znCheckBox A Check", "znCheckBox Another Check",
                                           "znRadioButton A Radio", "znRadioButton Another Radio"}));
}

TEST_F(Demo, VerticalBoxSliderDrivesOpacityAndTheFirstBar) {
  znWindow *w = window("znVerticalBoxLayout");
  auto bars = all<znProgressBar>(w);
  auto sliders = all<znSlider>(w);
  ASSERT_EQ(bars.size(), 2u);
  ASSERT_EQ(sliders.size(), 1u);
  // The bar has the same minimum as the slider, 50, so both cover the same values.
  EXPECT_EQ(bars[0]->minimum, 50);
  EXPECT_EQ(bars[0]->value, 255);
  EXPECT_EQ(bars[1]->value, 40);
  znBaseSlider *s = sliders[0];
  EXPECT_EQ(ZN_CALL(s, getMinimum), 50);
  EXPECT_EQ(ZN_CALL(s, getValue), 255);
  // One change of the slider must reach both the window's opacity and the first bar. The second
  // bar is not connected and keeps its 40.
  ZN_CALL(s, setValue, 120);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), getOpacity), 120);
  EXPECT_EQ(bars[0]->value, 120);
  EXPECT_EQ(bars[1]->value, 40);
  // Going back up shows that the opacity follows the slider in both directions.
  ZN_CALL(s, setValue, 255);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), getOpacity), 255);
  std::vector<std::string> buttons;
  // Push buttons, check boxes and radio buttons share this base class, so one search returns them
  // all in window order.
  for (znBaseButton *b : all<znBaseButton>(w)) buttons.push_back(note(b));
  EXPECT_EQ(buttons, (std::vector<std::string>{
                         "znPushButton A Button", "znPushButton Another Button, below a layout spacing",
                         "znCheckBox A Check", "znCheckBox Another Check", "znRadioButton A Radio",
                         "znRadioButton Another Radio", "znPushButton OK", "znPushButton Cancel"}));
}

TEST_F(Demo, FlowHoldsSixColouredWidgetsThenControls) {
  std::vector<std::string> words;
  for (znWidget *c : children<znWidget>(window("znFlowLayout"))) {
    znString *word = nullptr;
    // Only a coloured widget that has the property is listed by its word; getProperty fills in
    // word when it succeeds. Anything else is listed by its note.
    if (zn::isA(c, "znColoredWidget") &&
        ZN_CALL(static_cast<znObject *>(c), getProperty, "layoutPosition", "znString", &word))
      words.push_back(ZN_CALL(word, get));
    else
      words.push_back(note(c));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"One", "Two", "Three", "Four", "Five", "Six",
                                             "znLabel A Label", "znSlider", "znPushButton A Button",
                                             "znCheckBox A Check", "znRadioButton A Radio"}));
}

// Two widgets on the right and two at the top; the 3D view in the middle.
TEST_F(Demo, BorderPositions) {
  frame();
  znWindow *w = window("znBorderLayout");
  znWidget *view = nullptr;
  // Rectangles are keyed by layout word, or by class name for widgets without one, such as the
  // tool bar and the menu bar.
  std::map<std::string, znRect> at;
  for (znWidget *c : children<znWidget>(w)) {
    znString *word = nullptr;
    if (zn::isA(c, "zn3dView")) view = c;
    else if (ZN_CALL(static_cast<znObject *>(c), getProperty, "layoutPosition", "znString", &word))
      at[ZN_CALL(word, get)] = c->rect;
    else at[zn::className(c)] = c->rect;
  }
  ASSERT_NE(view, nullptr);
  const znRect v = view->rect;
  // The view covers x from v.x up to but not including v.x + v.w, so a neighbour may touch that
  // edge but not cross it. The other sides are checked the same way.
  EXPECT_GE(at["right 1"].x, v.x + v.w);
  EXPECT_GE(at["right 2"].x, v.x + v.w);
  EXPECT_LE(at["left"].x + at["left"].w, v.x);
  EXPECT_LE(at["top"].y + at["top"].h, v.y);
  EXPECT_LE(at["znToolBar"].y + at["znToolBar"].h, v.y);
  EXPECT_GE(at["bottom"].y, v.y + v.h);
  // Only the presence of the menu bar is checked. count() is used because indexing the map would
  // create the entry.
  EXPECT_TRUE(at.count("znMenuBar"));
}

TEST_F(Demo, TreeOfRootTenItemsAndCollapsedSubElements) {
  auto trees = all<znTreeWidget>(window("znTreeWidget"));
  ASSERT_EQ(trees.size(), 1u);
  znTreeWidgetElement *root = trees[0]->root;
  auto text = [](znTreeWidgetElement *e) {
    return std::string(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(e), getText), get));
  };
  // Child elements sit in a linked list with untyped data, so each one is cast back to the tree
  // element type.
  auto kids = [](znTreeWidgetElement *e) {
    std::vector<znTreeWidgetElement *> v;
    for (znListItem *it = e->children->head; it; it = it->next)
      v.push_back(static_cast<znTreeWidgetElement *>(it->data));
    return v;
  };
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(text(root), "Root");
  auto items = kids(root);
  ASSERT_EQ(items.size(), 10u);
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(text(items[i]), "Item " + std::to_string(i));
    auto subs = kids(items[i]);
    // Only odd items have children: Item 3 has ten, Item 4 has none.
    ASSERT_EQ(subs.size(), i % 2 ? 10u : 0u) << i;
    for (size_t j = 0; j < subs.size(); j++) {
      EXPECT_EQ(text(subs[j]), "Sub Element " + std::to_string(j));
      // A sub element starts collapsed although it has five leaves; its children exist whether or
      // not they are shown.
      EXPECT_EQ(subs[j]->expanded, 0);
      auto leaves = kids(subs[j]);
      ASSERT_EQ(leaves.size(), 5u);
      EXPECT_EQ(text(leaves[4]), "Sub Sub Element 4");
    }
  }
}

}  // namespace

#include "zngui/zncombobox.h"
#include "zngui/znlineedit.h"
#include "zngui/znlistwidget.h"
#include "zngui/znribbonwidget.h"
#include "zngui/znscrollbar.h"
#include "zngui/znscrollwidget.h"
#include "zngui/zntabwidget.h"

namespace {

// Takes the base class so that it serves both sliders and scroll bars.
int valueOf(znBaseSlider *s) { return ZN_CALL(s, getValue); }

TEST_F(Demo, ScrollBarsWindowCouplesTheSliderAndTheHorizontalBar) {
  znWindow *w = window("znScrollBars");
  auto sliders = all<znSlider>(w);
  auto bars = all<znScrollBar>(w);
  ASSERT_EQ(sliders.size(), 1u);
  ASSERT_EQ(bars.size(), 2u);
  // The order of the search result decides the roles: the first bar is the horizontal one, as the
  // orientation check confirms, and the second is the free one.
  znBaseSlider *s = sliders[0], *h = bars[0], *v = bars[1];
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(h), getOrientation), 0);
  EXPECT_EQ(ZN_CALL(h, getPageStep), 20);
  EXPECT_EQ(valueOf(s), 40);
  EXPECT_EQ(valueOf(h), 40);
  // The coupling is tested both ways: 70 set on the bar appears on the slider, then 10 set on the
  // slider appears on the bar.
  ZN_CALL(h, setValue, 70);
  EXPECT_EQ(valueOf(s), 70);
  ZN_CALL(s, setValue, 10);
  EXPECT_EQ(valueOf(h), 10);
  // The second bar is outside the coupling. It is still 0 after both changes, and moving it to 30
  // leaves the slider at 10.
  EXPECT_EQ(valueOf(v), 0);
  ZN_CALL(v, setValue, 30);
  EXPECT_EQ(valueOf(s), 10);
}

// Returns the row texts in list order. The untyped data is cast to the row class first and to its
// base second, because a void pointer must be turned back into the type that was stored.
std::vector<std::string> rowTexts(znListWidget *l) {
  std::vector<std::string> out;
  for (znListItem *it = l->elements->head; it; it = it->next)
    out.push_back(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(static_cast<znListWidgetElement *>(it->data)), getText), get));
  return out;
}

TEST_F(Demo, ListWindowListsThePicturesAndFillsTwoCombos) {
  znWindow *w = window("znListWidget");
  // Looks at the window's children only, since each combo also has a list of its own that must not
  // be counted here.
  auto lists = children<znListWidget>(w);
  auto combos = children<znComboBox>(w);
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(combos.size(), 2u);
  std::vector<std::string> files = rowTexts(lists[0]);
  // The order in which a directory is listed is not fixed, so the names are sorted before
  // comparing.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"c:/temp/green.png", "c:/temp/pictures/blue.png",
                                             "c:/temp/pictures/stripes.png", "c:/temp/red.png"}));
  EXPECT_EQ(combos[0]->list->elements->count, 10000);
  EXPECT_EQ(combos[1]->list->elements->count, 1000);
  EXPECT_EQ(combos[0]->editable, 0);
  EXPECT_EQ(combos[1]->editable, 1);
  // Numbering starts at 0, so the last of 10000 rows is 9999.
  EXPECT_EQ(rowTexts(combos[0]->list).back(), "znComboBox Element 9999");
}

TEST_F(Demo, ScrollableWindowScrollsALongColumn) {
  auto scrolls = all<znScrollWidget>(window("znScrollable"));
  ASSERT_EQ(scrolls.size(), 1u);
  // The viewport holds a single container, and the column of controls is inside that container.
  auto content = children<znWidget>(static_cast<znBaseScrollable *>(scrolls[0])->viewport);
  ASSERT_EQ(content.size(), 1u);
  std::vector<znWidget *> column = children<znWidget>(content[0]);
  // One label, ten buttons, ten check boxes, ten slider rows and a combo make 32. Button 9 is
  // therefore at index 10, Check 9 at 20, Slider 9 at 30 and the combo at 31.
  ASSERT_EQ(column.size(), 32u);
  EXPECT_EQ(note(column[0]), "znLabel A Label");
  EXPECT_EQ(note(column[10]), "znPushButton Button 9");
  EXPECT_EQ(note(column[20]), "znCheckBox Check 9");
  // A slider row is itself a container, and its first child is the label.
  EXPECT_EQ(note(children<znWidget>(column[30])[0]), "znLabel Slider 9");
  // The cast gives null for any other class, which the assertion catches before the list is read.
  auto *combo = zn::as<znComboBox>(column[31]);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(rowTexts(combo->list), (std::vector<std::string>{"znComboBox Element 0", "znComboBox Element 1",
                                                             "znComboBox Element 2", "znComboBox Element 3"}));
}

TEST_F(Demo, BarWindows) {
  auto edits = all<znLineEdit>(window("znToolBar"));
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(edits[0], getText), get), "A line edit in a toolbar");
  auto tools = all<znToolBar>(window("znToolBar"));
  ASSERT_EQ(tools.size(), 1u);
  // The tool bar's four actions are kept in a list that belongs to the widget base class, hence
  // the cast.
  EXPECT_EQ(static_cast<znWidget *>(tools[0])->actions->count, 4);
  auto tabs = all<znTabWidget>(window("znTabWidget"));
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0]->pages->count, 2);
  auto ribbons = all<znRibbonWidget>(window("znRibbonBar"));
  ASSERT_EQ(ribbons.size(), 1u);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(ribbons[0], getTitle), get), "A Ribbon");
  EXPECT_EQ(all<znPushButton>(ribbons[0]).size(), 1u);
}

}  // namespace
