// Links libzngui: for each class named on the command line (after "--self"
// the ones that register themselves), whether the library's load registered
// it; then every class made by name, the self-registering ones after their
// first instance was built. The application comes first, by name; it keeps
// the main window made by name and releases it at the end.
#include <cstring>
#include <string>
#include <vector>

#include "zncore/znlog.h"
#include "zngui/znclassmap.h"

// The first instance of each self-registering class, built and released.
static void buildFirstInstances() {
  zn::unRef(znMenuItemMap_ctor(nullptr, 1));
  zn::unRef(znMenuBarItemMap_ctor(nullptr, 1));
  zn::unRef(znTabBarItem_ctor(nullptr, 1));
  zn::unRef(znTabBarItemList_ctor(nullptr, 1));
  zn::unRef(znRibbonWidgetTitleBar_ctor(nullptr, 1));
}

int main(int argc, char **argv) {
  std::vector<std::string> listed, self;
  for (int i = 1, toSelf = 0; i < argc; i++) {
    if (strcmp(argv[i], "--self") == 0) toSelf = 1;
    else (toSelf ? self : listed).push_back(argv[i]);
  }
  for (const auto *names : {&listed, &self})
    for (const std::string &k : *names)
      znLc_log("probe: %s registered at load %d\n", k.c_str(), znOOP_isClassRegistered(k.c_str()) ? 1 : 0);
  buildFirstInstances();
  znBaseClass *app = znNewFromName("znGuiApplication");
  znLc_log("probe: made znGuiApplication as %s\n", app ? zn::className(app) : "none");
  for (const auto *names : {&listed, &self})
    for (const std::string &k : *names) {
      if (k == "znGuiApplication") continue;
      znBaseClass *o = znNewFromName(k.c_str());
      znLc_log("probe: made %s as %s\n", k.c_str(), o ? zn::className(o) : "none");
      if (o && k != "znMainWindow") zn::unRef(o);  // the application's
    }
  if (app) zn::unRef(app);
  znLc_log("probe: done\n");
  return 0;
}
