// Runs in a fresh process and folder. "classes": which window and menu
// classes the library registered at load, then after a menu and a menu bar
// were made. "images": paints a 64 x 48 window on the off-screen context
// (the folder holds images/) and prints the pixels at the centres of its
// icon, close and maximise images.
#include <cstdio>
#include <cstring>

#include "zngraphics/znpainter.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znclassmap.h"

static void registered(const char *when) {
  for (const char *name : {"znMainWindow", "znMenu", "znMenuBar", "znWindow", "znMenuItemMap",
                           "znMenuBarItemMap"})
    printf("%s %s %d\n", when, name, znOOP_isClassRegistered(name) ? 1 : 0);
}

static void pixel(const char *name, int x, int y) {
  uint8_t px[4] = {0, 0, 0, 0};
  znPlatform_readPixels(48, x, y, 1, 1, px);
  printf("%s %d %d %d %d\n", name, px[0], px[1], px[2], px[3]);
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "";
  if (strcmp(mode, "classes") == 0) {
    registered("load");
    zn::unRef(znMenu_ctor(nullptr, 1));
    zn::unRef(znMenuBar_ctor(nullptr, 1));
    registered("made");
    return 0;
  }
  if (strcmp(mode, "images") == 0) {
    znPlatformOffscreen *off = znPlatform_createOffscreen(64, 48);
    if (!off) return 2;
    znPainter *p = znPainter_ctor(nullptr, 1);
    ZN_CALL(p, setSize, 64, 48);
    znWindow *w = znWindow_ctor(nullptr, 1);
    znRect r{0, 0, 64, 48};
    ZN_CALL(static_cast<znWidget *>(w), setRect, &r);
    ZN_CALL(p, beginPaint);
    ZN_CALL(static_cast<znWidget *>(w), dispatchPaint, p);
    ZN_CALL(p, endPaint);
    pixel("icon", 4 + 8, 5 + 8);
    pixel("close", 64 - 22 + 8, 3 + 8);
    pixel("maximize", 64 - 39 + 8, 3 + 8);
    zn::unRef(w);
    zn::unRef(p);
    znPlatform_destroyOffscreen(off);
    return 0;
  }
  return 1;
}
