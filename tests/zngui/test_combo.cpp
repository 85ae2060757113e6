// The combo box: slot order, rows with user data, the current index, sizes,
// the open and close state table through the frame driver (press, outside
// press, pick, key 20, toggle), highlight on motion, the list fitted into
// the main window and opened under the pointer, a hundred openings that
// change no count, painting read back, and destruction while open or at the
// application's exit.
#include <gtest/gtest.h>

#include "scrolltest.h"
#include "windowtest.h"

using namespace zntest;

namespace {

using Lines = std::vector<std::string>;

znComboBox *comboOf(std::initializer_list<const char *> rows) {
  znComboBox *c = znComboBox_ctor(nullptr, 1);
  for (const char *r : rows) ZN_CALL(c, addElement, Text(r), nullptr, nullptr);
  return c;
}

int32_t signalSlots(znObject *o, const char *signal) {
  znSignal *s = zn::vt(o)->addSignal(o->__class__, o, signal, 1);
  return ZN_CALL(static_cast<znContainer *>(s->slotmap), getSize);
}

// A main window of w x h with the fixture font; a combo box at (x, y) of
// 100 x 20 with five rows "r0" to "r4", each 14 high.
class ComboTest : public ControlPaintTest {
 protected:
  explicit ComboTest(int w = 160, int h = 120) : ControlPaintTest(w, h, Form::MainWindow) {}
  void SetUp() override {
    ControlPaintTest::SetUp();
    useFixtureFont(freshDir("combofont"));
  }
  znComboBox *place(int x, int y,
                    std::initializer_list<const char *> rows = {"r0", "r1", "r2", "r3", "r4"},
                    int w = 100) {
    combo = comboOf(rows);
    znWidget *c = combo;
    const znRect r{x, y, w, 20};
    ZN_CALL(c, setRect, &r);
    ZN_CALL(static_cast<znRoot *>(main), addChild, c);
    list = combo->list;
    rec.name(combo, "combo");
    rec.name(list, "list");
    rec.name(main, "main");
    for (const char *s : {"elementActivated", "elementHighlited", "currentIndexChanged"})
      rec.listen(combo, s, 1, intNote);
    return combo;
  }
  bool open() const { return ZN_CALL(static_cast<znWidget *>(list), isVisible) != 0; }
  // "open"/"closed", where the list is and who has the focus.
  std::string state() const {
    znWidget *f = zn::classCall<znWidget>(&znWidget_CT::getInputFocusedWidget);
    std::string s = open() ? "open" : "closed";
    s += list->parent == static_cast<znRoot *>(main) ? " in main"
         : list->parent                              ? " elsewhere"
                                                     : " alone";
    return s + ", focus " + rec.label(f);
  }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
    frame();
  }
  znComboBox *combo = nullptr;
  znListWidget *list = nullptr;
  SignalRecorder rec;
};

}  // namespace

TEST(Combo, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znComboBox_VT, e)
  expectSlotsAfter(
      sizeof(znWidget_VT),
      {E(addElement), E(setEditable), E(isEditable), E(popUp), E(closePopUp),
       E(globalEventDispatch), E(getCurrentIndex), E(setCurrentIndex), E(comboListActivated),
       E(comboListMouseMoved), E(comboListMouseReleased), E(comboListKeyPressed),
       E(sig_elementActivated), E(sig_elementHighlited), E(sig_currentIndexChanged)});
#undef E
}

// A hidden list without parent, held with one extra reference.
TEST(Combo, Defaults) {
  znComboBox *c = znComboBox_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(c, getCurrentIndex), -1);
  EXPECT_EQ(ZN_CALL(c, isEditable), 0);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(c), isFocusable), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(c->list), isVisible), 0);
  EXPECT_EQ(c->list->parent, nullptr);
  EXPECT_EQ(c->list->refcnt, 2);
  EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(c), getPreferredMinimumSize)), "(16, 20)");
  ZN_CALL(c, setEditable, 1);
  EXPECT_EQ(ZN_CALL(c, isEditable), 1);
  SignalRecorder rec;
  rec.name(c->list, "list");
  rec.listen(c->list, "destroyed", 1, namesOf);
  zn::unRef(c);
  EXPECT_EQ(rec.lines(), (Lines{"list.destroyed list"}));
}

// The first row becomes the current one; rows carry copies of their text,
// their image and, when given, their user data as a pointer property.
TEST(Combo, RowsAndUserData) {
  znComboBox *c = znComboBox_ctor(nullptr, 1);
  SignalRecorder rec;
  rec.name(c, "c");
  rec.listen(c, "currentIndexChanged", 1, intNote);
  int data = 7;
  znImage *im = solidImage(3, 3, kRed);
  zn::Local<znString> text;
  ZN_CALL(text.get(), set, "first");
  ZN_CALL(c, addElement, text.get(), im, &data);
  ZN_CALL(text.get(), set, "changed");
  ZN_CALL(c, addElement, Text("second"), nullptr, nullptr);
  EXPECT_EQ(rec.lines(), (Lines{"c.currentIndexChanged 0"}));
  EXPECT_EQ(ZN_CALL(c, getCurrentIndex), 0);
  znListWidgetElement *first = ZN_CALL(c->list, getElementFromIndex, 0);
  znListWidgetElement *second = ZN_CALL(c->list, getElementFromIndex, 1);
  EXPECT_STREQ(ZN_CALL(first->text, get), "first");
  EXPECT_EQ(first->image, im);
  EXPECT_EQ(first->listwidget, c->list);
  void *got = nullptr;
  EXPECT_EQ(
      ZN_CALL(static_cast<znObject *>(first), getProperty, "znComboBoxUserData", "znVoidPtr", &got),
      1);
  EXPECT_EQ(got, &data);
  EXPECT_EQ(ZN_CALL(static_cast<znObject *>(second), getProperty, "znComboBoxUserData", "znVoidPtr",
                    &got),
            0);
  zn::unRef(c);
}

// The stored index is lowered to the last row when read; setting only
// raises it, and a new index is reported.
TEST(Combo, CurrentIndex) {
  znComboBox *c = comboOf({"a", "b", "c"});
  SignalRecorder rec;
  rec.name(c, "c");
  rec.listen(c, "currentIndexChanged", 1, intNote);
  ZN_CALL(c, setCurrentIndex, 2);
  ZN_CALL(c, setCurrentIndex, 2);
  ZN_CALL(c, setCurrentIndex, 1);
  EXPECT_EQ(ZN_CALL(c, getCurrentIndex), 2);
  ZN_CALL(c, setCurrentIndex, 5);
  EXPECT_EQ(c->currentindex, 5);
  EXPECT_EQ(ZN_CALL(c, getCurrentIndex), 2);
  EXPECT_EQ(c->currentindex, 2);
  EXPECT_EQ(rec.lines(), (Lines{"c.currentIndexChanged 2", "c.currentIndexChanged 5"}));
  ZN_CALL(c->list, clear);
  EXPECT_EQ(ZN_CALL(c, getCurrentIndex), -1);
  zn::unRef(c);
}

// Height from the font, at least 16, no width; without a font the
// widget's own preferred size.
TEST(Combo, PreferredSizes) {
  AppLook look;
  const std::string dir = freshDir("combosizes");
  struct Case {
    int height;
    const char *want;
  } cases[] = {{12, "(0, 16)"}, {16, "(0, 16)"}, {18, "(0, 18)"}, {0, "(65535, 65535)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.height);
    znComboBox *box = comboOf({"a"});
    if (c.height) {
      znImageFont *f = fontOfHeight(dir, c.height);
      ZN_CALL(static_cast<znWidget *>(box), setFont, f);  // the box's release frees it
    }
    EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(box), getPreferredSize)), c.want);
    zn::unRef(box);
  }
}

// Closed, opened by a press, kept open by its release, closed by a second
// press (toggle), by an outside press, by a pick and by key code 20 in the
// list. Each opening hands the list the focus, which the press then hands
// to the combo box; closing gives it back to the combo box.
TEST_F(ComboTest, StateTable) {
  place(20, 20);
  EXPECT_EQ(state(), "closed alone, focus none");
  press(30, 30);
  frame();
  EXPECT_EQ(state(), "open in main, focus combo");
  EXPECT_EQ(str(rectOf(list)), "(20, 40, 100, 70)");
  release(30, 30);
  frame();
  EXPECT_EQ(state(), "open in main, focus combo");
  click(30, 30);
  EXPECT_EQ(state(), "closed alone, focus combo");
  click(30, 30);
  EXPECT_EQ(state(), "open in main, focus combo");
  click(150, 115);  // the main window's background
  EXPECT_EQ(state(), "closed alone, focus combo");
  EXPECT_TRUE(rec.lines().empty());
  // Pick: press on the box, drag over the list, release over row 3.
  press(30, 30);
  move(30, 40 + 2 * 14 + 5);
  move(30, 40 + 3 * 14 + 5);
  release(30, 40 + 3 * 14 + 5);
  frame();
  EXPECT_EQ(state(), "closed alone, focus combo");
  EXPECT_EQ(rec.lines(), (Lines{"combo.elementHighlited 2", "combo.elementHighlited 3",
                                "combo.elementActivated 3"}));
  EXPECT_EQ(ZN_CALL(combo, getCurrentIndex), 3);
  rec.clear();
  // Key: the list takes the focus with a press on a row; the release
  // lands outside the list, so nothing is picked; key 20 closes.
  click(30, 30);
  press(30, 40 + 5);
  move(150, 115);
  release(150, 115);
  frame();
  EXPECT_EQ(state(), "open in main, focus list");
  key(ZN_EVENT_KEY_PRESS, 19);
  frame();
  EXPECT_EQ(state(), "open in main, focus list");
  key(ZN_EVENT_KEY_PRESS, 20);
  frame();
  EXPECT_EQ(state(), "closed alone, focus combo");
  EXPECT_TRUE(rec.lines().empty());
  EXPECT_EQ(ZN_CALL(combo, getCurrentIndex), 3);
}

// Motion over the list highlights the row under the pointer, each time;
// a release below the rows or over the box picks nothing.
TEST_F(ComboTest, HighlightAndReleasesOutsideTheRows) {
  place(20, 20, {"r0", "r1"});
  click(30, 30);
  ASSERT_TRUE(open());
  EXPECT_EQ(str(rectOf(list)), "(20, 40, 100, 28)");
  move(30, 45);
  move(31, 46);
  move(30, 40 + 14 + 1);
  frame();
  EXPECT_EQ(rec.lines(), (Lines{"combo.elementHighlited 0", "combo.elementHighlited 0",
                                "combo.elementHighlited 1"}));
  EXPECT_EQ(ZN_CALL(ZN_CALL(list, getElementFromIndex, 0), isSelected), 0);
  EXPECT_EQ(ZN_CALL(ZN_CALL(list, getElementFromIndex, 1), isSelected), 1);
  rec.clear();
  release(30, 35);  // over the box
  frame();
  EXPECT_TRUE(open());
  EXPECT_TRUE(rec.lines().empty());
}

// The activation of a press on the list stops there: the main window sees
// only the ones from presses elsewhere. A press on the list's own scroll
// bar leaves it open.
TEST_F(ComboTest, PressesInsideTheList) {
  place(20, 20, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"});
  SignalRecorder seen;
  seen.name(main, "main");
  seen.listen(main, "activate", 1,
              [](const SignalRecorder &, const std::vector<uintptr_t> &) { return ""; });
  // 9 rows of 14 do not fit below the box: moved up over it and a bar
  // shown. The press's release lands beside the list, not on a row.
  press(30, 30);
  release(150, 30);
  frame();
  EXPECT_EQ(seen.lines(), (Lines{"main.activate"}));
  EXPECT_EQ(str(rectOf(list)), "(20, 0, 100, 120)");
  ASSERT_TRUE(ZN_CALL(static_cast<znWidget *>(list->vbar), isVisible));
  seen.clear();
  click(20 + 100 - 5, 110);  // the bar's second arrow
  EXPECT_TRUE(seen.lines().empty());
  EXPECT_TRUE(open());
  EXPECT_EQ(ZN_CALL(list->vbar, getValue), 6);
}

// An editable box opens only for presses from 20 pixels left of its right
// end on.
TEST_F(ComboTest, EditablePressArea) {
  place(0, 0, {"a"}, 150);
  ZN_CALL(combo, setEditable, 1);
  for (int x : {0, 100, 129}) {
    click(x, 10);
    EXPECT_FALSE(open()) << x;
  }
  for (int x : {130, 149}) {
    click(x, 10);
    EXPECT_TRUE(open()) << x;
    click(x, 10);
    EXPECT_FALSE(open()) << x;
  }
}

// A hundred openings and closings leave every count as the first left it.
TEST_F(ComboTest, HundredOpeningsChangeNoCount) {
  place(20, 20);
  click(30, 30);
  click(30, 30);
  const int32_t listRefs = list->refcnt, comboRefs = combo->refcnt;
  const int32_t children = ZN_CALL(static_cast<znRoot *>(main), getChildCount);
  const int32_t slots = signalSlots(manager, "dispatchEvent");
  EXPECT_EQ(listRefs, 2);
  for (int i = 0; i < 100; i++) {
    click(30, 30);
    ASSERT_TRUE(open());
    click(i % 2 ? 30 : 150, i % 2 ? 30 : 115);
    ASSERT_FALSE(open());
  }
  EXPECT_EQ(list->refcnt, listRefs);
  EXPECT_EQ(combo->refcnt, comboRefs);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildCount), children);
  EXPECT_EQ(signalSlots(manager, "dispatchEvent"), slots);
  EXPECT_EQ(signalSlots(list, "mouseMoved"), 1);
}

// Destroyed while open: the list leaves the main window and goes.
TEST_F(ComboTest, DestroyedWhileOpen) {
  place(20, 20);
  click(30, 30);
  ASSERT_TRUE(open());
  SignalRecorder gone;
  gone.name(list, "list");
  gone.listen(list, "destroyed", 1, namesOf);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, combo);
  EXPECT_EQ(gone.lines(), (Lines{"list.destroyed list"}));
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(main), getChildCount), 0);
  frame();  // the manager no longer calls the combo box
}

// At the application's exit the main window is already forgotten when the
// combo box goes: the list is left to the dying main window, open or not.
TEST_F(ComboTest, ApplicationExit) {
  for (bool opened : {false, true}) {
    SCOPED_TRACE(opened);
    if (opened) {
      close();
      ASSERT_TRUE(openMainWindow(160, 120));
      useFixtureFont(freshDir("combofont"));
    }
    place(20, 20);
    if (opened) click(30, 30);
    SignalRecorder gone;
    gone.name(list, "list");
    gone.name(combo, "combo");
    gone.listen(list, "destroyed", 1, namesOf);
    gone.listen(combo, "destroyed", 1, namesOf);
    close();
    Lines lines = gone.lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"combo.destroyed combo", "list.destroyed list"}));
  }
}

namespace {

// A 320 x 300 main window for fitting the list.
class ComboFit : public ComboTest {
 protected:
  ComboFit() : ComboTest(320, 300) {}
};

}  // namespace

// Below the box at its width; moved up to end at the main window's bottom,
// cut to its height at its top, moved left from its right edge.
TEST_F(ComboFit, ListFittedIntoTheMainWindow) {
  struct Case {
    const char *name;
    int x, y, rows, rowHeight;
    const char *want;
  } cases[] = {{"fits", 10, 10, 2, 20, "(10, 30, 100, 40)"},
               {"moved up", 10, 250, 2, 100, "(10, 100, 100, 200)"},
               {"cut", 10, 250, 4, 100, "(10, 0, 100, 300)"},
               {"moved left", 250, 10, 2, 20, "(220, 30, 100, 40)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    place(c.x, c.y, {});
    for (int i = 0; i < c.rows; i++) {
      ZN_CALL(combo, addElement, Text("r"), nullptr, nullptr);
      ZN_CALL(ZN_CALL(list, getElementFromIndex, i), setPreferredSize, znSize{10, c.rowHeight});
    }
    ZN_CALL(combo, popUp);
    EXPECT_EQ(str(rectOf(list)), c.want);
    ZN_CALL(static_cast<znRoot *>(main), deleteChild, combo);
  }
}

// Near the bottom of the main window the list is moved up over the box and
// opens under the pointer (rows from y = 50, 14 high; the press at y = 100
// is over row 3). The release of the opening press picks nothing unless the
// pointer moved onto another row first; a later click on a row picks it.
TEST_F(ComboTest, ListOpenedUnderThePointer) {
  struct Case {
    const char *name;
    std::vector<std::pair<int, int>> moves;  // the release lands where they end
    Lines picked;
  } cases[] = {
      {"click", {}, {}},
      {"moved within the row",
       {{31, 101}, {33, 103}},
       {"combo.elementHighlited 3", "combo.elementHighlited 3"}},
      {"dragged onto row 4",
       {{30, 111}},
       {"combo.elementHighlited 4", "combo.elementActivated 4"}},
      {"dragged away and back",
       {{30, 111}, {30, 100}},
       {"combo.elementHighlited 4", "combo.elementHighlited 3", "combo.elementActivated 3"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    place(20, 95);
    press(30, 100);
    std::pair<int, int> at{30, 100};
    for (auto m : c.moves) {
      move(m.first, m.second);
      at = m;
    }
    release(at.first, at.second);
    frame();
    EXPECT_EQ(str(rectOf(list)), "(20, 50, 100, 70)");
    EXPECT_EQ(rec.lines(), c.picked);
    if (c.picked.empty() || c.picked.back().find("Activated") == std::string::npos) {
      EXPECT_EQ(state(), "open in main, focus combo");
      EXPECT_EQ(ZN_CALL(combo, getCurrentIndex), 0);
      rec.clear();
      click(30, 50 + 14 + 5);
      EXPECT_EQ(rec.lines(), (Lines{"combo.elementActivated 1"}));
      EXPECT_EQ(ZN_CALL(combo, getCurrentIndex), 1);
    }
    EXPECT_EQ(state(), "closed alone, focus combo");
    ZN_CALL(static_cast<znRoot *>(main), deleteChild, combo);
    rec.clear();
  }
}

// The button over the whole box with a Base line 16 pixels from its right
// end and the current row's text in FaceText left of it, clipped there; the
// button drawn down and lit while the list is open.
TEST_F(ComboTest, Painting) {
  place(20, 20, {"r0", "wwwwwwwwwwwwww"});
  frame();
  // Clipped 16 pixels short of the box's right end.
  auto text = [&](int n) {
    PixelSet clipped;
    for (auto &p : glyphsAt(*this, n, 24, 25))
      if (p.first < 20 + 84) clipped.insert(p);
    return clipped;
  };
  EXPECT_EQ(only(role(znPaletteColor_FaceText), 20, 20, 100, 20), text(2));
  EXPECT_EQ(at(104, 30), role(znPaletteColor_Base));
  EXPECT_EQ(at(60, 24), lighter(znPaletteColor_Face, 50));
  EXPECT_EQ(at(60, 35), lighter(znPaletteColor_Face, 10));
  ZN_CALL(combo, popUp);
  combo->currentindex = 1;
  frame();
  EXPECT_EQ(only(role(znPaletteColor_FaceText), 20, 20, 100, 20), text(14));
  EXPECT_EQ(at(60, 24), lighter(znPaletteColor_Face, 120));
}

// Editable: a Base field up to 12 pixels from the right end, the button in
// the last 16.
TEST_F(ComboTest, EditablePainting) {
  place(20, 20, {"r0"});
  ZN_CALL(combo, setEditable, 1);
  frame();
  EXPECT_EQ(at(21, 21), role(znPaletteColor_Base));
  EXPECT_EQ(at(103, 30), role(znPaletteColor_Base));
  EXPECT_EQ(at(110, 24), lighter(znPaletteColor_Face, 50));
  EXPECT_EQ(at(110, 35), lighter(znPaletteColor_Face, 10));
  EXPECT_EQ(at(24, 25), role(znPaletteColor_FaceText));
}

// No text and no fault for a stored index that names no row, or without a
// font.
TEST_F(ComboTest, PaintsNoTextItCannotShow) {
  place(20, 20, {"r0"});
  combo->currentindex = -5;
  frame();
  EXPECT_EQ(only(role(znPaletteColor_FaceText), 20, 20, 100, 20), PixelSet{});
  combo->currentindex = 0;
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  frame();
  EXPECT_EQ(only(role(znPaletteColor_FaceText), 20, 20, 100, 20), PixelSet{});
  EXPECT_EQ(at(104, 30), role(znPaletteColor_Base));
}
