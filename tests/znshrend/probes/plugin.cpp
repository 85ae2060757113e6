// Loads the renderer plug-in by file name (argv[1]), twice, calls its entry
// points, creates a renderer by name and closes the library again; logs
// what is registered at each step.
#include "znos/znos.h"
#include "znshape/znclassmap.h"
#include "znshrend/znshpr.h"

static void registered(const char *when) {
  int n = 0;
  for (const char *name : {"znPointLightRender", "znPolyShapeRender", "znShapeRender"})
    n += znOOP_isClassRegistered(name) ? 1 : 0;
  znLc_log("probe: %s %d\n", when, n);
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  registered("before");
  void *h = znOS_loadLibrary(argv[1]);
  if (!h) return 3;
  registered("loaded");
  auto init = reinterpret_cast<int (*)(void)>(znOS_resolveLibrarySymbol(h, "znPluginInit"));
  auto fini = reinterpret_cast<void (*)(void)>(znOS_resolveLibrarySymbol(h, "znPluginFree"));
  if (!init || !fini) return 4;
  znLc_log("probe: init %d\n", init());
  fini();
  void *again = znOS_loadLibrary(argv[1]);
  znOS_unloadLibrary(again);
  registered("loaded twice");
  auto *r = static_cast<znShapeRender *>(znNewFromName("znPolyShapeRender"));
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(r, setShape, s);
  znLc_log("probe: bound %d\n", ZN_CALL(s, getRenderer) == r ? 1 : 0);
  ZN_CALL(s, setRenderer, nullptr);
  zn::unRef(r);
  zn::unRef(s);
  znOS_unloadLibrary(h);
  registered("unloaded");
  return 0;
}
