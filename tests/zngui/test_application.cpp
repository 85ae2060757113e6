// znGuiApplication: the main window taken over and released, the global
// palette (a copy), font (referenced) and decorator (taken over), setting
// what is already set, and the programming errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitest.h"
#include "testclasses.h"

using namespace zntest;

namespace {

// A widget stands in for the main window (the application only holds it).
znMainWindow *asMainWindow(znWidget *w) { return reinterpret_cast<znMainWindow *>(w); }

znMainWindow *mainWindow() { return app(&znGuiApplication_CT::getMainWindow); }

}  // namespace

// The application forgets its main window before releasing it: nothing the
// window's destruction reaches finds a dying main window.
TEST(GuiApplication, ReleasesItsMainWindowAtDestroy) {
  EXPECT_EQ(mainWindow(), nullptr);
  znGuiApplication *a = znGuiApplication_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(static_cast<znApplication *>(a), init, "guiapp", 0, nullptr), 1);
  EXPECT_EQ(zn::classCall<znApplication>(&znApplication_CT::getApplication), a);
  tstProbeWidget *w = tstProbeWidget_ctor(nullptr, 1);
  ZN_CALL(static_cast<znObject *>(w), setName, "main");
  app(&znGuiApplication_CT::setMainWindow, asMainWindow(w));
  EXPECT_EQ(mainWindow(), asMainWindow(w));
  EXPECT_EQ(w->refcnt, 1);  // taken over, not referenced
  static std::vector<std::string> seen;
  seen.clear();
  struct Watch {
    static void destroyed(znObject *, znObject *) {
      seen.push_back(mainWindow() ? "main window set" : "main window none");
    }
  };
  znObject *watch = znObject_ctor(nullptr, 1);
  zn::connect(w, "destroyed", watch, "destroyed", Watch::destroyed, 1);
  tstProbeWidget_log().clear();
  zn::unRef(a);
  EXPECT_EQ(tstProbeWidget_log(), (std::vector<std::string>{"main.destroy"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"main window none"}));
  EXPECT_EQ(mainWindow(), nullptr);
  EXPECT_EQ(zn::classCall<znApplication>(&znApplication_CT::getApplication), nullptr);
  zn::unRef(watch);
}

TEST(GuiApplicationDeathTest, MainWindowErrors) {
  EXPECT_DEATH(app(&znGuiApplication_CT::getGuiManager),
               "znGuiApplication::getGuiManager - Invalid main window");
  EXPECT_DEATH(
      {
        znWidget *w = znWidget_ctor(nullptr, 1);
        app(&znGuiApplication_CT::setMainWindow, asMainWindow(w));
        app(&znGuiApplication_CT::setMainWindow, asMainWindow(znWidget_ctor(nullptr, 1)));
      },
      "znGuiApplication::setMainWindow - _mainwin_ alredy set");
}

// setPalette stores a copy; the palette held may be handed back in.
TEST(GuiApplication, PaletteIsACopy) {
  AppLook look;
  znPalette *mine = znPalette_ctor(nullptr, 1);
  const znIntColor marker{1, 2, 3, 4};
  ZN_CALL(mine, setColor, 1, &marker);
  znPalette *stored = app(&znGuiApplication_CT::setPalette, mine);
  EXPECT_NE(stored, mine);
  EXPECT_EQ(app(&znGuiApplication_CT::getPalette), stored);
  EXPECT_EQ(stored->refcnt, 1);
  EXPECT_EQ(mine->refcnt, 1);
  const znIntColor other{9, 9, 9, 9};
  ZN_CALL(mine, setColor, 1, &other);
  EXPECT_EQ(ZN_CALL(stored, getColor, 1)->r, 1);
  zn::unRef(mine);
  // The held palette handed in: its copy is made before it goes.
  znPalette *again = app(&znGuiApplication_CT::setPalette, stored);
  EXPECT_EQ(ZN_CALL(again, getColor, 1)->g, 2);
  EXPECT_EQ(again->refcnt, 1);
  EXPECT_EQ(app(&znGuiApplication_CT::setPalette, (znPalette *)nullptr), nullptr);
  EXPECT_EQ(app(&znGuiApplication_CT::getPalette), nullptr);
}

// setFont references the new font before it releases the old one.
TEST(GuiApplication, FontIsReferenced) {
  AppLook look;
  znImageFont *f = znImageFont_ctor(nullptr, 1), *g = znImageFont_ctor(nullptr, 1);
  zn::ref(f);
  zn::ref(g);  // the test holds both
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(f));
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(f));
  EXPECT_EQ(f->refcnt, 3);
  EXPECT_EQ(app(&znGuiApplication_CT::getFont), f);
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(g));
  EXPECT_EQ(f->refcnt, 2);
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  EXPECT_EQ(g->refcnt, 2);
  EXPECT_EQ(app(&znGuiApplication_CT::getFont), nullptr);
  zn::unRef(f);
  zn::unRef(g);
}

// A decorator handed to setDecorator is released once, by the next
// setDecorator; the decorator already held changes nothing.
TEST(GuiApplication, DecoratorIsTakenOver) {
  AppLook look;
  SignalRecorder rec;
  znDecorator *d1 = znFlatDecorator_ctor(nullptr, 1), *d2 = znDecorator_ctor(nullptr, 1);
  rec.name(d1, "d1");
  rec.name(d2, "d2");
  rec.listen(d1, "destroyed", 1);
  rec.listen(d2, "destroyed", 1);
  EXPECT_EQ(app(&znGuiApplication_CT::setDecorator, d1), d1);
  EXPECT_EQ(d1->refcnt, 1);
  EXPECT_EQ(app(&znGuiApplication_CT::setDecorator, d1), d1);
  EXPECT_TRUE(rec.lines().empty());
  EXPECT_EQ(app(&znGuiApplication_CT::getDecorator), d1);
  app(&znGuiApplication_CT::setDecorator, d2);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"d1.destroyed"}));
  EXPECT_EQ(app(&znGuiApplication_CT::getDecorator), d2);
}
