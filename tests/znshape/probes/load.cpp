// Links libznshape: creates a shape by name before any other shape exists
// and logs its renderer class; the test reads the load and free lines.
#include "znshape/znclassmap.h"

extern "C" void znshapeClassInit(void);

int main() {
  znshapeClassInit();  // everything is registered already: nothing happens
  auto *s = static_cast<znShape *>(znNewFromName("znShape"));
  znLc_log("probe: %s\n", s ? ZN_CALL(s, getObjRendererClass) : "none");
  if (s) zn::unRef(s);
  return s ? 0 : 1;
}
