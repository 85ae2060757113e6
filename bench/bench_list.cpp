// Lists of 10,000 rows through a main window on the off-screen context, in
// the demonstration's font: making and adding the rows, the layout pass, one
// frame (pulse, paint, glFinish) of the list at the top and scrolled to the
// middle (and of 100 rows for scale), a frame that scrolls by one row, and
// opening and closing a combo box of 10,000 rows.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "znapp/znclassmap.h"
#include "zngraphics/znclassmap.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znclassmap.h"

namespace {

constexpr int kRows = 10000;

// The application, its main window of w x h and the font.
struct Gui {
  znPlatformOffscreen *off = nullptr;
  znApplication *app = nullptr;
  znMainWindow *mw = nullptr;
  znPainter *painter = nullptr;

  Gui(int w, int h) {
    off = znPlatform_createOffscreen(w, h);
    if (!off) return;
    app = znGuiApplication_ctor(nullptr, 1);
    znImageFont *font = znImageFont_ctor(nullptr, 1);
    if (ZN_CALL(static_cast<znFont *>(font), load, ZN_BENCH_FONT))
      zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, static_cast<znFont *>(font));
    mw = znMainWindow_ctor(nullptr, 1);
    ZN_CALL(mw, init, 0, 0, w, h, 1);
    painter = mw->guiManager->painter;
  }
  ~Gui() {
    if (!off) return;
    zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, (znFont *)nullptr);
    zn::unRef(painter);
    zn::unRef(app);  // releases the main window
    znPlatform_destroyOffscreen(off);
  }
  void frame() {
    ZN_CALL(mw->guiManager, peek);
    ZN_CALL(mw->guiManager, paint);
    glFinish();
  }
};

void addRows(znListWidget *l, int n = kRows) {
  char text[64];
  zn::Local<znString> s;
  for (int i = 0; i < n; i++) {
    snprintf(text, sizeof text, "znListWidget Element %d", i);
    ZN_CALL(s.get(), set, text);
    znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
    ZN_CALL(static_cast<znBaseElement *>(e), setText, s.get());
    ZN_CALL(l, addElement, e);
  }
}

// A list of n rows at (10, 10, 300, 220) in the main window, laid out.
znListWidget *bigList(Gui &gui, int n = kRows) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  addRows(l, n);
  const znRect r{10, 10, 300, 220};
  ZN_CALL(static_cast<znWidget *>(l), setRect, &r);
  ZN_CALL(static_cast<znRoot *>(gui.mw), addChild, l);
  return l;
}

void BM_ListAddRows(benchmark::State &state) {
  Gui gui(320, 240);
  for (auto _ : state) {
    znListWidget *l = znListWidget_ctor(nullptr, 1);
    addRows(l);
    state.PauseTiming();
    zn::unRef(l);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListAddRows)->Unit(benchmark::kMillisecond);

void BM_ListLayoutPass(benchmark::State &state) {
  Gui gui(320, 240);
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  addRows(l);
  for (auto _ : state)
    benchmark::DoNotOptimize(ZN_CALL(static_cast<znWidget *>(l), getPreferredSize));
  state.SetItemsProcessed(state.iterations() * kRows);
  zn::unRef(l);
}
BENCHMARK(BM_ListLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_ListFrame(benchmark::State &state) {
  Gui gui(320, 240);
  if (!gui.off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  znListWidget *l = bigList(gui, (int)state.range(0));
  ZN_CALL(l->vbar, setValue, state.range(1) ? ZN_CALL(l->vbar, getMaximum) / 2 : 0);
  gui.frame();
  for (auto _ : state) gui.frame();
  state.counters["rows"] = (double)state.range(0);
  state.counters["scrolled"] = (double)state.range(1);
}
// 100 rows for scale: the rows in view cost the same, the rest is the walk
// over every row.
BENCHMARK(BM_ListFrame)
    ->Args({kRows, 0})
    ->Args({kRows, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// A frame that also moves the bar by one row.
void BM_ListScrollFrame(benchmark::State &state) {
  Gui gui(320, 240);
  if (!gui.off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  znListWidget *l = bigList(gui);
  const int32_t top = ZN_CALL(l->vbar, getMaximum), step = ZN_CALL(l->vbar, getLineStep);
  int32_t v = 0;
  for (auto _ : state) {
    v = v + step > top ? 0 : v + step;
    ZN_CALL(l->vbar, setValue, v);
    gui.frame();
  }
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMicrosecond);

// Opening (layout pass and fitting) and closing a combo box of 10,000 rows.
void BM_ComboOpenClose(benchmark::State &state) {
  Gui gui(320, 240);
  if (!gui.off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  znComboBox *c = znComboBox_ctor(nullptr, 1);
  char text[64];
  zn::Local<znString> s;
  for (int i = 0; i < kRows; i++) {
    snprintf(text, sizeof text, "znComboBox Element %d", i);
    ZN_CALL(s.get(), set, text);
    ZN_CALL(c, addElement, s.get(), nullptr, nullptr);
  }
  const znRect r{10, 10, 200, 20};
  ZN_CALL(static_cast<znWidget *>(c), setRect, &r);
  ZN_CALL(static_cast<znRoot *>(gui.mw), addChild, c);
  for (auto _ : state) {
    ZN_CALL(c, popUp);
    ZN_CALL(c, closePopUp);
  }
}
BENCHMARK(BM_ComboOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
