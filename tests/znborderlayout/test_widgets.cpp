// The coloured widget, the switcher and the pulse handler.
#include <cmath>

#include "demotest.h"
#include "zncore/znproperty.h"
#include "zncoloredwidget.h"
#include "znsimplepulsehandler.h"
#include "znswitcherwidget.h"

using namespace zntest;

namespace {

// Stores the word as the "layoutPosition" property, which the coloured widget also draws as its
// text.
void setWord(znWidget *w, const char *word) {
  znSetProperty(w, "layoutPosition", znString, static_cast<znString *>(Text(word)));
}

TEST(ColoredWidget, CreateAndSizes) {
  auto *c = znColoredWidget_ctor(nullptr, 1);
  znWidget *w = c;
  EXPECT_EQ(c->color.r, 255);
  EXPECT_EQ(c->color.g, 255);
  EXPECT_EQ(c->color.b, 0);
  EXPECT_EQ(c->color.a, 255);
  EXPECT_EQ(str(ZN_CALL(w, getMinimumSize)), "(120, 40)");
  EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), "(120, 40)");
  ZN_CALL(w, setMinimumSize, znSize{30, 70});
  // The preferred size follows the minimum size, so changing only the minimum changes both.
  EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), "(30, 70)");
  ZN_CALL(c, setColor, 300, -1, 7, 0);  // stored unchanged
  EXPECT_EQ(c->color.r, 300);
  EXPECT_EQ(c->color.g, -1);
  EXPECT_EQ(c->color.a, 0);
  zn::unRef(c);
}

// Puts one blue widget of 120 by 41 at (10, 10), so its fill and its black text can be measured
// separately by colour.
class ColoredPaint : public FrameDriverTest {
 protected:
  ColoredPaint() : FrameDriverTest(200, 100) {}
  znColoredWidget *coloured(const char *word) {
    auto *c = widget<znColoredWidget>(10, 10, 120, 41, main);
    ZN_CALL(c, setColor, 0, 0, 255, 255);
    // A null word leaves the property unset, which is different from setting an empty one.
    if (word) setWord(c, word);
    return c;
  }
};

TEST_F(ColoredPaint, FillOnlyWithoutWord) {
  // A font is installed here, so the missing text can only come from the missing word.
  useFixtureFont(freshDir("font"));
  coloured(nullptr);
  frame();
  EXPECT_EQ(box(10, 10, 120, 41), lit());
  EXPECT_EQ(boundsOf(*this, kBlue, {0, 0, 200, 100}).w, 120);
  EXPECT_EQ(boundsOf(*this, kBlack, {10, 10, 120, 41}).w, 0);
}

// The text is centred on half the content width; its top is half the
// content height less half the font height, each halved on its own
// (41 / 2 - 15 / 2 = 13).
TEST_F(ColoredPaint, WordCentredByTruncatingHalves) {
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(fontOfHeight(freshDir("font"), 15)));
  coloured("One");
  frame();
  const znRect text = boundsOf(*this, kBlack, {10, 10, 120, 41});
  const int w = FixtureFont::width(3);
  // With the widget at (10, 10), the text is centred on x = 10 + 60 and its top is at y = 10 + 13
  // = 23. The bounds cover only painted pixels, one column less than the text width.
  EXPECT_EQ(str(text), str(znRect{10 + 60 - w / 2, 10 + 13, w - 1, FixtureFont::kGlyphH}));
}

TEST_F(ColoredPaint, NoFontDrawsNoText) {
  // No font is set in this test. The word is there but cannot be drawn, and the fill must still
  // appear.
  coloured("One");
  frame();
  EXPECT_EQ(boundsOf(*this, kBlack, {10, 10, 120, 41}).w, 0);
  EXPECT_EQ(boundsOf(*this, kBlue, {0, 0, 200, 100}).w, 120);
}

// The fixture ties a switcher to the main window, then adds children to the main widget and
// watches which buttons the switcher makes.
class Switcher : public MainWindowTest {
 protected:
  Switcher() : MainWindowTest(400, 300) {}
  void SetUp() override {
    MainWindowTest::SetUp();
    sw = znSwitcherWidget_ctor(nullptr, 1);
    znRect r{0, 0, 400, 60};
    ZN_CALL(static_cast<znWidget *>(sw), setRect, &r);
    // The switcher is attached before anything is added, so it sees each later addChild, including
    // its own.
    ZN_CALL(sw, initSwitcher, mainwin);
    ZN_CALL(static_cast<znRoot *>(main), addChild, sw);  // ignored: the switcher itself
  }
  znWindow *window(const char *title, int x) {
    auto *w = widget<znWindow>(x, 80, 100, 100);
    // The title is set before addChild, so it is already there when the switcher makes the button.
    ZN_CALL(w, setTitle, Text(title));
    ZN_CALL(static_cast<znRoot *>(main), addChild, w);
    return w;
  }
  // Collects the switcher's push buttons in child order, so b[0] belongs to the window added
  // first. The vector is a snapshot and must be fetched again after adding a window.
  std::vector<znPushButton *> buttons() {
    std::vector<znPushButton *> b;
    zn::forEachChild(sw, [&](znRoot *c) {
      if (auto *p = zn::as<znPushButton>(c)) b.push_back(p);
    });
    return b;
  }
  static std::string title(znPushButton *b) {
    return ZN_CALL(ZN_CALL(static_cast<znBaseButton *>(b), getText), get);
  }
  static int checked(znPushButton *b) { return ZN_CALL(static_cast<znBaseButton *>(b), isChecked); }
  znSwitcherWidget *sw = nullptr;
};

TEST_F(Switcher, OneCheckedButtonPerWindow) {
  EXPECT_EQ(sw->mainwindow, mainwin);
  EXPECT_TRUE(buttons().empty());
  // A plain widget gets no button; only windows do.
  ZN_CALL(static_cast<znRoot *>(main), addChild, widget(0, 0, 10, 10));
  EXPECT_TRUE(buttons().empty());
  znWindow *a = window("First", 10);
  auto b = buttons();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(title(b[0]), "First");
  EXPECT_EQ(checked(b[0]), 1);
  // The button keeps its window as an untyped pointer in the "window" property. The type name
  // passed to getProperty has to match the variable that receives it.
  void *held = nullptr;
  EXPECT_EQ(ZN_CALL(static_cast<znObject *>(b[0]), getProperty, "window", "znVoidPtr", &held), 1);
  EXPECT_EQ(held, a);
  znWindow *c = window("Second", 150);
  b = buttons();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(title(b[1]), "Second");
  // Adding a window checks its button and unchecks the previous one.
  EXPECT_EQ(checked(b[0]), 0);
  EXPECT_EQ(checked(b[1]), 1);
  // Checking a new button brought no window forward.
  EXPECT_EQ(lastChild(main), c);
}

TEST_F(Switcher, ClickBringsItsWindowForward) {
  znWindow *a = window("First", 10);
  znWindow *c = window("Second", 150);
  // The buttons need a rectangle before they can be clicked, and the frame gives them one.
  frame();
  EXPECT_EQ(lastChild(main), c);
  // Hiding the first window makes the click do three things: show it, make it active and put it
  // last among the children, which is in front.
  ZN_CALL(static_cast<znWidget *>(a), setVisible, 0);  // as its close button does
  auto b = buttons();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_GT(b[0]->rect.w, 0);
  clickOn(*this, b[0]);
  EXPECT_EQ(checked(b[0]), 1);
  EXPECT_EQ(checked(b[1]), 0);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(a), isVisible), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(a), isActive), 1);
  EXPECT_EQ(lastChild(main), a);
  // The other window stays shown.
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(c), isVisible), 1);
  // The buttons sit at the bottom of the switcher.
  EXPECT_EQ(b[0]->rect.y + b[0]->rect.h, sw->contentrect.h);
}

TEST_F(Switcher, ButtonsStayWhenTheirWindowGoes) {
  znWindow *a = window("First", 10);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, a);
  // The button outlives its window, so the number of buttons is not the number of windows still
  // present.
  EXPECT_EQ(buttons().size(), 1u);
}

TEST(PulseHandler, TurnsTheModelAboutItsVerticalAxis) {
  znShape *s = znShape_ctor(nullptr, 1);
  znMatrix4 m;
  znM4_identity(&m);
  // The offset from the origin shows that the handler turns the shape in place and does not swing
  // it around the origin.
  znM4_translate(&m, 0, 0.1f, -0.2f);
  ZN_CALL(s, setMatrix, &m);
  // The handler finds its model through this global, so it must be set before the first pulse.
  shape0 = s;
  auto *h = znSimplePulseHandler_ctor(nullptr, 1);
  const int n = 7;
  for (int i = 0; i < n; i++) ZN_CALL(h, pulse);
  const float *a = s->absMatrix.m;
  // Each pulse adds 0.2 radians, so seven give 1.4, with a cosine of about 0.170 and a sine of
  // about 0.985.
  const float angle = 0.2f * n;
  // Column-major: the X axis turns in the XZ plane, Y stays, the position too.
  EXPECT_NEAR(a[0], std::cos(angle), 1e-4);
  EXPECT_NEAR(a[2], -std::sin(angle), 1e-4);
  EXPECT_NEAR(a[5], 1.0f, 1e-6);
  // Elements 12 to 14 hold the position, which must be the same after all the pulses.
  EXPECT_NEAR(a[12], 0.0f, 1e-6);
  EXPECT_NEAR(a[13], 0.1f, 1e-6);
  EXPECT_NEAR(a[14], -0.2f, 1e-6);
  // The global is cleared before the shape is released, so it never points at a freed shape.
  shape0 = nullptr;
  zn::unRef(h);
  zn::unRef(s);
}

// The program exports the generated families of its classes; none of them
// is on a library's registration list.
TEST(Program, ExportsTheFamiliesOfItsClasses) {
  std::set<std::string> syms = exportedSymbols(ZN_DEMO_PROGRAM);
  // Joins each class name with each suffix, such as znColoredWidget_ctor, giving 4 * 6 = 24 names
  // to find.
  for (const char *k : {"znColoredWidget", "znSwitcherWidget", "znSimplePulseHandler", "znPaletteEditor"})
    for (const char *f : {"_ctor", "_newop", "InitTable", "Class_Instance", "ClassName", "_classname_"})
      EXPECT_TRUE(syms.count(std::string(k) + f)) << k << f;
  EXPECT_TRUE(syms.count("read_wavefront_object"));
  EXPECT_TRUE(syms.count("znLayoutTest_initRibbonBarWindow"));
}

}  // namespace
