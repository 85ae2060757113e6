// The line edit: values at creation, sizes, getCursorPosAt over the fixture
// font's glyph boxes, cursor limits and keys, the focus and selection
// sequences of presses and drags through the GUI manager, caret and
// highlight pixels, and runs without any font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltest.h"
#include "texttest.h"

using namespace zntest;

namespace {

znLineEdit *lineEdit(const char *text, int x, int y, int w, int h, znWidget *parent = nullptr) {
  znLineEdit *e = widget<znLineEdit>(x, y, w, h, parent);
  ZN_CALL(e, setText, Text(text));
  return e;
}

// "cursor selstart selend".
std::string state(znLineEdit *e) {
  return std::to_string(e->cursorpos) + " " + std::to_string(e->selstart) + " " +
         std::to_string(e->selend);
}

}  // namespace

TEST(LineEdit, ValuesAtCreationAndText) {
  znLineEdit *e = znLineEdit_ctor(nullptr, 1);
  EXPECT_EQ(str(ZN_CALL(e, getMinimumSize)), "(80, 20)");
  EXPECT_EQ(ZN_CALL(e, isFocusable), 1);
  EXPECT_EQ(ZN_CALL(ZN_CALL(e, getText), length), 0u);
  EXPECT_EQ(state(e), "0 0 0");
  // setText copies; getText is the live string.
  Text given("abc");
  ZN_CALL(e, setText, given);
  EXPECT_NE(ZN_CALL(e, getText), static_cast<znString *>(given));
  ZN_CALL(static_cast<znString *>(given), set, "xyz");
  EXPECT_STREQ(ZN_CALL(ZN_CALL(e, getText), get), "abc");
  ZN_CALL(e, setText, ZN_CALL(e, getText));
  EXPECT_STREQ(ZN_CALL(ZN_CALL(e, getText), get), "abc");
  EXPECT_EQ(ZN_CALL(e, needRefit), 1);
  zn::unRef(e);
}

TEST(LineEdit, SizesFromTheFont) {
  AppLook look;
  znLineEdit *e = lineEdit("abc", 0, 0, 100, 20);
  // No font: the text measures 0 by 0.
  EXPECT_EQ(str(ZN_CALL(e, getPreferredSize)), "(4, 4)");
  {
    AppFont font;
    EXPECT_EQ(str(ZN_CALL(e, getPreferredSize)), "(27, 14)");
    EXPECT_EQ(str(ZN_CALL(e, getPreferredMinimumSize)), "(27, 14)");
  }
  zn::unRef(e);
}

// Each glyph box is getGlyphWidth (7, the spacing included) plus the
// spacing again: 8 wide. The text "abc" measures 23, and the test right of
// the text comes first.
TEST(LineEdit, CursorPosAtTable) {
  AppLook look;
  AppFont font;
  znLineEdit *e = lineEdit("abc", 0, 0, 100, 20);
  struct Case {
    int x, y, pos;
  } cases[] = {{0, 0, 0},   {7, 10, 0},  {8, 10, 1},   {15, 19, 1}, {16, 0, 2},
               {22, 5, 2},  {23, 5, 3},  {99, 19, 3},  {100, 5, 0}, {-1, 5, 0},
               {10, -1, 0}, {10, 20, 0}, {30, 20, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(ZN_CALL(e, getCursorPosAt, c.x, c.y), c.pos) << c.x << "," << c.y;
  // An empty text.
  ZN_CALL(e, setText, Text(""));
  EXPECT_EQ(ZN_CALL(e, getCursorPosAt, 50, 5), 0);
  zn::unRef(e);
}

// Without a font every glyph box and the text measure 0: the whole field is
// right of the text.
TEST(LineEdit, CursorPosAtWithoutFont) {
  AppLook look;
  znLineEdit *e = lineEdit("abc", 0, 0, 100, 20);
  EXPECT_EQ(ZN_CALL(e, getCursorPosAt, 0, 0), 3);
  EXPECT_EQ(ZN_CALL(e, getCursorPosAt, 99, 19), 3);
  EXPECT_EQ(ZN_CALL(e, getCursorPosAt, 10, 25), 0);
  zn::unRef(e);
}

TEST(LineEdit, SetCursorPosLimits) {
  znLineEdit *e = lineEdit("abc", 0, 0, 100, 20);
  for (auto [given, stored] : {std::pair{-3, 0}, {0, 0}, {2, 2}, {3, 3}, {99, 3}}) {
    ZN_CALL(e, setCursorPos, given);
    EXPECT_EQ(ZN_CALL(e, getCursorPos), stored) << given;
  }
  zn::unRef(e);
}

// main (160 x 120) holds the field (10, 10, 100, 24) with "abcdef" (47 wide,
// boxes of 8) and a focusable plain widget (10, 60, 40, 20).
class LineEditInput : public ControlPaintTest {
 protected:
  AppFont font;
  znLineEdit *e = nullptr;
  znWidget *other = nullptr;
  SignalRecorder rec;

  void SetUp() override {
    ControlPaintTest::SetUp();
    e = lineEdit("abcdef", 10, 10, 100, 24, main);
    other = widget(10, 60, 40, 20, main);
    ZN_CALL(other, setFocusable, 1);
    rec.name(e, "le");
    rec.name(other, "other");
    for (const char *sig : {"mousePressed", "mouseReleased", "mouseMoved", "focusIn", "focusOut"})
      rec.listen(e, sig, 1, eventNote);
    rec.name(main, "main");
    rec.listen(main, "keyPress", 1, eventNote);
    rec.listen(main, "keyRelease", 1, eventNote);
  }
  // A press and its frame at the field's own (x, y).
  void pressAt(int x, int y) {
    press(10 + x, 10 + y);
    frame();
  }
  void releaseAt(int x, int y) {
    release(10 + x, 10 + y);
    frame();
  }
};

// The first press gives the focus, which selects the whole text, and leaves
// the cursor; a press on the focused field puts cursor and selection start
// at the pressed character through the two focus-out/focus-in pairs; a left
// drag moves cursor and selection end.
TEST_F(LineEditInput, PressFocusAndDragSequence) {
  pressAt(20, 5);
  EXPECT_EQ(state(e), "0 0 6");
  EXPECT_EQ(ZN_CALL(e, haveInputFocus), 1);
  releaseAt(20, 5);
  rec.clear();

  pressAt(20, 5);
  EXPECT_EQ(state(e), "2 2 6");
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                             "le.focusOut 14 le", "le.focusIn 13 le", "le.mousePressed 5 le 20,5",
                             "le.focusOut 14 le", "le.focusIn 13 le"}));
  move(10 + 35, 15);
  frame();
  EXPECT_EQ(state(e), "4 2 4");
  releaseAt(35, 5);
  // Motion without the left button moves nothing.
  move(10 + 5, 15);
  frame();
  EXPECT_EQ(state(e), "4 2 4");

  // After the release gaining the focus selects everything again.
  pressAt(44, 5);
  EXPECT_EQ(state(e), "5 5 4");
  releaseAt(44, 5);
  ZN_CALL(e, requestFocus);
  EXPECT_EQ(state(e), "5 0 6");
  // Losing the focus changes nothing.
  ZN_CALL(other, requestFocus);
  EXPECT_EQ(ZN_CALL(e, haveInputFocus), 0);
  EXPECT_EQ(state(e), "5 0 6");
}

// A press on the field's end region while focused places the cursor at the
// end; leaving the field during a press drops the press, so a focus gained
// later selects the whole text.
TEST_F(LineEditInput, PressEndsAtReleaseOrLeave) {
  ZN_CALL(e, requestFocus);
  move(10 + 80, 15);
  frame();
  pressAt(80, 5);
  EXPECT_EQ(state(e), "6 6 6");
  move(100, 100);  // off the field, released elsewhere
  frame();
  release(100, 100);
  frame();
  ZN_CALL(other, requestFocus);
  ZN_CALL(e, requestFocus);
  EXPECT_EQ(state(e), "6 0 6");
}

// Keys 43 and 44 move one character within the text; every key press is
// consumed, key releases climb to the parent.
TEST_F(LineEditInput, KeysMoveTheCursor) {
  ZN_CALL(e, requestFocus);
  ZN_CALL(e, setCursorPos, 1);
  struct Step {
    int key, pos;
  } steps[] = {{43, 0}, {43, 0}, {44, 1}, {44, 2}, {7, 2}, {44, 3}, {44, 4}, {44, 5}, {44, 6}, {44, 6}};
  rec.clear();
  for (const Step &s : steps) {
    key(ZN_EVENT_KEY_PRESS, s.key);
    frame();
    EXPECT_EQ(ZN_CALL(e, getCursorPos), s.pos) << s.key;
  }
  key(ZN_EVENT_KEY_RELEASE, 44);
  frame();
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"main.keyRelease 10 main"}));
}

// The field (10, 10, 100, 24): Base over the content rect; the text inset
// by 2 at (12, 12), its line at ty = 20/2 - 10/2 = 5, so glyph i covers
// (12 + 8i .. +5, 17 .. 24), the highlight (12, 17, 47, 10), the caret the
// column 12 + width of the first cursor characters, rows 17 to 27.
class LineEditPaint : public LineEditInput {
 protected:
  Pixel base() { return role(znPaletteColor_Base); }
  Pixel text() { return role(znPaletteColor_BaseText); }
  Pixel sel() { return role(znPaletteColor_Selection); }
};

TEST_F(LineEditPaint, CaretAndHighlight) {
  ZN_CALL(e, requestFocus);  // selects everything
  ZN_CALL(e, setCursorPos, 2);
  frame();
  EXPECT_EQ(at(10, 10), base());
  EXPECT_EQ(at(14, 20), text());  // glyph 0
  EXPECT_EQ(at(19, 20), sel());   // between glyphs 0 and 1
  EXPECT_EQ(at(27, 17), text());  // caret at 15
  EXPECT_EQ(at(27, 27), text());
  EXPECT_EQ(at(27, 28), base());
  EXPECT_EQ(at(26, 20), sel());
  EXPECT_EQ(at(58, 20), sel());   // the text's last column
  EXPECT_EQ(at(59, 20), base());
  EXPECT_EQ(at(19, 16), base());  // above the line
  // Without the focus the caret goes and the highlight stays.
  ZN_CALL(other, requestFocus);
  frame();
  EXPECT_EQ(at(27, 20), sel());
  EXPECT_EQ(at(19, 20), sel());
  // Equal ends: no highlight.
  e->selend = e->selstart;
  frame();
  EXPECT_EQ(at(19, 20), base());
  EXPECT_EQ(at(14, 20), text());
}

// The caret at 0 of an empty text; a cursor left beyond a shortened text
// stands at the text's end.
TEST_F(LineEditPaint, CaretAtTheEnds) {
  ZN_CALL(e, setText, Text(""));
  ZN_CALL(e, requestFocus);
  frame();
  EXPECT_EQ(at(12, 20), text());
  EXPECT_EQ(at(13, 20), base());
  ZN_CALL(e, setText, Text("abcdef"));
  ZN_CALL(e, setCursorPos, 6);
  ZN_CALL(e, setText, Text("a"));
  e->selstart = e->selend = 0;
  frame();
  EXPECT_EQ(ZN_CALL(e, getCursorPos), 6);
  EXPECT_EQ(at(19, 20), text());  // 12 + 7
  EXPECT_EQ(at(18, 20), base());
}

// The border paints the given lines; the paint walk never calls it.
TEST_F(LineEditPaint, BorderLines) {
  frame();
  EXPECT_EQ(at(10, 10), base());
  paintBordersOf({e});
  frame();
  const Pixel dark = darker(znPaletteColor_Face, 20), light = lighter(znPaletteColor_Face, 80);
  EXPECT_EQ(at(10, 10), dark);
  EXPECT_EQ(at(60, 10), dark);
  EXPECT_EQ(at(10, 30), dark);
  EXPECT_EQ(at(109, 20), light);
  EXPECT_EQ(at(60, 33), light);
  EXPECT_EQ(at(100, 20), base());
}

// Without any font: no text and no highlight width, the caret at 0, and no
// log line from the painter.
TEST_F(LineEditPaint, NoFont) {
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  ZN_CALL(e, requestFocus);
  testing::internal::CaptureStdout();
  frame();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("No current font"), std::string::npos) << out;
  // ty = 20/2 and a font height of 0: the caret is the one pixel (0, 10).
  EXPECT_EQ(at(12, 22), text());
  EXPECT_EQ(at(12, 21), base());
  EXPECT_EQ(at(14, 20), base());
  EXPECT_EQ(str(ZN_CALL(e, getPreferredSize)), "(4, 4)");
}
