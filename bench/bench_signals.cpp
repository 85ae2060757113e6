// Signal emission, connect and object life against GObject and a direct call.
#include <benchmark/benchmark.h>

#include <vector>

#include "zncore/zncore.h"

#ifdef ZN_BENCH_GOBJECT
#include <glib-object.h>
#endif

// Measures how long it takes to emit a signal to one or ten slots, to connect a slot and to create
// and release an object, with GObject versions of the same steps and a plain function call as the
// floor. The slots add to one volatile variable, so their work cannot be optimised away. Objects
// for the emission runs are set up before timing starts.
static volatile intptr_t sink;
static void slot0(znObject *) { sink = sink + 1; }
static void slot2(znObject *, intptr_t a, intptr_t b) { sink = sink + a + b; }
// Kept out of line so that BM_DirectCall pays for a real call.
__attribute__((noinline)) static void direct2(void *, intptr_t a, intptr_t b) { sink = sink + a + b; }

static void BM_ZnEmit(benchmark::State &state) {
  int receivers = (int)state.range(0), nargs = (int)state.range(1);
  znObject *e = znObject_ctor(nullptr, 1);
  std::vector<znObject *> rs;
  for (int i = 0; i < receivers; i++) {
    rs.push_back(znObject_ctor(nullptr, 1));
    // The final argument matches the number of values the slot takes after the object, and the
    // emission below passes that same number.
    if (nargs) zn::connect(e, "changed", rs.back(), "slot", slot2, 2);
    else zn::connect(e, "changed", rs.back(), "slot", slot0, 0);
  }
  for (auto _ : state) {
    if (nargs) zn::emit(e, "changed", 1, 2);
    else zn::emit(e, "changed");
  }
  zn::unRef(e);
  for (znObject *r : rs) zn::unRef(r);
}
BENCHMARK(BM_ZnEmit)->Args({1, 0})->Args({1, 2})->Args({10, 0})->Args({10, 2});

// Passes two values per call, so it compares with the two-argument emission runs.
static void BM_DirectCall(benchmark::State &state) {
  int receivers = (int)state.range(0);
  for (auto _ : state)
    for (int i = 0; i < receivers; i++) direct2(nullptr, 1, 2);
}
BENCHMARK(BM_DirectCall)->Arg(1)->Arg(10);

static void BM_ZnConnect(benchmark::State &state) {
  for (auto _ : state) {
    // Each pass connects on a fresh emitter, so connections do not pile up and slow later passes.
    // Pausing keeps creation and release out of the result, though the pause and resume calls add
    // some cost of their own, here and in BM_GConnect alike.
    state.PauseTiming();
    znObject *e = znObject_ctor(nullptr, 1), *r = znObject_ctor(nullptr, 1);
    state.ResumeTiming();
    zn::connect(e, "changed", r, "slot", slot0, 0);
    state.PauseTiming();
    zn::unRef(e);
    zn::unRef(r);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZnConnect);

static void BM_ZnObjectLife(benchmark::State &state) {
  for (auto _ : state) {
    znObject *o = znObject_ctor(nullptr, 1);
    benchmark::DoNotOptimize(o);
    zn::unRef(o);
  }
}
BENCHMARK(BM_ZnObjectLife);

#ifdef ZN_BENCH_GOBJECT
// A GObject type with one signal of two pointer-sized arguments and one of none.
typedef struct {
  GObject parent;
} BnEmitter;
typedef struct {
  GObjectClass parent;
} BnEmitterClass;
// Generates bn_emitter_get_type and expects the two init functions below under exactly these
// names.
G_DEFINE_TYPE(BnEmitter, bn_emitter, G_TYPE_OBJECT)
static guint sig0, sig2;
// Runs once, when the first emitter is created, so both signal ids are set before any emission
// uses them.
static void bn_emitter_class_init(BnEmitterClass *k) {
  sig0 = g_signal_new("changed0", G_TYPE_FROM_CLASS(k), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
                      nullptr, G_TYPE_NONE, 0);
  sig2 = g_signal_new("changed2", G_TYPE_FROM_CLASS(k), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
                      nullptr, G_TYPE_NONE, 2, G_TYPE_LONG, G_TYPE_LONG);
}
static void bn_emitter_init(BnEmitter *) {}
static void gslot0(GObject *, gpointer) { sink = sink + 1; }
static void gslot2(GObject *, glong a, glong b, gpointer) { sink = sink + a + b; }

static void BM_GEmit(benchmark::State &state) {
  int receivers = (int)state.range(0), nargs = (int)state.range(1);
  GObject *e = (GObject *)g_object_new(bn_emitter_get_type(), nullptr);
  for (int i = 0; i < receivers; i++) {
    // Connecting the same function again adds another handler, so ten connections run it ten times
    // per emission. No receiver objects are involved here, unlike in BM_ZnEmit.
    if (nargs) g_signal_connect(e, "changed2", G_CALLBACK(gslot2), nullptr);
    else g_signal_connect(e, "changed0", G_CALLBACK(gslot0), nullptr);
  }
  for (auto _ : state) {
    // The casts matter because the arguments are variadic: they are read back as glong, and a
    // plain int may be narrower. Emission goes by signal id, while zn::emit is given the name.
    if (nargs) g_signal_emit(e, sig2, 0, (glong)1, (glong)2);
    else g_signal_emit(e, sig0, 0);
  }
  g_object_unref(e);
}
BENCHMARK(BM_GEmit)->Args({1, 0})->Args({1, 2})->Args({10, 0})->Args({10, 2});

static void BM_GConnect(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    GObject *e = (GObject *)g_object_new(bn_emitter_get_type(), nullptr);
    state.ResumeTiming();
    g_signal_connect(e, "changed0", G_CALLBACK(gslot0), nullptr);
    state.PauseTiming();
    g_object_unref(e);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GConnect);

static void BM_GObjectLife(benchmark::State &state) {
  for (auto _ : state) {
    GObject *o = (GObject *)g_object_new(bn_emitter_get_type(), nullptr);
    benchmark::DoNotOptimize(o);
    g_object_unref(o);
  }
}
BENCHMARK(BM_GObjectLife);
#endif
