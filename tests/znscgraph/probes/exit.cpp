// The scene manager at process exit, with a GUI application and its main
// window: "keep" leaves the scene manager to the clean-up, "release"
// releases it first, "again" releases it and makes a second one. Each
// scene manager's end prints "probe: scene manager destroyed".
#include <cstdio>
#include <cstring>

#include "zngui/znclassmap.h"
#include "znscgraph/znclassmap.h"

static void destroyed(znObject *) {
  fputs("probe: scene manager destroyed\n", stdout);
  fflush(stdout);
}

static znSceneManager *watched() {
  static znObject *watcher = znObject_ctor(nullptr, 1);
  znSceneManager *s = znSceneManager_ctor(nullptr, 1);
  zn::connect(s, "destroyed", watcher, "destroyed", destroyed, 1);
  return s;
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "keep";
  znGuiApplication *app = znGuiApplication_ctor(nullptr, 1);
  ZN_CALL(static_cast<znApplication *>(app), init, "exit", argc, argv);
  znMainWindow_ctor(nullptr, 1);
  znSceneManager *s = watched();
  if (strcmp(mode, "keep") != 0) zn::unRef(s);
  if (strcmp(mode, "again") == 0) watched();
  fprintf(stdout, "probe: current %s\n", zn::sceneManager() ? "set" : "none");
  fflush(stdout);
  return 0;
}
