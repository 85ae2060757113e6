// The palette editor: the roles, the sliders and read-outs following the
// selected role, live edits of the application palette and the reset.
#include "demotest.h"
#include "zngui/znpushbutton.h"
#include "znpaletteeditor.h"

using namespace zntest;

namespace {

// The fixture puts one editor over a 420 by 320 main widget. Tests act on it through pointer
// events and slider values, then check the palette, the sliders, the read-outs and painted pixels
// against each other.
class PaletteEditor : public FrameDriverTest {
 protected:
  PaletteEditor() : FrameDriverTest(420, 320) {}
  void SetUp() override {
    FrameDriverTest::SetUp();
    ed = widget<znPaletteEditor>(0, 0, 420, 320, main);
    // The frame runs before any test, because select() reads the list's rectangle and asks it
    // which row lies at a point.
    frame();
  }
  // Gives the application's own palette and not a copy, so tests can write through it and compare
  // addresses inside it.
  static znPalette *palette() { return app(&znGuiApplication_CT::getPalette); }
  std::vector<znListWidgetElement *> rows() {
    std::vector<znListWidgetElement *> out;
    for (int i = 0; i < 10; i++) out.push_back(ZN_CALL(ed->rolelist, getElementFromIndex, i));
    return out;
  }
  // A press and release on a role's row.
  void select(int role) {
    // The role number doubles as the row index, which holds because the rows follow the order of
    // the palette roles.
    znListWidgetElement *want = rows()[role];
    znWidget *list = ed->rolelist;
    // Walks down the list one pixel at a time and asks the list itself what lies there, so no row
    // height is assumed. A row outside the list's height never matches and ends in the failure
    // below.
    for (int y = 0; y < list->rect.h; y++)
      if (ZN_CALL(ed->rolelist, getElementAt, 10, y) == want) {
        // y is relative to the list while press() and release() take window positions, so the
        // list's absolute position is added.
        znPoint p = ZN_CALL(list, getAbsolutePos);
        press(p.x + 10, p.y + y);
        release(p.x + 10, p.y + y);
        frame();
        return;
      }
    ADD_FAILURE() << "row " << role << " not shown";
  }
  static int value(znSlider *s) { return ZN_CALL(static_cast<znBaseSlider *>(s), getValue); }
  static std::string text(znLineEdit *e) { return ZN_CALL(ZN_CALL(e, getText), get); }
  // Keeps the order red, green, blue, alpha, the same as sliders(), so both can be checked against
  // one colour.
  std::vector<std::string> readouts() {
    return {text(ed->redtext), text(ed->greentext), text(ed->bluetext), text(ed->alphatext)};
  }
  std::vector<int> sliders() { return {value(ed->red), value(ed->green), value(ed->blue), value(ed->alpha)}; }
  znPaletteEditor *ed = nullptr;
};

TEST_F(PaletteEditor, RolesInPaletteOrder) {
  const char *names[] = {"Widget",    "WidgetText",    "Base",           "BaseText", "Face", "FaceText",
                         "Selection", "SelectionText", "TitleBarActive", "TitleBarInactive"};
  auto r = rows();
  for (int i = 0; i < 10; i++) {
    ASSERT_NE(r[i], nullptr);
    EXPECT_STREQ(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(r[i]), getText), get), names[i]);
  }
  // Until a role is selected there is no current colour, and the pointer is null.
  EXPECT_EQ(znPaletteEditor_getCurrentColor(ed), nullptr);
  for (znSlider *s : {ed->red, ed->green, ed->blue, ed->alpha}) {
    EXPECT_EQ(ZN_CALL(static_cast<znBaseSlider *>(s), getMinimum), 0);
    EXPECT_EQ(ZN_CALL(static_cast<znBaseSlider *>(s), getMaximum), 255);
  }
}

TEST_F(PaletteEditor, SelectingARoleShowsItsColour) {
  select(znPaletteColor_Face);
  const znIntColor face = roleColor(znPaletteColor_Face);
  // Comparing addresses shows that the editor works on the palette entry itself.
  EXPECT_EQ(znPaletteEditor_getCurrentColor(ed), &palette()->colors[znPaletteColor_Face]);
  EXPECT_EQ(sliders(), (std::vector<int>{face.r, face.g, face.b, face.a}));
  EXPECT_EQ(readouts(), (std::vector<std::string>{std::to_string(face.r), std::to_string(face.g),
                                                  std::to_string(face.b), std::to_string(face.a)}));
}

// A channel equal to the slider's value changes neither slider nor read-out:
// from the start (sliders at 0) a black text colour leaves three read-outs
// empty.
TEST_F(PaletteEditor, UnchangedChannelsKeepTheirReadouts) {
  // Guards the premise: the slider starts at 0, so only a red of 0 leaves its read-out empty.
  ASSERT_EQ(roleColor(znPaletteColor_SelectionText).r, 0);
  select(znPaletteColor_SelectionText);
  EXPECT_EQ(readouts(), (std::vector<std::string>{"", "", "", "255"}));
}

TEST_F(PaletteEditor, SliderEditsTheLivePalette) {
  znWidget *w = widget(300, 300, 10, 10, main);
  // The widget must be opaque to paint its background, which is what the pixel check at (305, 305)
  // reads.
  ZN_CALL(w, setOpaque, 1);
  select(znPaletteColor_Widget);
  ZN_CALL(static_cast<znBaseSlider *>(ed->red), setValue, 217);
  ZN_CALL(static_cast<znBaseSlider *>(ed->blue), setValue, 3);
  EXPECT_EQ(roleColor(znPaletteColor_Widget).r, 217);
  EXPECT_EQ(roleColor(znPaletteColor_Widget).b, 3);
  EXPECT_EQ(text(ed->redtext), "217");
  EXPECT_EQ(text(ed->bluetext), "3");
  // A widget painting with the role shows it on the next frame.
  frame();
  const znIntColor c = roleColor(znPaletteColor_Widget);
  EXPECT_EQ(at(305, 305), (Pixel{217, c.g, 3, 255}));
}

TEST_F(PaletteEditor, NoRoleNoChange) {
  // Copied by value, since palette() would follow any edit.
  const znPalette before = *palette();
  ZN_CALL(static_cast<znBaseSlider *>(ed->green), setValue, 99);
  // The slider has moved, but with no role selected its handler writes neither read-out nor
  // palette.
  EXPECT_EQ(text(ed->greentext), "");
  EXPECT_EQ(memcmp(before.colors, palette()->colors, sizeof before.colors), 0);
}

TEST_F(PaletteEditor, ResetPutsBackTheFirstPalette) {
  const znPalette before = *palette();
  select(znPaletteColor_Widget);
  ZN_CALL(static_cast<znBaseSlider *>(ed->red), setValue, 250);
  // This write goes past the editor, to a role that is never selected, so the reset has to restore
  // the whole palette and not just edited roles.
  palette()->colors[znPaletteColor_Face].g = 1;
  select(znPaletteColor_TitleBarActive);
  ZN_CALL(static_cast<znBaseSlider *>(ed->alpha), setValue, 10);
  auto buttons = [&] {
    std::vector<znPushButton *> b;
    // A std::function is used because the lambda calls itself by name. A button is stored before
    // its children are visited, so the result follows child order.
    std::function<void(znRoot *)> walk = [&](znRoot *r) {
      if (auto *p = zn::as<znPushButton>(r)) b.push_back(p);
      zn::forEachChild(r, walk);
    };
    walk(ed);
    return b;
  }();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_STREQ(ZN_CALL(ZN_CALL(static_cast<znBaseButton *>(buttons[0]), getText), get), "Reset to Default");
  EXPECT_STREQ(ZN_CALL(ZN_CALL(static_cast<znBaseButton *>(buttons[1]), getText), get), "Close");
  clickOn(*this, buttons[0]);
  EXPECT_EQ(memcmp(before.colors, palette()->colors, sizeof before.colors), 0);
  // This role is still selected, so the reset must also bring the alpha slider back from 10.
  const znIntColor t = roleColor(znPaletteColor_TitleBarActive);
  EXPECT_EQ(sliders(), (std::vector<int>{t.r, t.g, t.b, t.a}));
  // "Close" does nothing.
  clickOn(*this, buttons[1]);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(ed), isVisible), 1);
}

}  // namespace
