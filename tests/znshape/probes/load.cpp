// Links libznshape: creates shapes by name before any other shape exists
// and logs their renderer classes; the test reads the load and free lines.
#include "znshape/znclassmap.h"

extern "C" void znshapeClassInit(void);

int main() {
  znshapeClassInit();  // everything is registered already: nothing happens
  for (const char *name : {"znShape", "znCamera", "znPointLight"}) {
    auto *s = static_cast<znShape *>(znNewFromName(name));
    if (!s) return 1;
    znLc_log("probe: %s %s\n", name, ZN_CALL(s, getObjRendererClass));
    zn::unRef(s);
  }
  return 0;
}
