// The library module of libzngui: the registration list in its order, the
// load and unload lines, what the class initialisations build while the
// library loads (fonts from ./fonts, the decorator's arrow images), the
// exit, and the exported symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixturefont.h"
#include "guitest.h"
#include "zntest.h"

using namespace zntest;

extern "C" void znguiClassInit(void);

namespace {

std::vector<std::string> linesWith(const std::string &text, const std::string &prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

// An opaque w x h image of one colour.
void writeImage(const std::string &path, int w, int h, int r, int g, int b) {
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(im->data, allocate, w, h), 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) ZN_CALL(im, setPixel, x, y, r, g, b, 255);
  ASSERT_EQ(ZN_CALL(im, save, path.c_str()), 1);
  zn::unRef(im);
}

// The registration list, in its order.
const char *const kClasses[] = {
    "zn3dWidget", "znAction", "znBaseButton", "znBaseElement", "znBaseScrollable",
    "znBaseSlider", "znBorderLayout", "znBoxLayout", "znCheckBox", "znComboBox", "znDecorator",
    "znFlatDecorator", "znFlowLayout", "znFocusManager", "znFontManager", "znStringFontMap",
    "znFrame", "znGuiApplication", "znGuiManager", "znHeader", "znLabel", "znLayout",
    "znLayoutElement", "znLineEdit", "znListWidget", "znListWidgetElement", "znMainWindow",
    "znMenu", "znMenuBar", "znPalette", "znPicture", "znProgressBar", "znPushButton",
    "znRadioButton", "znRibbonBar", "znRibbonWidget", "znScrollBar", "znScrollWidget",
    "znSlider", "znSpringElement", "znTabBar", "znTabWidget", "znToolBar", "znToolButton",
    "znTreeWidget", "znTreeWidgetElement", "znWidget", "znWidgetElement", "znWindow"};
static_assert(std::size(kClasses) == 49);

// Classes of the library that register themselves at their first instance.
const char *const kSelfRegistering[] = {"znMenuItemMap", "znMenuBarItemMap", "znTabBarItem",
                                        "znTabBarItemList", "znRibbonWidgetTitleBar"};

}  // namespace

// Each class registered once while the library loads: in list order, except
// the ones that a class initialisation constructs first (the focus manager
// for the widget, reached through the 3D widget first on the list; the font
// map for the font manager, the palette for the application).
TEST(GuiModule, RegistrationOrder) {
  std::string log = readFile("zenthra.log");
  size_t at = log.find("Zenthra - Loading library: zngui");
  ASSERT_NE(at, std::string::npos);
  std::vector<std::string> registered;
  for (const std::string &name : linesWith(log.substr(at), "ZN_DEBUG: OOP: Registered new class: "))
    for (const char *k : kClasses)
      if (name == k) registered.push_back(name);
  std::vector<std::string> want(std::begin(kClasses), std::end(kClasses));
  auto moveBefore = [&](const std::string &k, const std::string &before) {
    want.erase(std::find(want.begin(), want.end(), k));
    want.insert(std::find(want.begin(), want.end(), before), k);
  };
  moveBefore("znFocusManager", "zn3dWidget");
  moveBefore("znStringFontMap", "znFontManager");
  moveBefore("znPalette", "znGuiApplication");
  EXPECT_EQ(registered, want);
  // Running the list again registers nothing twice.
  znguiClassInit();
  for (const char *k : kClasses) {
    znClassEntry *e = znOOP_isClassRegistered(k);
    ASSERT_NE(e, nullptr) << k;
    EXPECT_STREQ(zn::className(e->prototype), k);
  }
  std::string after = readFile("zenthra.log");
  EXPECT_EQ(linesWith(after.substr(at), "ZN_DEBUG: OOP: Registered new class: zn").size(),
            linesWith(log.substr(at), "ZN_DEBUG: OOP: Registered new class: zn").size());
}

// A fresh process in a folder with fonts/: the load lines in link order, the
// faces of ./fonts installed while the library loaded, and an exit that
// releases the main window and a missing face set as the application font.
TEST(GuiModule, LoadScanExitInAFreshProcess) {
  std::string dir = freshDir("module");
  ASSERT_EQ(system(("mkdir -p '" + dir + "/fonts/sub'").c_str()), 0);
  FixtureFont::write(dir + "/fonts/sub", "probefont");
  auto r = run(dir, std::string(ZN_PROBE_DIR) + "/zngui_probe_module");
  ASSERT_EQ(r.status, 0) << r.out;
  // libzngui loads after the libraries it links and is freed first.
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Zenthra - ", 0) == 0 || line.rfind("probe: ", 0) == 0 ||
        line.rfind("Cleaning", 0) == 0)
      lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u) << r.out;
  EXPECT_EQ(lines[0], "Zenthra - Loading library: zncore");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 16),
            (std::vector<std::string>{"Zenthra - Loading library: zngui", "probe: main",
                                      "probe: probefont installed, height 10",
                                      "Cleaning up the system...", "probe: main window released",
                                      "Cleaning done", "Zenthra - Freeing library: zngui"}))
      << r.out;
  EXPECT_EQ(lines.back(), "Zenthra - Freeing library: zncore");
}

// The plain decorator draws the arrow images it loaded with the library,
// centred and one pixel further while pressed; the spin arrow sits at the
// right end and does not move; the flat decorator draws no arrows.
TEST(GuiModule, DecoratorArrowImages) {
  std::string dir = freshDir("arrows");
  ASSERT_EQ(system(("mkdir -p '" + dir + "/images'").c_str()), 0);
  struct Arrow {
    const char *name;
    int w, h, r, g, b;
  } arrows[] = {{"left", 4, 6, 255, 0, 0}, {"right", 5, 3, 0, 255, 0},
                {"up", 6, 4, 0, 0, 255},   {"down", 3, 5, 255, 255, 0}};
  std::map<std::string, Arrow> byName;
  for (const Arrow &a : arrows) {
    writeImage(dir + "/images/arrow" + a.name + ".png", a.w, a.h, a.r, a.g, a.b);
    byName[a.name] = a;
  }
  auto r = run(dir, std::string(ZN_PROBE_DIR) + "/zngui_probe_arrows");
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> got;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (line.find(": ") != std::string::npos && line.rfind("zn", 0) == 0) got.push_back(line);
  // The rectangle is (4, 6, 18, 17).
  auto at = [&](const char *name, int x, int y) {
    const Arrow &a = byName[name];
    return std::string(name) + " " + std::to_string(4 + x) + "," + std::to_string(6 + y) + " " +
           std::to_string(a.w) + "x" + std::to_string(a.h);
  };
  std::vector<std::string> want;
  for (int forward = 0; forward < 2; forward++)
    for (int vertical = 0; vertical < 2; vertical++)
      for (int state = 0; state < 4; state++) {
        const char *name = vertical ? (forward ? "down" : "up") : (forward ? "right" : "left");
        const Arrow &a = byName[name];
        const int d = state >> 1;
        want.push_back("znDecorator scroll forward " + std::to_string(forward) + " vertical " +
                       std::to_string(vertical) + " hover " + std::to_string(state & 1) + " down " +
                       std::to_string(d) + ": " + at(name, 18 / 2 - a.w / 2 + d, 17 / 2 - a.h / 2 + d));
      }
  for (int downArrow = 0; downArrow < 2; downArrow++)
    for (int down = 0; down < 2; down++) {
      const char *name = downArrow ? "down" : "up";
      const Arrow &a = byName[name];
      want.push_back("znDecorator spin arrow " + std::to_string(downArrow) + " down " +
                     std::to_string(down) + ": " + at(name, 18 - a.w - 2, 17 / 2 - a.h / 2));
    }
  EXPECT_EQ(got, want) << r.out;
}

TEST(GuiModule, ExportedSymbols) {
  std::set<std::string> syms = expectExports(
      "zngui", {"zngui_osx_init", "zngui_osx_free", "znguiClassInit", "znguiClassFree",
                "znFontManager_installFontCallBack", "znStringFontMap_key_compare_func",
                "znStringFontMap_value_compare_func", "znStringFontMap_value_compare_func_ptr"});
  std::vector<const char *> all(std::begin(kClasses), std::end(kClasses));
  all.insert(all.end(), std::begin(kSelfRegistering), std::end(kSelfRegistering));
  for (const char *k : all)
    for (const char *suffix : {"InitTable", "Class_Instance", "Version", "ClassName", "IsClass",
                               "IsClassOf", "Allocator", "_newop", "_ctor", "_classname_", "_version_"})
      EXPECT_TRUE(syms.count(std::string(k) + suffix)) << k << suffix;
}

// A fresh process: every class of the list registered by the load and made
// by name (the application first); the self-registering classes left to
// their first instance, then made by name too.
TEST(GuiModule, WholeListMadeByName) {
  std::string command = std::string(ZN_PROBE_DIR) + "/zngui_probe_classlist";
  for (const char *k : kClasses) command += std::string(" ") + k;
  command += " --self";
  for (const char *k : kSelfRegistering) command += std::string(" ") + k;
  auto r = run(freshDir("classlist"), command);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> got = linesWith(r.out, "probe: "), want;
  for (const char *k : kClasses) want.push_back(std::string(k) + " registered at load 1");
  for (const char *k : kSelfRegistering) want.push_back(std::string(k) + " registered at load 0");
  want.push_back("made znGuiApplication as znGuiApplication");
  for (const char *k : kClasses)
    if (std::string(k) != "znGuiApplication") want.push_back(std::string("made ") + k + " as " + k);
  for (const char *k : kSelfRegistering) want.push_back(std::string("made ") + k + " as " + k);
  want.push_back("done");
  EXPECT_EQ(got, want);
}
