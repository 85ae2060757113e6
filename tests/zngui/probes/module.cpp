// Links libzngui: the test reads the load and unload lines, the fonts
// installed from ./fonts while the library loaded, and the exit with a
// missing face as the application font and a main window to release.
#include <cstdio>

#include "zncore/znlog.h"
#include "zngraphics/znclassmap.h"
#include "zngui/znclassmap.h"

static void released(znObject *, znObject *) { znLc_log("probe: main window released\n"); }

int main() {
  znFont *f = zn::classCall<znFontManager>(&znFontManager_CT::getFontByFace, "probefont");
  znFont *none = zn::classCall<znFontManager>(&znFontManager_CT::getFontByFace, "missing");
  znLc_log("probe: main\n");
  znLc_log("probe: probefont %s, height %d\n", f != none ? "installed" : "missing", ZN_CALL(f, getHeight));
  zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, none);
  znGuiApplication *app = znGuiApplication_ctor(nullptr, 1);
  ZN_CALL(static_cast<znApplication *>(app), init, "zenthra", 0, nullptr);
  znWidget *window = znWidget_ctor(nullptr, 1);
  // The application is alive while it releases its main window.
  zn::connect(window, "destroyed", app, "released", released, 1);
  zn::classCall<znGuiApplication>(&znGuiApplication_CT::setMainWindow,
                                  reinterpret_cast<znMainWindow *>(window));
  return 0;
}
