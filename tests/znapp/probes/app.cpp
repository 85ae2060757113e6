// Runs an application to its end. Modes: "plain" (the base run loop),
// "terminate" (a subclass whose third mainLoop calls terminate(3)),
// "released" (the application released before the clean-up), "plugins DIR"
// (plug-ins left loaded for the clean-up), "read" (an application read from
// an object stream and released before the run). The exit code is run's.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "znapp/znclassmap.h"
#include "zncore/znfile.h"
#include "znos/znos.h"

// Asks the class and not a pointer kept in main, so it can still be called once the application
// object is gone.
static znApplication *current() {
  return zn::ops<znApplication>()->getApplication(znApplicationClass_Instance());
}

// A subclass that loops three times.
struct prbApp : znApplication {
  // Zeroed in prbCreate, counted in prbMainLoop and logged by prbDestroy.
  int32_t loops;
};
ZN_PLAIN_VT(prbApp, znApplication);
ZN_PLAIN_CT(prbApp);
ZN_DECLARE_CLASS(prbApp, znApplication)
ZN_DEFINE_CLASS(prbApp)

static int prbCreate(znBaseClass *b) {
  // The base part is built first; when that fails, the failure is passed on and loops is not
  // touched.
  if (!ZN_SUPER(znApplication, create, b)) return 0;
  static_cast<prbApp *>(b)->loops = 0;
  return 1;
}
static void prbDestroy(znBaseClass *b) {
  // Logged before the base destroy, while the object is still whole.
  znLc_log("probe: destroyed after %d loops\n", static_cast<prbApp *>(b)->loops);
  ZN_SUPER(znApplication, destroy, b);
}
// Does not call the base loop body, which would end the run with 0 on the first pass. The log line
// comes before terminate, so the third pass still reports running 1, and run then returns 3.
static void prbMainLoop(znApplication *a) {
  auto *o = static_cast<prbApp *>(a);
  o->loops++;
  znLc_log("probe: loop %d running %d\n", o->loops, ZN_CALL(a, isRunning));
  if (o->loops == 3) ZN_CALL(a, terminate, 3);
}
static void install(prbApp_VT *vt, prbApp_CT *) {
  vt->create = prbCreate;
  vt->destroy = prbDestroy;
  vt->mainLoop = prbMainLoop;
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "plain";
  znLc_log("probe: application %s\n", current() ? "set" : "none");
  if (strcmp(mode, "plain") == 0) {
    znApplication *app = znApplication_ctor(nullptr, 1);
    // The clock runs from the creation.
    znLc_log("probe: clock %s\n", znOS_getTime() < 1000 ? "started" : "late");
    ZN_CALL(app, init, "probe", argc, argv);
    znClass *k = znApplicationClass_Instance();
    znApplication_CT *ct = zn::ops<znApplication>();
    znLc_log("probe: argc %d argv %s name %s\n", ct->getArgc(k),
             ct->getArgv(k) == argv ? "kept" : "copied", ZN_CALL(app, getName));
    int code = ZN_CALL(app, run);
    // From here app must not be used: the clean-up inside run has released it. Only the class is
    // asked.
    znLc_log("probe: run returned %d, application %s\n", code, current() ? "set" : "none");
    return code;
  }
  if (strcmp(mode, "terminate") == 0) {
    prbApp *app = prbApp_ctor(nullptr, 1);
    ZN_CALL(app, init, "probe", argc, argv);
    int code = ZN_CALL(app, run);
    znLc_log("probe: run returned %d\n", code);
    return code;
  }
  if (strcmp(mode, "read") == 0) {
    prbApp *app = prbApp_ctor(nullptr, 1);
    ZN_CALL(app, init, "probe", argc, argv);
    znFile *f = znFile_ctor(nullptr, 1);
    znBaseClass_CT *ops = zn::ops<znBaseClass>();
    // Creating this one displaces app as the class-level application; releasing it below has to
    // give the place back.
    znApplication *other = znApplication_ctor(nullptr, 1);
    ZN_CALL(f, open, "app.bin", "wb");
    ops->writeObject(znBaseClassClass_Instance(), other, f);
    zn::unRef(other);
    ZN_CALL(f, open, "app.bin", "rb");
    znBaseClass *read = ops->readObject(znBaseClassClass_Instance(), f);
    zn::unRef(f);
    // The object read is an application too and took the place in its turn, so it is released
    // before the check.
    if (read) zn::unRef(read);
    znLc_log("probe: application %s\n", current() == app ? "kept" : "lost");
    // Three loops and the code 3 show that the run still works on app after the two others came
    // and went.
    int code = ZN_CALL(app, run);
    znLc_log("probe: run returned %d\n", code);
    return code;
  }
  if (strcmp(mode, "released") == 0) {
    znApplication *app = znApplication_ctor(nullptr, 1);
    ZN_CALL(app, init, "probe", argc, argv);
    zn::unRef(app);
    znLc_log("probe: after release %s\n", current() ? "set" : "none");
    // The reference was given up above, so the clean-up must find no application left to release.
    znOOP_CleanUp();
    znLc_log("probe: after cleanup\n");
    return 0;
  }
  if (strcmp(mode, "plugins") == 0 && argc > 2) {
    znClass *k = znPluginManagerClass_Instance();
    znPluginManager_CT *pm = zn::ops<znPluginManager>();
    pm->addPluginsPath(k, argv[2]);
    pm->findAndLoadPlugins(k);
    znLc_log("probe: %d plug-ins\n", pm->getPlugins(k)->count);
    std::string path = std::string(argv[2]) + "/libzntestplugin" ZN_DYLIB_SUFFIX;
    znOOP_CleanUp();
    // RTLD_NOLOAD loads nothing: it yields a handle only when the library is still in the process.
    // Such a handle counts as a reference, which the dlclose below drops.
    void *h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // Reports "gone" only when both the plug-in list and the path list are null.
    znLc_log("probe: after cleanup %s, lists %s\n", h ? "open" : "closed",
             pm->getPlugins(k) || pm->getPluginsPaths(k) ? "kept" : "gone");
    if (h) dlclose(h);
    // Nothing to work on after the clean-up.
    pm->addPluginsPath(k, argv[2]);
    pm->findAndLoadPlugins(k);
    pm->freePlugins(k);
    return 0;
  }
  // An unknown mode, or "plugins" without a folder, ends with a code that no expected run returns.
  return 100;
}
