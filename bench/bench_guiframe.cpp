// GUI frames through the GUI manager on the off-screen context: one frame
// (pulse, validation, paint, glFinish) of a main widget with 200 children,
// and the dispatch of 10,000 motion events through a tree 20 levels deep.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "znapp/znclassmap.h"
#include "zngraphics/znclassmap.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znclassmap.h"

namespace {

// The application, the manager and its main widget on a context of w x h.
struct Gui {
  znPlatformOffscreen *off = nullptr;
  znApplication *app = nullptr;
  znGuiManager *gm = nullptr;
  znWidget *main = nullptr;

  Gui(int w, int h) {
    off = znPlatform_createOffscreen(w, h);
    if (!off) return;
    app = znGuiApplication_ctor(nullptr, 1);
    gm = znGuiManager_ctor(nullptr, 1);
    main = znWidget_ctor(nullptr, 1);
    ZN_CALL(gm, setMainWidget, main);
    ZN_CALL(gm, init, 0, 0, w, h, 1);
  }
  ~Gui() {
    if (!off) return;
    znPainter *p = gm->painter;
    zn::unRef(gm);
    zn::unRef(main);
    zn::unRef(p);
    zn::unRef(app);
    znPlatform_destroyOffscreen(off);
  }
  znWidget *child(znWidget *parent, int x, int y, int w, int h) {
    znWidget *c = znWidget_ctor(nullptr, 1);
    znRect r{x, y, w, h};
    ZN_CALL(c, setRect, &r);
    ZN_CALL(static_cast<znRoot *>(parent), addChild, c);
    return c;
  }
};

void BM_Frame200Children(benchmark::State &state) {
  Gui gui(640, 480);
  if (!gui.off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  ZN_CALL(gui.main, setOpaque, 1);
  for (int i = 0; i < 200; i++) {
    znWidget *c = gui.child(gui.main, (i % 20) * 32, (i / 20) * 32, 28, 28);
    ZN_CALL(c, setOpaque, 1);
  }
  for (auto _ : state) {
    ZN_CALL(gui.main, invalidate);  // the paint walk validates the tree
    ZN_CALL(gui.gm, peek);
    ZN_CALL(gui.gm, paint);
    glFinish();
  }
  state.counters["children"] = 200;
}
BENCHMARK(BM_Frame200Children)->Unit(benchmark::kMicrosecond);

void BM_Motion20Deep(benchmark::State &state) {
  const int events = 10000, depth = 20;
  Gui gui(320, 240);
  if (!gui.off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  znWidget *w = gui.main;
  for (int i = 0; i < depth; i++) w = gui.child(w, 2, 2, 300 - 4 * i, 220 - 4 * i);
  for (auto _ : state) {
    for (int i = 0; i < events; i++) {
      znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
      ZN_CALL(e, mouseEvent, nullptr, ZN_EVENT_MOUSE_MOVED, 0, 0, 100 + (i & 15), 100 + (i & 7));
      ZN_CALL(gui.gm, pushEvent, e);
    }
    ZN_CALL(gui.gm, peek);
  }
  state.SetItemsProcessed(state.iterations() * events);
  state.counters["depth"] = depth;
}
BENCHMARK(BM_Motion20Deep)->Unit(benchmark::kMillisecond);

}  // namespace
