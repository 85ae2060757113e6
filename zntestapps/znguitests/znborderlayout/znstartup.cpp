/*
 * Builds the whole demonstration in one pass and hands back the application without running it.
 * The application is initialised before the main window is made, and the main window has its
 * layout, menu bar and switcher before the first test window arrives. The test windows come from a
 * table of builders, and adding each one to the main window is what makes the switcher create its
 * button. The model is loaded into the global shape0, which the pulse handler connected at the end
 * keeps turning.
 */
#include "znstartup.h"

#include "zngui/znboxlayout.h"
#include "zngui/znfontmanager.h"
#include "zngui/znmainwindow.h"
#include "zngui/znmenu.h"
#include "zngui/znmenubar.h"
#include "znimage/znimage.h"
#include "znlayoutbuild.h"
#include "znlayouttest.h"
#include "znobjreader.h"
#include "znos/znos.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znshapemanager.h"
#include "znsimplepulsehandler.h"
#include "znswitcherwidget.h"

namespace {

// The two menus and three plain actions of the menu bar.
void buildMenuBar(znMenuBar *bar) {
  // One icon serves the "New" items of both menus and the "Close" item of the second.
  znImage *icon = znImage_ctor(nullptr, 1);
  ZN_CALL(icon, load, "images/qv_mini_16x16.png");
  zn::Local<znString> text;
  // Makes an action with a label, and with an image only when one is passed. The one text object
  // is refilled for each label, by the menu helper too, so it holds just the latest one.
  auto item = [&](const char *t, znImage *image = nullptr) {
    znAction *a = znAction_ctor(nullptr, 1);
    ZN_CALL(text.get(), set, t);
    ZN_CALL(static_cast<znBaseElement *>(a), setText, text.get());
    if (image) ZN_CALL(static_cast<znBaseElement *>(a), setImage, image);
    return a;
  };
  auto menu = [&](const char *t) {
    znMenu *m = znMenu_ctor(nullptr, 1);
    ZN_CALL(text.get(), set, t);
    ZN_CALL(m, setMenuName, text.get());
    return m;
  };
  auto addItem = [](znMenu *m, znAction *a) { ZN_CALL(static_cast<znWidget *>(m), addAction, a); };

  // The bar receives File, the two menus, Edit and View in this order.
  ZN_CALL(static_cast<znWidget *>(bar), addAction, item("File"));
  znMenu *cool = menu("A Cool Menu With Transparency");
  addItem(cool, item("New", icon));
  for (const char *t : {"Open", "Close", "Save", "Save As", "Import", "Import As", "Exit"})
    addItem(cool, item(t));
  ZN_CALL(static_cast<znWidget *>(cool), setOpacity, 200);
  ZN_CALL(bar, addMenu, cool);
  znMenu *other = menu("Another Cool Menu");
  addItem(other, item("New", icon));
  addItem(other, item("Open"));
  // A separator has no label, so it is made here and not through item.
  znAction *separator = znAction_ctor(nullptr, 1);
  ZN_CALL(separator, setSeparator, 1);
  addItem(other, separator);
  addItem(other, item("Close", icon));
  addItem(other, item("Save"));
  ZN_CALL(bar, addMenu, other);
  ZN_CALL(static_cast<znWidget *>(bar), addAction, item("Edit"));
  ZN_CALL(static_cast<znWidget *>(bar), addAction, item("View"));
  // A menu and its menu action hold each other: the menus go with the bar.
  znPtrList *menus = znPtrList_ctor(nullptr, 1);
  ZN_CALL(static_cast<znList *>(menus), pushBack, cool);
  ZN_CALL(static_cast<znList *>(menus), pushBack, other);
  zndemo::releaseWith(bar, menus);
}

}  // namespace

znGuiApplication *znBorderLayout_start(int argc, char **argv) {
  znBoxLayout *mainlayout = znBoxLayout_ctor(nullptr, 1);
  znMenuBar *menubar = znMenuBar_ctor(nullptr, 1);
  znOS_loadLibrary("libznshrend.so");
  znGuiApplication *application = znGuiApplication_ctor(nullptr, 1);
  ZN_CALL(static_cast<znApplication *>(application), init, ZN_DEMO_TITLE, argc, argv);
  znMainWindow *mainwin = znMainWindow_ctor(nullptr, 1);
  znSceneManager *scene = znSceneManager_ctor(nullptr, 1);

  // The folder has to be known before the scan, and the scan done before a face can be looked up
  // by name.
  zn::classCall<znFontManager>(&znFontManager_CT::addFontPath, "./fonts");
  zn::classCall<znFontManager>(&znFontManager_CT::scanAndInstallFonts);
  znFont *font = zn::classCall<znFontManager>(&znFontManager_CT::getFontByFace, "casual-16-white");
  zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, font);

  znWidget *mw = mainwin;
  ZN_CALL(static_cast<znObject *>(mw), setName, ZN_DEMO_TITLE);
  ZN_CALL(mainwin, init, 0, 0, 1024, 768, 1);
  ZN_CALL(mainlayout, setOrientation, 1);
  ZN_CALL(mw, setLayout, mainlayout);

  buildMenuBar(menubar);
  ZN_CALL(static_cast<znRoot *>(mw), addChild, menubar);

  // The switcher must be listening before the loop below adds the windows: it makes its buttons
  // from the childAdded signal and does not look for windows added earlier.
  znSwitcherWidget *switcher = znSwitcherWidget_ctor(nullptr, 1);
  ZN_CALL(switcher, initSwitcher, mainwin);
  ZN_CALL(static_cast<znLayout *>(mainlayout), addWidget, switcher);

  // The order of the table is the order of the switcher's buttons, and its last entry is the
  // window that starts active.
  znWindow *(*const builders[])(znMainWindow *) = {
      znLayoutTest_initHorizontalBoxLayoutWindow, znLayoutTest_initVerticalBoxLayoutWindow,
      znLayoutTest_initFlowLayoutWindow,          znLayoutTest_initBorderLayoutWindow,
      znLayoutTest_initScrollBarWindow,           znLayoutTest_initScrollableWindow,
      znLayoutTest_initListWidgetWindow,          znLayoutTest_initLineEditWindow,
      znLayoutTest_initPaletteEditorWindow,       znLayoutTest_initTreeWidgetWindow,
      znLayoutTest_initToolBarWindow,             znLayoutTest_initTabWidgetWindow,
      znLayoutTest_initRibbonBarWindow};
  znWindow *last = nullptr;
  for (auto build : builders) {
    last = build(mainwin);
    ZN_CALL(static_cast<znRoot *>(mw), addChild, last);
  }
  // last is now the ribbon bar window, which comes to the front whatever the windows before it
  // did.
  ZN_CALL(static_cast<znWidget *>(last), requestActivate);
  ZN_CALL(static_cast<znWidget *>(last), moveToTop);

  znMatrix4 matrix;
  znM4_identity(&matrix);
  znM4_translate(&matrix, 0, 0.1f, -0.2f);
  // pulse calls through shape0 without a test, so the model is loaded before the signal is
  // connected below.
  shape0 = read_wavefront_object("3dobjects/woman.obj");
  ZN_CALL(shape0, setMatrix, &matrix);
  ZN_CALL(shape0, buildGeometry);
  ZN_CALL(scene->shapeManager, addShape, shape0);

  znSimplePulseHandler *pulse = znSimplePulseHandler_ctor(nullptr, 1);
  ZN_CALL(static_cast<znRoot *>(pulse), setParent, application);
  zn::connect(mainwin, "pulsing", pulse, "pulse", zn::vt(pulse)->pulse, 0);
  return application;
}
