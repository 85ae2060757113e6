// Buttons: the base button's slot order and state machine through the frame
// driver (press, "click" on a release inside, toggling on every release,
// auto-exclusive siblings, the key path), the pressed button forgotten when
// it goes, texts and images, preferred sizes with the fixture font and
// without a font, and the painting of the check box, push, radio and tool
// buttons read back from the off-screen context.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controltest.h"
#include "fixturefont.h"
#include "zntest.h"

using namespace zntest;

namespace {

// The check mark the check box loads from the working directory: green in
// (4, 4, 8, 8), clear around it.
const Pixel kMark{0, 200, 0, 255};
void writeCheckMark() {
  static bool written = false;
  if (written) return;
  mkdir("images", 0755);
  znImage *im = solidImage(16, 16, kMark, znRect{4, 4, 8, 8});
  EXPECT_EQ(ZN_CALL(im, save, "images/zncheck.png"), 1);
  zn::unRef(im);
  written = true;
}

// The fixture font written with another line height.
znImageFont *fontOfHeight(const std::string &dir, const std::string &face, int height) {
  std::string path = FixtureFont::write(dir, face);
  std::string text = readFile(path);
  const std::string from = "lineHeight=" + std::to_string(FixtureFont::kHeight);
  text.replace(text.find(from), from.size(), "lineHeight=" + std::to_string(height));
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return FixtureFont::load(path);
}

// Buttons on the frame driver's main widget; the check mark exists before
// anything paints.
class ButtonTest : public ControlPaintTest {
 public:
  znPushButton *p = nullptr;
  znCheckBox *cb = nullptr;

 protected:
  void SetUp() override {
    writeCheckMark();
    ControlPaintTest::SetUp();
  }
  template <class K>
  K *button(int x, int y, int w, int h, const char *text = "", znWidget *parent = nullptr) {
    K *b = widget<K>(x, y, w, h, parent ? parent : main);
    ZN_CALL(static_cast<znBaseButton *>(b), setText, Text(text));
    return b;
  }
  // "click", "toggled", press, release and focus signals; entered and left
  // with the pressed flag after them.
  void listenButton(znBaseButton *b, const std::string &label) {
    rec.name(b, label);
    rec.listen(b, "click", 0);
    rec.listen(b, "toggled", 1, intNote);
    for (const char *sig : {"mousePressed", "mouseReleased", "focusIn", "focusOut"})
      rec.listen(b, sig, 1, eventNote);
    auto withPressed = [b](const SignalRecorder &r, const std::vector<uintptr_t> &args) {
      return eventNote(r, args) + " pressed " + std::to_string(b->pressed);
    };
    rec.listen(b, "mouseEntered", 1, withPressed);
    rec.listen(b, "mouseLeaved", 1, withPressed);
  }
};

}  // namespace

// The entries after znWidget's, in slot order; the fields after znWidget's.
TEST(BaseButton, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znBaseButton_VT, e)
  expectSlotsAfter(sizeof(znWidget_VT),
                   {E(setPressed), E(isPressed), E(setImage), E(getImage), E(setText),
                    E(getText), E(setChecked), E(isChecked), E(isCheckable), E(setCheckable),
                    E(isAutoExclusive), E(setAutoExclusive), E(sig_click), E(sig_toggled)});
#undef E
  for (size_t size : {sizeof(znCheckBox_VT), sizeof(znPushButton_VT), sizeof(znRadioButton_VT),
                      sizeof(znToolButton_VT)})
    EXPECT_EQ(size, sizeof(znBaseButton_VT));
  EXPECT_EQ(offsetof(znBaseButton, text), sizeof(znWidget));
  EXPECT_LT(offsetof(znBaseButton, image), offsetof(znBaseButton, exclusion));
  EXPECT_LT(offsetof(znBaseButton, exclusion), offsetof(znBaseButton, pressed));
  EXPECT_LT(offsetof(znBaseButton, pressed), offsetof(znBaseButton, checked));
  EXPECT_LT(offsetof(znBaseButton, checkable), offsetof(znBaseButton, autoexclusive));
  EXPECT_EQ(sizeof(znCheckBox), sizeof(znBaseButton));
  EXPECT_EQ(sizeof(znToolButton), sizeof(znBaseButton));
}

// Each class's flags at creation; every button is focusable.
TEST(BaseButton, ValuesAtCreation) {
  struct Case {
    znBaseButton *b;
    int checkable, autoexclusive;
  } cases[] = {{znBaseButton_ctor(nullptr, 1), 0, 0},
               {znCheckBox_ctor(nullptr, 1), 1, 0},
               {znPushButton_ctor(nullptr, 1), 0, 0},
               {znRadioButton_ctor(nullptr, 1), 1, 1},
               {znToolButton_ctor(nullptr, 1), 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(zn::className(c.b));
    EXPECT_EQ(ZN_CALL(c.b, isCheckable), c.checkable);
    EXPECT_EQ(ZN_CALL(c.b, isAutoExclusive), c.autoexclusive);
    EXPECT_EQ(ZN_CALL(c.b, isPressed), 0);
    EXPECT_EQ(ZN_CALL(c.b, isChecked), 0);
    EXPECT_EQ(ZN_CALL(c.b, getImage), nullptr);
    EXPECT_EQ(c.b->exclusion, nullptr);
    EXPECT_EQ(ZN_CALL(c.b, isFocusable), 1);
    ASSERT_NE(ZN_CALL(c.b, getText), nullptr);
    EXPECT_EQ(ZN_CALL(ZN_CALL(c.b, getText), isEmpty), 1);
    zn::unRef(c.b);
  }
}

// Registered while the library loads, in the registration list's order.
TEST(BaseButton, ClassesRegisteredAtLoadInListOrder) {
  const std::vector<std::string> mine = {"znBaseButton", "znBaseSlider", "znCheckBox",
                                         "znPushButton", "znRadioButton", "znScrollBar",
                                         "znSlider", "znToolButton"};
  std::string log = readFile("zenthra.log");
  size_t at = log.find("Zenthra - Loading library: zngui");
  ASSERT_NE(at, std::string::npos);
  std::vector<std::string> seen;
  std::istringstream in(log.substr(at));
  const std::string prefix = "ZN_DEBUG: OOP: Registered new class: ";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0)
      for (const std::string &k : mine)
        if (line.substr(prefix.size()) == k) seen.push_back(k);
  EXPECT_EQ(seen, mine);
  expectExports("zngui", {"znBaseButton_ctor", "znCheckBox_ctor", "znPushButton_ctor",
                          "znRadioButtonInitTable", "znToolButtonClass_Instance",
                          "znBaseSlider_ctor", "znSlider_ctor", "znScrollBar_ctor",
                          "znSlider_getKnobRect", "znScrollBar_getArrowRect",
                          "znScrollBar_getScrollRect", "znScrollBar_getSliderRect"});
}

// Press and release sequences through the GUI manager, each on a fresh
// driver: p a push button (10, 10, 40, 20), cb a check box (10, 40, 60, 20),
// w a plain widget (100, 80, 40, 30).
TEST_F(ButtonTest, ClickSequences) {
  struct Sequence {
    const char *name;
    std::function<void(ButtonTest &)> input;
    std::vector<std::string> want;
    int pressed;  // p's flag afterwards
  } cases[] = {
      {"press and release inside: focus in, out and in again around mousePressed; click before "
       "mouseReleased",
       [](ButtonTest &t) {
         t.press(20, 15);
         t.release(20, 15);
       },
       {"p.focusIn 13 p", "p.mousePressed 5 p 10,5", "p.focusOut 14 p", "p.focusIn 13 p",
        "p.click", "p.mouseReleased 6 p 10,5"},
       0},
      {"press, leave (not pressed), come back (pressed again), release inside: one click",
       [](ButtonTest &t) {
         t.move(20, 15);
         t.press(20, 15);
         t.move(80, 15);
         t.move(21, 15);
         t.release(21, 15);
       },
       {"p.mouseEntered 2 p 10,5 pressed 0", "p.focusIn 13 p", "p.mousePressed 5 p 10,5",
        "p.focusOut 14 p", "p.focusIn 13 p", "p.mouseLeaved 3 p 70,5 pressed 0",
        "p.mouseEntered 2 p 11,5 pressed 1", "p.click", "p.mouseReleased 6 p 11,5"},
       0},
      {"press inside, release on the check box: no click; the check box toggles",
       [](ButtonTest &t) {
         t.press(20, 15);
         t.release(20, 45);
       },
       {"p.focusIn 13 p", "p.mousePressed 5 p 10,5", "p.focusOut 14 p", "p.focusIn 13 p",
        "cb.toggled 1", "cb.mouseReleased 6 cb 10,5"},
       1},
      {"a release on a plain widget keeps the pressed button: coming back shows it pressed and "
       "the next release there clicks",
       [](ButtonTest &t) {
         t.move(20, 15);
         t.press(20, 15);
         t.move(110, 90);
         t.release(110, 90);
         t.move(20, 15);
         t.release(20, 15);
       },
       {"p.mouseEntered 2 p 10,5 pressed 0", "p.focusIn 13 p", "p.mousePressed 5 p 10,5",
        "p.focusOut 14 p", "p.focusIn 13 p", "p.mouseLeaved 3 p 100,80 pressed 0",
        "p.mouseEntered 2 p 10,5 pressed 1", "p.click", "p.mouseReleased 6 p 10,5"},
       0},
      {"a release on the check box after a press elsewhere: toggled, no click",
       [](ButtonTest &t) {
         t.press(110, 90);
         t.release(20, 45);
       },
       {"cb.toggled 1", "cb.mouseReleased 6 cb 10,5"},
       0},
      {"a checked check box clicked: click, then toggled 0",
       [](ButtonTest &t) {
         ZN_CALL(t.cb, setChecked, 1);
         t.rec.clear();
         t.press(20, 45);
         t.release(20, 45);
       },
       {"cb.focusIn 13 cb", "cb.mousePressed 5 cb 10,5", "cb.focusOut 14 cb", "cb.focusIn 13 cb",
        "cb.click", "cb.toggled 0", "cb.mouseReleased 6 cb 10,5"},
       0},
  };
  for (const Sequence &s : cases) {
    close();
    ASSERT_TRUE(open(160, 120));
    p = button<znPushButton>(10, 10, 40, 20, "p");
    cb = button<znCheckBox>(10, 40, 60, 20, "cb");
    widget(100, 80, 40, 30, main);
    listenButton(p, "p");
    listenButton(cb, "cb");
    rec.clear();
    EXPECT_EQ(run([&] { s.input(*this); }), s.want) << s.name;
    EXPECT_EQ(ZN_CALL(p, isPressed), s.pressed) << s.name;
    EXPECT_EQ(ZN_CALL(cb, isPressed), 0) << s.name;
  }
}

// A radio button is set, not toggled, by a click; checking one unchecks
// every checkable sibling button in child order, each reporting before it;
// buttons that are not checkable and plain widgets are left alone.
TEST_F(ButtonTest, AutoExclusiveSiblings) {
  znWidget *group = widget(0, 0, 160, 120, main);
  znRadioButton *r[3];
  for (int i = 0; i < 3; i++) {
    r[i] = button<znRadioButton>(10, 10 + 25 * i, 60, 20, "r", group);
    listenButton(r[i], "r" + std::to_string(i + 1));
  }
  znCheckBox *c = button<znCheckBox>(10, 85, 60, 20, "c", group);
  znPushButton *push = button<znPushButton>(100, 10, 40, 20, "p", group);
  widget(100, 60, 20, 20, group);
  listenButton(c, "c");
  listenButton(push, "p");
  ZN_CALL(c, setChecked, 1);
  ZN_CALL(push, setChecked, 1);  // not checkable: ignored
  auto click = [&](int x, int y) {
    return run([&] {
      press(x, y);
      release(x, y);
    });
  };
  const std::vector<std::string> clickR2 = {
      "r2.focusIn 13 r2", "r2.mousePressed 5 r2 10,5", "r2.focusOut 14 r2", "r2.focusIn 13 r2",
      "r2.click",         "r1.toggled 0",              "r3.toggled 0",      "c.toggled 0",
      "r2.toggled 1",     "r2.mouseReleased 6 r2 10,5"};
  EXPECT_EQ(click(20, 40), clickR2);
  // Still checked; the focus holder gets focus out and in first.
  std::vector<std::string> again = clickR2;
  again.insert(again.begin(), "r2.focusOut 14 r2");
  EXPECT_EQ(click(20, 40), again);
  const int want[] = {0, 1, 0};
  for (int i = 0; i < 3; i++) EXPECT_EQ(ZN_CALL(r[i], isChecked), want[i]) << i;
  EXPECT_EQ(ZN_CALL(c, isChecked), 0);
  EXPECT_EQ(push->checked, 0);
  // Without a parent there is nobody to uncheck.
  znRadioButton *alone = znRadioButton_ctor(nullptr, 1);
  listenButton(alone, "alone");
  rec.clear();
  ZN_CALL(alone, setChecked, 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"alone.toggled 1"}));
  zn::unRef(alone);
}

// setChecked reports every call on a checkable button, the state unchanged
// or not; a button that is not checkable ignores it and reads unchecked.
TEST_F(ButtonTest, SetCheckedAlwaysReports) {
  znCheckBox *c = button<znCheckBox>(0, 0, 20, 20);
  znPushButton *push = button<znPushButton>(30, 0, 20, 20);
  listenButton(c, "c");
  listenButton(push, "p");
  ZN_CALL(c, setChecked, 1);
  ZN_CALL(c, setChecked, 1);
  ZN_CALL(push, setChecked, 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"c.toggled 1", "c.toggled 1"}));
  push->checked = 1;  // stored while checkable, then no longer checkable
  EXPECT_EQ(ZN_CALL(push, isChecked), 0);
  ZN_CALL(c, setCheckable, 0);
  EXPECT_EQ(ZN_CALL(c, isChecked), 0);
}

// The key with code 1 presses; its release clicks a pressed button and then
// toggles a checkable one, auto-exclusive buttons included. Other keys do
// nothing.
TEST_F(ButtonTest, KeyPath) {
  znRadioButton *r1 = button<znRadioButton>(10, 10, 60, 20, "r1");
  znRadioButton *r2 = button<znRadioButton>(10, 40, 60, 20, "r2");
  listenButton(r1, "r1");
  listenButton(r2, "r2");
  ZN_CALL(r1, setChecked, 1);
  ZN_CALL(r1, requestFocus);
  rec.clear();
  std::vector<std::string> got = run([&] {
    key(ZN_EVENT_KEY_PRESS, 2);
    key(ZN_EVENT_KEY_RELEASE, 2);
  });
  EXPECT_TRUE(got.empty());
  got = run([&] { key(ZN_EVENT_KEY_PRESS, 1); });
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(ZN_CALL(r1, isPressed), 1);
  EXPECT_EQ(run([&] { key(ZN_EVENT_KEY_RELEASE, 1); }),
            (std::vector<std::string>{"r1.click", "r1.toggled 0"}));
  EXPECT_EQ(ZN_CALL(r1, isPressed), 0);
  // Released without a press: no click, toggled all the same.
  EXPECT_EQ(run([&] { key(ZN_EVENT_KEY_RELEASE, 1); }),
            (std::vector<std::string>{"r2.toggled 0", "r1.toggled 1"}));
  EXPECT_EQ(ZN_CALL(r1, isChecked), 1);
}

// The pressed button is held without a reference: a button built later in
// the memory of a destroyed pressed button does not show pressed when the
// pointer enters it.
TEST(BaseButton, DestroyedPressedButtonIsForgotten) {
  alignas(znPushButton) unsigned char memory[sizeof(znPushButton)];
  auto deliver = [](znWidget *w, int32_t type) {
    znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
    ZN_CALL(e, mouseEvent, w, type, 0, ZN_BUTTON_LEFT, 5, 5);
    ZN_CALL(w, dispatchEvent, e);
    zn::unRef(e);
  };
  znPushButton *a = znPushButton_ctor(memory, 1);
  ZN_CALL(a, setSize, znSize{20, 20});
  deliver(a, ZN_EVENT_MOUSE_PRESSED);
  EXPECT_EQ(ZN_CALL(a, isPressed), 1);
  zn::destroy(a);
  znPushButton *b = znPushButton_ctor(memory, 1);
  ZN_CALL(b, setSize, znSize{20, 20});
  deliver(b, ZN_EVENT_MOUSE_ENTERED);
  EXPECT_EQ(ZN_CALL(b, isPressed), 0);
  zn::destroy(b);
}

// setText copies the characters; setImage references the new image first;
// both mark the button and its ancestors for a new layout; the button
// releases its image when it goes.
TEST_F(ButtonTest, TextAndImage) {
  znWidget *parent = widget(0, 0, 100, 100, main);
  znPushButton *b = button<znPushButton>(0, 0, 40, 20, "", parent);
  ZN_CALL(main, validate);
  Text t("Go");
  ZN_CALL(b, setText, t);
  EXPECT_EQ(ZN_CALL(b, needRefit), 1);
  EXPECT_EQ(ZN_CALL(parent, needRefit), 1);
  ZN_CALL(static_cast<znString *>(t), set, "changed");
  EXPECT_STREQ(ZN_CALL(ZN_CALL(b, getText), get), "Go");
  EXPECT_NE(ZN_CALL(b, getText), static_cast<znString *>(t));
  ZN_CALL(main, validate);
  // A count dies at 1: the test keeps its images with a reference of its own.
  znImage *im = zn::ref(solidImage(4, 4, kRed));
  ZN_CALL(b, setImage, im);
  EXPECT_EQ(ZN_CALL(b, needRefit), 1);
  EXPECT_EQ(ZN_CALL(b, getImage), im);
  EXPECT_EQ(im->refcnt, 3);
  ZN_CALL(b, setImage, im);  // the held image stays alive
  EXPECT_EQ(im->refcnt, 3);
  znImage *other = zn::ref(solidImage(4, 4, kBlue));
  ZN_CALL(b, setImage, other);
  EXPECT_EQ(im->refcnt, 2);
  EXPECT_EQ(other->refcnt, 3);
  ZN_CALL(b, setImage, (znImage *)nullptr);
  EXPECT_EQ(other->refcnt, 2);
  ZN_CALL(b, setImage, other);
  ZN_CALL(main, deleteChild, parent);  // the button goes with it
  EXPECT_EQ(other->refcnt, 2);
  zn::unRef(im);
  zn::unRef(other);
}

// Preferred sizes with the fixture font (texts 8 n - 1 wide, 10 high), a
// 20-pixel version of it and no font; the minimum preferred size is the
// preferred one.
TEST_F(ButtonTest, PreferredSizes) {
  // Handed to the application, which releases them.
  std::string dir = freshDir("buttonfonts");
  znImageFont *small = FixtureFont::load(FixtureFont::write(dir, "small"));
  znImageFont *tall = fontOfHeight(dir, "tall", 20);
  // Handed to the buttons, which release them.
  znImage *icon = solidImage(16, 16, kRed);
  znImage *big = solidImage(30, 12, kRed);
  struct Case {
    const char *name;
    znBaseButton *b;
    znImage *image;
    znSize none, withSmall, withTall;
  } cases[] = {
      {"check box abc", button<znCheckBox>(0, 0, 1, 1, "abc"), nullptr, {20, 16}, {43, 16}, {43, 20}},
      {"check box", button<znCheckBox>(0, 0, 1, 1, ""), nullptr, {20, 16}, {20, 16}, {20, 20}},
      {"push abc", button<znPushButton>(0, 0, 1, 1, "abc"), nullptr, {0, 0}, {31, 18}, {31, 28}},
      {"push abc, 16 x 16 image", button<znPushButton>(0, 0, 1, 1, "abc"), icon, {0, 0}, {47, 24},
       {47, 28}},
      {"push, 30 x 12 image", button<znPushButton>(0, 0, 1, 1, ""), big, {0, 0}, {38, 20}, {38, 28}},
      {"radio", button<znRadioButton>(0, 0, 1, 1, ""), nullptr, {20, 16}, {20, 16}, {20, 20}},
      {"radio abc", button<znRadioButton>(0, 0, 1, 1, "abc"), nullptr, {20, 16}, {43, 16}, {43, 20}},
      {"tool", button<znToolButton>(0, 0, 1, 1, "abc"), big, {21, 21}, {21, 21}, {21, 21}},
  };
  for (int step = 0; step < 3; step++) {
    app(&znGuiApplication_CT::setFont,
        step == 0 ? (znFont *)nullptr : static_cast<znFont *>(step == 1 ? small : tall));
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + " font " + std::to_string(step));
      if (c.image) ZN_CALL(c.b, setImage, c.image);
      const znSize want = step == 0 ? c.none : step == 1 ? c.withSmall : c.withTall;
      EXPECT_EQ(str(ZN_CALL(c.b, getPreferredSize)), str(want));
      EXPECT_EQ(str(ZN_CALL(c.b, getPreferredMinimumSize)), str(want));
    }
  }
  // The application released the fonts it was handed.
}

namespace {

// Button painting, read back.
class ButtonPaint : public ButtonTest {
 protected:
  // The application font, released when the application look is put back.
  void useFont() {
    znImageFont *font = FixtureFont::load(FixtureFont::write(freshDir("paintfonts"), "fixture"));
    app(&znGuiApplication_CT::setFont, static_cast<znFont *>(font));
  }
};

}  // namespace

// A 40 x 21 push button at (10, 10): the decorator's two bands and bevel,
// brighter when hovered and pressed; the fixture text centred two pixels
// right of the middle in FaceText, one pixel right and down while pressed.
TEST_F(ButtonPaint, PushButtonPanelAndText) {
  useFont();
  button<znPushButton>(10, 10, 40, 21, "A");
  struct Step {
    const char *name;
    std::function<void(ButtonPaint &)> input;
    int top, bottom, down;
  } steps[] = {
      {"idle", [](ButtonPaint &) {}, 50, 10, 0},
      {"hovered", [](ButtonPaint &t) { t.move(30, 20); }, 80, 40, 0},
      {"hovered and pressed", [](ButtonPaint &t) { t.press(30, 20); }, 120, 80, 1},
      {"pressed, pointer away", [](ButtonPaint &t) { t.move(100, 100); }, 50, 10, 0},
      {"back while pressed", [](ButtonPaint &t) { t.move(30, 20); }, 120, 80, 1},
      {"released", [](ButtonPaint &t) { t.release(30, 20); }, 80, 40, 0},
  };
  // Text "A": 7 wide; x = 20 + 2 - 3, y = 10 - 5.
  for (const Step &s : steps) {
    SCOPED_TRACE(s.name);
    s.input(*this);
    frame();
    const int d = s.down;
    EXPECT_EQ(at(11, 11), lighter(znPaletteColor_Face, s.top));
    EXPECT_EQ(at(48, 19), lighter(znPaletteColor_Face, s.top));
    EXPECT_EQ(at(11, 20), lighter(znPaletteColor_Face, s.bottom));
    EXPECT_EQ(at(48, 29), lighter(znPaletteColor_Face, s.bottom));
    EXPECT_EQ(at(20, 10), d ? darker(znPaletteColor_Face, 20) : lighter(znPaletteColor_Face, 80));
    EXPECT_EQ(at(49, 20), d ? lighter(znPaletteColor_Face, 80) : darker(znPaletteColor_Face, 20));
    EXPECT_EQ(only(role(znPaletteColor_FaceText), 10, 10, 40, 21),
              box(10 + 19 + d, 10 + 5 + d, FixtureFont::kGlyphW, FixtureFont::kGlyphH));
  }
}

// With an image: the image at the left edge, centred vertically, and the
// text left-aligned two pixels after it; both move while down (checked).
TEST_F(ButtonPaint, PushButtonImageAndText) {
  useFont();
  znPushButton *b = button<znPushButton>(10, 10, 60, 30, "AB");
  znImage *im = solidImage(8, 6, kRed);
  ZN_CALL(b, setImage, im);  // the button's to release
  for (int checked : {0, 1}) {
    SCOPED_TRACE(checked);
    ZN_CALL(b, setCheckable, checked);
    ZN_CALL(b, setChecked, checked);
    frame();
    const int d = checked;
    EXPECT_EQ(only(kRed, 10, 10, 60, 30), box(10 + d, 10 + 15 - 3 + d, 8, 6));
    const int tx = 10 + d + 8 + 2, ty = 10 + 15 - 5 + d;
    EXPECT_EQ(only(role(znPaletteColor_FaceText), 10, 10, 60, 30),
              unite(box(tx, ty, 6, 8), box(tx + FixtureFont::kAdvance, ty, 6, 8)));
  }
}

// Without any font the push button draws its panel and no text.
TEST_F(ButtonPaint, PushButtonWithoutFont) {
  button<znPushButton>(10, 10, 40, 21, "AB");
  frame();
  EXPECT_EQ(at(11, 11), lighter(znPaletteColor_Face, 50));
  EXPECT_TRUE(only(role(znPaletteColor_FaceText), 10, 10, 40, 21).empty());
}

// A check box 20 high at (10, 40): the 16 x 16 box at y 2 (fill inside a
// darker-50 outline of 15 x 15), the fill by hover and check, the mark
// while checked, the text at x 20 in WidgetText; no text without a font.
TEST_F(ButtonPaint, CheckBox) {
  znCheckBox *c = button<znCheckBox>(10, 40, 60, 20, "A");
  const int bx = 10, by = 42;
  struct Step {
    const char *name;
    std::function<void(ButtonPaint &)> input;
    uint32_t fill;
    int amount, checked;
  } steps[] = {
      {"idle", [](ButtonPaint &) {}, znPaletteColor_Face, 0, 0},
      {"hovered", [](ButtonPaint &t) { t.move(15, 50); }, znPaletteColor_Face, 40, 0},
      {"clicked: checked and hovered",
       [](ButtonPaint &t) {
         t.press(15, 50);
         t.release(15, 50);
       },
       znPaletteColor_Selection, 80, 1},
      {"checked", [](ButtonPaint &t) { t.move(120, 100); }, znPaletteColor_Selection, 0, 1},
  };
  for (int withFont : {0, 1}) {
    if (withFont) useFont();
    for (const Step &s : steps) {
      SCOPED_TRACE(std::string(s.name) + (withFont ? " with font" : " without font"));
      s.input(*this);
      frame();
      EXPECT_EQ(ZN_CALL(c, isChecked), s.checked);
      const Pixel fill = lighter(s.fill, s.amount), edge = darker(znPaletteColor_Face, 50);
      EXPECT_EQ(at(bx + 1, by + 1), fill);
      EXPECT_EQ(at(bx + 13, by + 13), fill);
      EXPECT_EQ(at(bx + 7, by + 7), s.checked ? kMark : fill);
      for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}, {7, 0}, {0, 7}})
        EXPECT_EQ(at(bx + x, by + y), edge) << x << "," << y;
      EXPECT_EQ(at(bx + 15, by + 7), kBlack);
      EXPECT_EQ(at(bx + 7, by + 15), kBlack);
      EXPECT_EQ(at(bx + 7, by - 1), kBlack);
      // Text "A" at (20, 10 - 5).
      EXPECT_EQ(only(role(znPaletteColor_WidgetText), 10, 40, 60, 20),
                withFont ? box(30, 45, FixtureFont::kGlyphW, FixtureFont::kGlyphH) : PixelSet{});
    }
    ZN_CALL(c, setChecked, 0);
    move(120, 100);
  }
}

// A radio button 20 high at (10, 70): the box filled lighter 10, 40 when
// hovered, 80 hovered and pressed; the Selection square while checked; the
// Selection outline while hovered.
TEST_F(ButtonPaint, RadioButton) {
  useFont();
  button<znRadioButton>(10, 70, 60, 20, "A");
  const int bx = 10, by = 72;
  struct Step {
    const char *name;
    std::function<void(ButtonPaint &)> input;
    int amount, checked, hovered;
  } steps[] = {
      {"idle", [](ButtonPaint &) {}, 10, 0, 0},
      {"hovered", [](ButtonPaint &t) { t.move(15, 80); }, 40, 0, 1},
      {"pressed", [](ButtonPaint &t) { t.press(15, 80); }, 80, 0, 1},
      {"released: checked", [](ButtonPaint &t) { t.release(15, 80); }, 40, 1, 1},
      {"left", [](ButtonPaint &t) { t.move(120, 30); }, 10, 1, 0},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.name);
    s.input(*this);
    frame();
    const Pixel fill = lighter(znPaletteColor_Face, s.amount);
    const Pixel edge = s.hovered ? role(znPaletteColor_Selection) : fill;
    EXPECT_EQ(at(bx + 2, by + 2), fill);
    EXPECT_EQ(at(bx + 6, by + 6), s.checked ? role(znPaletteColor_Selection) : fill);
    EXPECT_EQ(at(bx + 11, by + 11), s.checked ? role(znPaletteColor_Selection) : fill);
    EXPECT_EQ(at(bx + 12, by + 12), fill);
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
      EXPECT_EQ(at(bx + x, by + y), edge) << x << "," << y;
    EXPECT_EQ(at(bx + 16, by + 8), kBlack);
    EXPECT_EQ(only(role(znPaletteColor_WidgetText), 10, 70, 60, 20),
              box(30, 75, FixtureFont::kGlyphW, FixtureFont::kGlyphH));
  }
}

// A 21 x 21 tool button at (100, 10): its image centred, one pixel right and
// down while pressed; hovered, a Selection fill inside a lighter-50 outline.
TEST_F(ButtonPaint, ToolButton) {
  znToolButton *b = button<znToolButton>(100, 10, 21, 21);
  znImage *im = solidImage(8, 8, kBlue);
  ZN_CALL(b, setImage, im);  // the button's to release
  frame();
  EXPECT_EQ(lit(), box(106, 16, 8, 8));
  move(105, 12);
  frame();
  EXPECT_EQ(at(101, 11), role(znPaletteColor_Selection));
  EXPECT_EQ(at(100, 10), lighter(znPaletteColor_Selection, 50));
  EXPECT_EQ(at(120, 30), lighter(znPaletteColor_Selection, 50));
  EXPECT_EQ(only(kBlue, 100, 10, 21, 21), box(106, 16, 8, 8));
  press(105, 12);
  frame();
  EXPECT_EQ(only(kBlue, 100, 10, 21, 21), box(107, 17, 8, 8));
}

// paintBorder, called by a caller (the paint walk never does), in the
// widget's own palette's Face; the decorator keeps the application's.
TEST_F(ButtonPaint, BordersUseTheWidgetPalette) {
  znPalette *own = znPalette_ctor(nullptr, 1);
  const znIntColor grey{100, 100, 100, 255};
  ZN_CALL(own, setColor, znPaletteColor_Face, &grey);
  const Pixel light = pix(znIntColor_lighter(&grey, 80)), dark = pix(znIntColor_darker(&grey, 20));
  znPushButton *push = button<znPushButton>(10, 10, 40, 20);
  znCheckBox *check = button<znCheckBox>(10, 40, 40, 20);
  znRadioButton *radio = button<znRadioButton>(10, 70, 40, 20);
  for (znWidget *w : {(znWidget *)push, (znWidget *)check, (znWidget *)radio})
    ZN_CALL(w, setPalette, own);
  zn::unRef(own);
  frame();
  EXPECT_EQ(at(20, 10), lighter(znPaletteColor_Face, 80));
  EXPECT_EQ(at(49, 20), darker(znPaletteColor_Face, 20));
  paintBordersOf({push, check, radio});
  frame();
  // Push button raised: top and left light, right and bottom dark.
  EXPECT_EQ(at(20, 10), light);
  EXPECT_EQ(at(10, 15), light);
  EXPECT_EQ(at(49, 15), dark);
  EXPECT_EQ(at(20, 29), dark);
  // Check box and radio button sunken around the box at y 2.
  for (int y0 : {42, 72}) {
    EXPECT_EQ(at(15, y0), dark) << y0;
    EXPECT_EQ(at(10, y0 + 7), dark) << y0;
    EXPECT_EQ(at(25, y0 + 7), light) << y0;
    EXPECT_EQ(at(15, y0 + 15), light) << y0;
  }
  // Pressed: the push button's bevel swaps.
  press(20, 15);
  frame();
  EXPECT_EQ(at(20, 10), dark);
  EXPECT_EQ(at(49, 15), light);
}
