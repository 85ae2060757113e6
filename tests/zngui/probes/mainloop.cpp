// A GUI program on one of the main loop's back ends:
//   zngui_probe_mainloop window W H     a window on $DISPLAY; input from outside
//   zngui_probe_mainloop headless W H [close]
//                                       off-screen; the input below is injected
//                                       one step a frame, then Control-Q (or the
//                                       close box)
// The main window (W x H) holds "target" at (20, 30, 60, 40), filled with
// (200, 40, 40); the main window is filled with (40, 40, 200). The target
// logs the mouse events it receives; at its destruction (in the clean-up) the
// probe logs whether a GL context is still current. Exits with run's result.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "znapp/znclassmap.h"
#include "zncore/znlog.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znclassmap.h"

static int frameCount = 0;
static bool headless = false, closeBox = false;

static void received(znObject *, znEvent *e) {
  auto *m = reinterpret_cast<znMouseEvent *>(e);
  znLc_log("probe: target got %d at %d, %d buttons %d\n", e->type, m->x, m->y, m->buttons);
}

static void destroyed(znObject *, znObject *) {
  znLc_log("probe: context at clean-up: %s\n", glGetString(GL_VERSION) ? "current" : "none");
}

// One injected step a frame; what a step queues is dispatched the next frame.
static void pulsing(znObject *) {
  znPlatformWindow *s = znOSWindow_getSurface();
  if (++frameCount, !headless) return;
  switch (frameCount) {
    case 1: znPlatform_injectMove(s, 30.7, 41.2, 0); break;
    case 2: znPlatform_injectButton(s, ZN_PLATFORM_MOUSE_LEFT, 1, 0); break;
    case 3: znPlatform_injectMove(s, 50.0, 45.9, 0); break;  // a drag
    case 4: znPlatform_injectButton(s, ZN_PLATFORM_MOUSE_LEFT, 0, 0); break;
    case 5:
      znPlatform_injectButton(s, ZN_PLATFORM_MOUSE_RIGHT, 1, 0);
      znPlatform_injectButton(s, ZN_PLATFORM_MOUSE_RIGHT, 0, 0);
      break;
    case 6:
      if (closeBox)
        znPlatform_injectClose(s);
      else
        znPlatform_injectKey(s, 'Q', ZN_PLATFORM_MOD_CONTROL);
      break;
    default: break;
  }
}

static void fill(znWidget *w, int r, int g, int b) {
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor c{r, g, b, 255};
  ZN_CALL(p, setColor, znPaletteColor_Widget, &c);
  ZN_CALL(w, setPalette, p);  // a copy
  zn::unRef(p);
  ZN_CALL(w, setOpaque, 1);
}

int main(int argc, char **argv) {
  if (argc < 4) return 2;
  headless = strcmp(argv[1], "headless") == 0;
  closeBox = argc > 4 && strcmp(argv[4], "close") == 0;
  const int w = atoi(argv[2]), h = atoi(argv[3]);
  znGuiApplication *app = znGuiApplication_ctor(nullptr, 1);
  znApplication *a = app;
  ZN_CALL(a, init, "probe", argc, argv);
  znMainWindow *main = znMainWindow_ctor(nullptr, 1);
  ZN_CALL(main, init, 0, 0, w, h, 1);
  fill(main, 40, 40, 200);
  znWidget *target = znWidget_ctor(nullptr, 1);
  const znRect r{20, 30, 60, 40};
  ZN_CALL(target, setRect, &r);
  fill(target, 200, 40, 40);
  ZN_CALL(static_cast<znRoot *>(main), addChild, target);
  for (const char *sig : {"mousePressed", "mouseReleased", "mouseMoved", "mouseDragged"})
    zn::connect(target, sig, target, "received", received, 1);
  zn::connect(target, "destroyed", app, "destroyed", destroyed, 1);
  zn::connect(main, "pulsing", main, "pulsing", pulsing, 0);
  if (headless) znOSWindow_setBackend(ZN_OSWINDOW_HEADLESS);
  const int code = ZN_CALL(a, run);
  printf("probe: run returned %d after %d frames\n", code, frameCount);
  return code;
}
