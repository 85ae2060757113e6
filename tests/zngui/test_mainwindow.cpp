// The main window: the application's one main window with the GUI manager it
// owns, init through the manager, "pulsing" before the children's pulses,
// and the frame driver running it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testclasses.h"
#include "windowtest.h"

using namespace zntest;

namespace {

void logPulsing(znObject *) { tstProbeWidget_log().push_back("main.pulsing"); }
void logPress(znObject *, znEvent *) { tstProbeWidget_log().push_back("child.mousePressed"); }

}  // namespace

// Registered with the application, main widget of its own manager, no title
// bar or frame, opaque; 120 x 120 until init, then the view's size.
TEST(MainWindow, CreateAndInit) {
  AppLook look;
  znGuiApplication *application = znGuiApplication_ctor(nullptr, 1);
  znMainWindow *mw = znMainWindow_ctor(nullptr, 1);
  znWidget *w = mw;
  EXPECT_EQ(mainWindow(), mw);
  ASSERT_NE(mw->guiManager, nullptr);
  EXPECT_EQ(app(&znGuiApplication_CT::getGuiManager), mw->guiManager);
  EXPECT_EQ(ZN_CALL(mw->guiManager, getMainWidget), w);
  EXPECT_EQ(mw->flags, 51 & ~(ZN_WINDOW_TITLEBAR | ZN_WINDOW_FRAME));
  EXPECT_EQ(ZN_CALL(w, isOpaque), 1);
  EXPECT_EQ(ZN_CALL(w, getOpacity), 255);
  EXPECT_EQ(ZN_CALL(w, acceptDrag), 1);
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 120, 120)");
  EXPECT_EQ(str(ZN_CALL(w, getPreferredMinimumSize)), "(0, 0)");
  znPlatformOffscreen *off = znPlatform_createOffscreen(64, 48);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(ZN_CALL(mw, init, 0, 0, 1024, 768, 1), 1);
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 1024, 768)");
  EXPECT_EQ(str(ZN_CALL(w, getContentRect)), "(0, 0, 1024, 768)");
  EXPECT_EQ(str(mw->guiManager->windowRect), "(0, 0, 1024, 768)");
  znPainter *painter = mw->guiManager->painter;
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->width, 1024);
  EXPECT_EQ(painter->height, 768);
  zn::unRef(painter);
  zn::unRef(application);  // releases the main window, which releases its manager
  EXPECT_EQ(mainWindow(), nullptr);
  znPlatform_destroyOffscreen(off);
}

// The painter made for the view goes with the application, after the main
// window; one its holder released first is not released again.
TEST(MainWindow, TheApplicationReleasesTheViewPainter) {
  AppLook look;
  znPlatformOffscreen *off = znPlatform_createOffscreen(64, 48);
  ASSERT_NE(off, nullptr);
  static std::vector<std::string> gone;
  gone.clear();
  for (bool holderFirst : {false, true}) {
    znGuiApplication *application = znGuiApplication_ctor(nullptr, 1);
    znMainWindow *mw = znMainWindow_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(mw, init, 0, 0, 64, 48, 1), 1);
    znPainter *painter = mw->guiManager->painter;
    zn::connect(painter, "destroyed", painter, "gone",
                +[](znObject *, znObject *) { gone.push_back("painter"); }, 1);
    zn::connect(mw, "destroyed", mw, "gone",
                +[](znObject *, znObject *) { gone.push_back("main window"); }, 1);
    if (holderFirst) zn::unRef(painter);
    zn::unRef(application);
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"main window", "painter", "painter", "main window"}));
  znPlatform_destroyOffscreen(off);
}

TEST(MainWindowDeathTest, OnePerApplicationAndOnlyWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        if (znApplication *a = zn::classCall<znApplication>(&znApplication_CT::getApplication))
          zn::unRef(a);
        znMainWindow_ctor(nullptr, 1);
      },
      "znMainWindow::create - getApplication\\(\\) returned NULL");
  EXPECT_DEATH(
      {
        znGuiApplication_ctor(nullptr, 1);
        znMainWindow_ctor(nullptr, 1);
        znMainWindow_ctor(nullptr, 1);
      },
      "znGuiApplication::setMainWindow - _mainwin_ alredy set");
  GTEST_FLAG_SET(death_test_style, "fast");
}

class MainWindowFrames : public MainWindowTest {};

// Each frame: the queued events, then "pulsing", then the children's pulses.
TEST_F(MainWindowFrames, PulsingComesBeforeTheChildrenAndAfterTheEvents) {
  auto &log = tstProbeWidget_log();
  log.clear();
  znWidget *child = widget<tstProbeWidget>(10, 10, 40, 40, main);
  ZN_CALL(static_cast<znObject *>(child), setName, "child");
  znObject *tap = znObject_ctor(nullptr, 1);
  zn::connect(main, "pulsing", tap, "pulsing", &logPulsing, 0);
  zn::connect(child, "mousePressed", tap, "press", &logPress, 1);
  press(20, 20);
  release(20, 20);
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"child.mousePressed", "main.pulsing", "child.pulse",
                                           "main.pulsing", "child.pulse"}));
  log.clear();
  ZN_CALL(main, setVisible, 0);
  frame();
  EXPECT_TRUE(log.empty());
  ZN_CALL(main, setVisible, 1);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"main.pulsing", "child.pulse"}));
  zn::unRef(tap);
}

// A press on the background activates the main window, which takes the
// capture; a hidden main window is not painted.
TEST_F(MainWindowFrames, BackgroundPressAndPainting) {
  SignalRecorder rec;
  listenManager(rec);
  rec.name(main, "main");
  rec.listen(main, "activate", 1, eventNote);
  press(50, 50);
  ZN_CALL(manager, peek);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"gm.dispatchEvent 17 main", "main.activate 17 main",
                                                   "gm.dispatchEvent 5 main 50,50"}));
  EXPECT_EQ(manager->captureWidget, main);
  EXPECT_EQ(ZN_CALL(main, isActive), 1);
  release(50, 50);
  frame();
  EXPECT_EQ(manager->captureWidget, nullptr);
  EXPECT_EQ(lit(rolePix(znPaletteColor_Widget)), PixelSet{});
  clear(kBlack);
  ZN_CALL(main, setVisible, 0);
  frame();
  EXPECT_EQ(lit(), PixelSet{});
}

// A resize event the program queues resizes the painter and the main
// window, whose content rect follows.
TEST_F(MainWindowFrames, QueuedResize) {
  resize(100, 60);
  frame();
  EXPECT_EQ(str(rectOf(main)), "(0, 0, 100, 60)");
  EXPECT_EQ(str(ZN_CALL(main, getContentRect)), "(0, 0, 100, 60)");
  EXPECT_EQ(painter->width, 100);
}

// The added slots of the four classes continue their parents' tables in
// this order (other libraries derive from them); fields follow the parent's.
TEST(WindowClasses, SlotOrderAndFields) {
  expectSlotsAfter(sizeof(znWidget_VT),
                   {ZNT_ENTRY(znMainWindow_VT, setTitle), ZNT_ENTRY(znMainWindow_VT, getTitle),
                    ZNT_ENTRY(znMainWindow_VT, maximizeRestore), ZNT_ENTRY(znMainWindow_VT, sig_maximized),
                    ZNT_ENTRY(znMainWindow_VT, sig_restored), ZNT_ENTRY(znMainWindow_VT, init),
                    ZNT_ENTRY(znMainWindow_VT, sig_pulsing)});
  expectSlotsAfter(sizeof(znWidget_VT),
                   {ZNT_ENTRY(znMenu_VT, popup), ZNT_ENTRY(znMenu_VT, popupAt), ZNT_ENTRY(znMenu_VT, addItem),
                    ZNT_ENTRY(znMenu_VT, close), ZNT_ENTRY(znMenu_VT, globalEventDispatch),
                    ZNT_ENTRY(znMenu_VT, getMenuAction), ZNT_ENTRY(znMenu_VT, setMenuName),
                    ZNT_ENTRY(znMenu_VT, addSeparator)});
  expectSlotsAfter(sizeof(znWidget_VT),
                   {ZNT_ENTRY(znMenuBar_VT, addMenu), ZNT_ENTRY(znMenuBar_VT, addSeparator),
                    ZNT_ENTRY(znMenuBar_VT, unused), ZNT_ENTRY(znMenuBar_VT, parentSizeEvent),
                    ZNT_ENTRY(znMenuBar_VT, globalEventDispatch)});
  EXPECT_EQ(offsetof(znWindow, savedrect), sizeof(znWidget));
  EXPECT_EQ(offsetof(znMainWindow, guiManager), sizeof(znWindow));
  EXPECT_EQ(offsetof(znMenu, items), sizeof(znWidget));
  EXPECT_EQ(offsetof(znMenuBar, items), sizeof(znWidget));
}
