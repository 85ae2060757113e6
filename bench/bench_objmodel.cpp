// Method-table calls and object construction against their C++ counterparts.
#include <benchmark/benchmark.h>

#include "zncore/zncore.h"

// Compares a counter called through a method table with one called through a C++ virtual function,
// first for the call alone and then for creating and destroying the object. The install function
// puts bump and counterCreate into the table, and ZN_CALL reaches bump from there.
struct bnCounter : znBaseClass {
  int64_t n;
  int64_t pad[2];
};
struct bnCounter_VT : znBaseClass_VT {
  void (*bump)(bnCounter *o, int64_t by);
};
ZN_PLAIN_CT(bnCounter);
ZN_DECLARE_CLASS(bnCounter, znBaseClass)
ZN_DEFINE_CLASS(bnCounter)
static void bump(bnCounter *o, int64_t by) { o->n += by; }
static int counterCreate(znBaseClass *b) {
  static_cast<bnCounter *>(b)->n = 0;
  return 1;
}
static void install(bnCounter_VT *vt, bnCounter_CT *) {
  vt->bump = bump;
  vt->create = counterCreate;
}

struct CppBase {
  virtual ~CppBase() = default;
  virtual void bump(int64_t by) = 0;
};
// The bump method uses only n. The other fields add size, giving 48 bytes where pointers take 8,
// so new and delete handle more than a bare counter.
struct CppCounter : CppBase {
  void *cls;
  int32_t refcnt = 1;
  int64_t n = 0;
  int64_t pad[2];
  void bump(int64_t by) override { n += by; }
};

static void BM_TableCall(benchmark::State &state) {
  bnCounter *c = bnCounter_ctor(nullptr, 1);
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    ZN_CALL(c, bump, 1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(c->n);
  zn::unRef(c);
}
BENCHMARK(BM_TableCall);

static void BM_VirtualCall(benchmark::State &state) {
  CppBase *c = new CppCounter;
  // Hides where the pointer came from. Otherwise the compiler could see that it is a CppCounter
  // and replace the virtual call with a direct or inlined one.
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    c->bump(1);
    benchmark::ClobberMemory();
  }
  delete c;
}
BENCHMARK(BM_VirtualCall);

static void BM_CtorUnRef(benchmark::State &state) {
  for (auto _ : state) {
    bnCounter *c = bnCounter_ctor(nullptr, 1);
    benchmark::DoNotOptimize(c);
    zn::unRef(c);
  }
}
BENCHMARK(BM_CtorUnRef);

static void BM_NewDelete(benchmark::State &state) {
  for (auto _ : state) {
    CppBase *c = new CppCounter;
    benchmark::DoNotOptimize(c);
    delete c;
  }
}
BENCHMARK(BM_NewDelete);
