// Layout refits: a box of n widgets, nests of box layouts and of widgets that
// each own a box layout, and the box arithmetic on plain arrays for scale.
// Each iteration resizes the top widget and validates it (one refit).
#include <benchmark/benchmark.h>

#include <vector>

#include "zngui/znclassmap.h"

namespace {

znWidget *sizedWidget(znSize min, znSize max) {
  znWidget *w = znWidget_ctor(nullptr, 1);
  ZN_CALL(w, setMinimumSize, min);
  ZN_CALL(w, setMaximumSize, max);
  return w;
}

znWidget *topWidget(znLayout *layout) {
  znWidget *w = znWidget_ctor(nullptr, 1);
  znRect r{0, 0, 640, 480};
  ZN_CALL(w, setRect, &r);
  ZN_CALL(w, setLayout, layout);
  return w;
}

// Toggles the width between two values, then validates: every layout below
// runs once with new lengths.
void refitLoop(benchmark::State &st, znWidget *w, int32_t a, int32_t b) {
  ZN_CALL(w, validate);
  bool flip = false;
  for (auto _ : st) {
    flip = !flip;
    ZN_CALL(w, setSize, znSize{flip ? a : b, 480});
    ZN_CALL(w, validate);
  }
}

// A horizontal box of n widgets (minimum 2, preferred and maximum 20):
// widths between minimum and preferred.
void BM_BoxRefit(benchmark::State &st) {
  int32_t n = (int32_t)st.range(0);
  znBoxLayout *box = znBoxLayout_ctor(nullptr, 1);
  znWidget *w = topWidget(box);
  for (int32_t i = 0; i < n; i++) ZN_CALL(box, addWidget, sizedWidget({2, 2}, {20, 20}));
  refitLoop(st, w, 10 * n, 15 * n);
  st.SetItemsProcessed(st.iterations() * n);
  zn::unRef(w);
}
BENCHMARK(BM_BoxRefit)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

// The same lengths and rects on plain arrays: three sums, then placing.
void BM_PlainBoxArithmetic(benchmark::State &st) {
  int32_t n = (int32_t)st.range(0);
  struct El {
    int32_t min, pref, max;
  };
  std::vector<El> els((size_t)n, El{2, 20, 20});
  std::vector<znRect> rects((size_t)n);
  bool flip = false;
  for (auto _ : st) {
    flip = !flip;
    int32_t a = flip ? 10 * n : 15 * n, s = 2, mn = -s, pref = -s;
    for (const El &e : els) {
      mn += e.min + s;
      pref += e.pref + s;
    }
    float t = (float)((double)(float)(a - mn) / (double)(pref - mn));
    int32_t p = 0;
    for (size_t i = 0; i < els.size(); i++) {
      int32_t len = (int32_t)((float)(els[i].pref - els[i].min) * t + (float)els[i].min);
      rects[i] = znRect{p, 0, len, 480};
      p += len + s;
    }
    benchmark::DoNotOptimize(rects.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_PlainBoxArithmetic)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

// A nest of d levels in one top widget, each level a box layout (orientation
// alternating) holding a widget and the next level: the next box layout
// itself (addElement), or a widget that owns it (ownWidgets).
void nestRefit(benchmark::State &st, bool ownWidgets) {
  int32_t d = (int32_t)st.range(0);
  znBoxLayout *level = znBoxLayout_ctor(nullptr, 1);
  znWidget *w = topWidget(level);
  for (int32_t i = 0; i < d; i++) {
    ZN_CALL(level, addWidget, sizedWidget({2, 2}, {20, 20}));
    if (i == d - 1) break;
    znBoxLayout *next = znBoxLayout_ctor(nullptr, 1);
    ZN_CALL(next, setOrientation, (i + 1) % 2);
    if (ownWidgets) {
      znWidget *child = znWidget_ctor(nullptr, 1);
      ZN_CALL(child, setLayout, next);
      ZN_CALL(level, addWidget, child);
    } else {
      ZN_CALL(next, setParentWidget, w);
      ZN_CALL(level, addElement, next);
    }
    level = next;
  }
  refitLoop(st, w, 300, 400);
  st.SetItemsProcessed(st.iterations() * d);
  zn::unRef(w);
}

void BM_LayoutNestRefit(benchmark::State &st) { nestRefit(st, false); }
BENCHMARK(BM_LayoutNestRefit)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WidgetNestRefit(benchmark::State &st) { nestRefit(st, true); }
BENCHMARK(BM_WidgetNestRefit)->DenseRange(2, 14, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
