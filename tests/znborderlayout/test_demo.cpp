// The demonstration built whole on the off-screen context: its windows,
// stacking, switcher, menus, model and the pixels of a frame.
#include <cmath>

#include "demofixture.h"
#include "zngui/znmenu.h"
#include "zngui/znmenubar.h"
#include "znswitcherwidget.h"

using namespace zntest;

namespace {

// Checks the whole demonstration in process, without a display, through the Demo fixture's main
// window, model and frame(). One table gives the titles and rectangles in building order, and the
// window test and the switcher test compare with it index by index. The remaining tests read the
// widget tree, the menus' action lists, the model's matrix and the drawn pixels. The model turns
// with each frame, so tests of its motion copy the matrix values before they call frame().
struct WindowRow {
  const char *title;
  znRect rect;
};

// The last row, index 12, is the window built last: the tests expect it on top and active, with
// its button checked.
const WindowRow kWindows[] = {
    {"znHorizontalBoxLayout", {0, 50, 640, 480}}, {"znVerticalBoxLayout", {30, 80, 200, 300}},
    {"znFlowLayout", {90, 140, 640, 480}},        {"znBorderLayout", {60, 110, 640, 480}},
    {"znScrollBars", {120, 160, 200, 200}},       {"znScrollable", {150, 190, 200, 200}},
    {"znListWidget", {180, 220, 200, 200}},       {"znLineEdit", {230, 270, 100, 100}},
    {"znPaletteEditor", {260, 320, 400, 400}},    {"znTreeWidget", {290, 350, 200, 200}},
    {"znToolBar", {340, 390, 200, 200}},          {"znTabWidget", {380, 430, 200, 200}},
    {"znRibbonBar", {430, 480, 200, 200}}};

// Copied into a std::string so that comparisons go by text, not by pointer.
std::string titleOf(znWindow *w) { return ZN_CALL(ZN_CALL(w, getTitle), get); }

TEST_F(Demo, ThirteenWindowsInOrderAtTheirRects) {
  std::vector<znWindow *> ws = windows();
  // Stops the test on a wrong count, so the loop cannot index past the table's 13 rows.
  ASSERT_EQ(ws.size(), 13u);
  for (size_t i = 0; i < ws.size(); i++) {
    SCOPED_TRACE(kWindows[i].title);
    EXPECT_EQ(titleOf(ws[i]), kWindows[i].title);
    // Compared as text, so a failure prints both rectangles.
    EXPECT_EQ(str(rectOf(ws[i])), str(kWindows[i].rect));
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(ws[i]), isVisible), 1);
  }
}

TEST_F(Demo, MainWindowAndStacking) {
  EXPECT_STREQ(ZN_CALL(static_cast<znObject *>(mainw()), getName), ZN_DEMO_TITLE);
  EXPECT_EQ(str(rectOf(mainw())), "(0, 0, 1024, 768)");
  // The menu bar and the switcher, then the windows; the last built on top
  // and active.
  EXPECT_TRUE(zn::isA(ZN_CALL(static_cast<znRoot *>(mainw()), getChildAt, 0), "znMenuBar"));
  EXPECT_TRUE(zn::isA(ZN_CALL(static_cast<znRoot *>(mainw()), getChildAt, 1), "znSwitcherWidget"));
  znWindow *ribbon = window("znRibbonBar");
  EXPECT_EQ(lastChild(mainw()), ribbon);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(ribbon), isActive), 1);
  // Together with the check above, this asks that the ribbon window be the only active one.
  for (znWindow *w : windows()) {
    if (w != ribbon) {
      EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(w), isActive), 0) << titleOf(w);
    }
  }
}

TEST_F(Demo, SwitcherHoldsAButtonPerWindow) {
  auto sw = children<znSwitcherWidget>(mainw());
  // Must stop on failure, as sw[0] is used next.
  ASSERT_EQ(sw.size(), 1u);
  auto buttons = children<znPushButton>(sw[0]);
  ASSERT_EQ(buttons.size(), 13u);
  for (size_t i = 0; i < buttons.size(); i++) {
    znBaseButton *b = buttons[i];
    EXPECT_STREQ(ZN_CALL(ZN_CALL(b, getText), get), kWindows[i].title);
    EXPECT_EQ(ZN_CALL(b, isChecked), i == 12 ? 1 : 0) << kWindows[i].title;
    // Starts as null, so a lookup that fails cannot leave a stray pointer to compare.
    void *held = nullptr;
    EXPECT_EQ(ZN_CALL(static_cast<znObject *>(b), getProperty, "window", "znVoidPtr", &held), 1);
    // Ties button i to the window object itself, not just to a window with the same title.
    EXPECT_EQ(held, windows()[i]);
  }
}

// The rows of a menu as texts, "-" for a separator.
std::vector<std::string> rows(znMenu *m) {
  std::vector<std::string> out;
  for (znListItem *it = static_cast<znWidget *>(m)->actions->head; it; it = it->next) {
    auto *a = static_cast<znAction *>(it->data);
    // Asked before the text, so a separator gives "-" whatever text it may carry.
    if (ZN_CALL(a, isSeparator)) out.push_back("-");
    else out.push_back(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(a), getText), get));
  }
  return out;
}

TEST_F(Demo, MenuBarItems) {
  auto bars = children<znMenuBar>(mainw());
  ASSERT_EQ(bars.size(), 1u);
  std::vector<std::string> titles;
  std::vector<znMenu *> menus;
  for (znListItem *it = static_cast<znWidget *>(bars[0])->actions->head; it; it = it->next) {
    auto *a = static_cast<znAction *>(it->data);
    titles.push_back(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(a), getText), get));
    // Only titles with a menu add an entry, so indexes into menus are not indexes into titles:
    // five titles give two menus.
    if (znMenu *m = ZN_CALL(a, getMenu)) menus.push_back(m);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "A Cool Menu With Transparency",
                                                "Another Cool Menu", "Edit", "View"}));
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(rows(menus[0]), (std::vector<std::string>{"New", "Open", "Close", "Save", "Save As",
                                                       "Import", "Import As", "Exit"}));
  // The first menu is the see-through one, 200 against 255 for the second.
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(menus[0]), getOpacity), 200);
  EXPECT_EQ(rows(menus[1]), (std::vector<std::string>{"New", "Open", "-", "Close", "Save"}));
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(menus[1]), getOpacity), 255);
  // The icon on "New" of both menus and on "Close" of the second.
  auto icon = [](znMenu *m, int row) {
    znListItem *it = static_cast<znWidget *>(m)->actions->head;
    for (int i = 0; i < row; i++) it = it->next;
    return ZN_CALL(static_cast<znBaseElement *>(static_cast<znAction *>(it->data)), getImage);
  };
  EXPECT_NE(icon(menus[0], 0), nullptr);
  // Equal pointers: both menus share one image object instead of each holding its own.
  EXPECT_EQ(icon(menus[0], 0), icon(menus[1], 0));
  // Rows count separators, so "Close" is row 3 here, after "New", "Open" and "-".
  EXPECT_EQ(icon(menus[1], 3), icon(menus[1], 0));
  EXPECT_EQ(icon(menus[0], 1), nullptr);
}

TEST_F(Demo, ModelRegisteredWithARenderer) {
  ASSERT_NE(shape0, nullptr);
  // The same counts the OBJ reader's test expects from the model file.
  EXPECT_EQ(ZN_CALL(shape0, getNumPoints), 1190);
  EXPECT_EQ(ZN_CALL(shape0, getNumTriangles), 2320);
  znShapeManager *sm = zn::classCall<znSceneManager>(&znSceneManager_CT::getSceneManager)->shapeManager;
  // Hanging under the scene manager's shape root is what registered means here.
  EXPECT_EQ(static_cast<znRoot *>(shape0)->parent, sm->shapeRoot);
  znShapeRender *r = ZN_CALL(shape0, getRenderer);
  ASSERT_NE(r, nullptr);
  // The class is asked of the shape, so the test names no particular renderer.
  EXPECT_TRUE(zn::isA(reinterpret_cast<znBaseClass *>(r), ZN_CALL(shape0, getObjRendererClass)));
}

// Every frame turns the model by 0.2 radian in its own frame.
TEST_F(Demo, ModelTurnsPerPulse) {
  // A copy, because the frames below change the shape's own matrix.
  const znMatrix4 before = shape0->absMatrix;
  const int n = 3;
  for (int i = 0; i < n; i++) frame();
  znMatrix4 turn, expected;
  const znVector3 centre{0, 0, 0}, axis{0, 1, 0};
  expected = before;
  // Repeats the turn once a frame instead of making one of 3 * 0.2 = 0.6 radian, so the expected
  // matrix is built up in the same steps.
  for (int i = 0; i < n; i++) {
    znM4_identity(&turn);
    znM4_rotate(&turn, &centre, &axis, 0.2f);
    // Keeps the old value apart, so that concat does not read the matrix it is writing.
    znMatrix4 prev = expected;
    znM4_concat(&expected, &prev, &turn);
  }
  for (int i = 0; i < 16; i++) EXPECT_NEAR(shape0->absMatrix.m[i], expected.m[i], 1e-5) << i;
  // The turn is about the model's own centre, so its position must stay where it was.
  EXPECT_NEAR(shape0->absMatrix.m[13], 0.1f, 1e-6);
  EXPECT_NEAR(shape0->absMatrix.m[14], -0.2f, 1e-6);
}

TEST_F(Demo, FramePixels) {
  // Draws first, so the pixels read below belong to a finished frame.
  frame();
  const znIntColor face = roleColor(znPaletteColor_Face);
  // The menu bar's free end, the main window's background below the
  // windows, the lower half of an inactive and of the active title bar.
  EXPECT_EQ(at(1000, 5), FrameDriver::pix(face));
  EXPECT_EQ(at(1000, 400), rolePix(znPaletteColor_Widget));
  znRect tree = rectOf(window("znTreeWidget")), ribbon = rectOf(window("znRibbonBar"));
  // For the tree window this is (290 + 200 - 50, 350 + 15) = (440, 365).
  EXPECT_EQ(at(tree.x + tree.w - 50, tree.y + 15), rolePix(znPaletteColor_TitleBarInactive));
  EXPECT_EQ(at(ribbon.x + ribbon.w - 50, ribbon.y + 15), rolePix(znPaletteColor_TitleBarActive));
  // Five pixels down is the title's upper half, expected 40 lighter than the lower half checked
  // above.
  EXPECT_EQ(at(ribbon.x + ribbon.w - 50, ribbon.y + 5), lighter(znPaletteColor_TitleBarActive, 40));
}

// 300 frames with the model turning (the sanitizer build checks memory).
TEST_F(Demo, ThreeHundredFrames) {
  const float before = shape0->absMatrix.m[0];
  // 300 turns of 0.2 make 60 radian, about 9.55 full circles, so the model does not end at its
  // starting angle.
  for (int i = 0; i < 300; i++) frame();
  EXPECT_NE(shape0->absMatrix.m[0], before);
  // Drawing alone must not change the stacking.
  EXPECT_EQ(lastChild(mainw()), window("znRibbonBar"));
}

}  // namespace
