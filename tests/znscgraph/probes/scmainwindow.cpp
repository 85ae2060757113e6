// A scene main window at process exit: "keep" leaves its scene manager to
// the clean-up, "replace" releases it and makes another. Each scene
// manager's end prints "probe: scene manager destroyed".
#include <cstdio>
#include <cstring>

#include "zngui/znclassmap.h"
#include "znscgraph/znclassmap.h"

static void destroyed(znObject *) {
  fputs("probe: scene manager destroyed\n", stdout);
  fflush(stdout);
}

static void watch(znSceneManager *s) {
  static znObject *watcher = znObject_ctor(nullptr, 1);
  zn::connect(s, "destroyed", watcher, "destroyed", destroyed, 1);
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "keep";
  znGuiApplication *app = znGuiApplication_ctor(nullptr, 1);
  ZN_CALL(static_cast<znApplication *>(app), init, "scmain", argc, argv);
  znSCMainWindow *w = znSCMainWindow_ctor(nullptr, 1);
  watch(w->scman);
  if (strcmp(mode, "replace") == 0) {
    zn::unRef(w->scman);
    watch(znSceneManager_ctor(nullptr, 1));
  }
  fputs("probe: main done\n", stdout);
  fflush(stdout);
  return 0;
}
