// Int arrays and strings against std::vector<int> and std::string, with the
// heap allocations each operation makes ("allocs/op").
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zncore/zncore.h"

// Counts calls of the allocator while a benchmark loop runs (not under the
// sanitizers, which bring their own allocator).
static long allocs = 0;
// Both hooks and benchmarks share this switch. The hooks add to allocs only while it is on, so
// set-up done before a Count exists stays out of the figures.
static bool counting = false;
#if !defined(__SANITIZE_ADDRESS__)
// The C library's own entry points. The hooks must forward to these, since calling malloc from
// inside the replacement would recurse without end.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *__libc_calloc(size_t, size_t);
// Defining malloc in the executable replaces it for the whole process, so allocations by the
// standard containers pass through here too. free needs no replacement, because the blocks still
// come from the C library's allocator.
extern "C" void *malloc(size_t n) {
  if (counting) allocs++;
  return __libc_malloc(n);
}
// Each call counts as one allocation, even when the block grows where it lies.
extern "C" void *realloc(void *p, size_t n) {
  if (counting) allocs++;
  return __libc_realloc(p, n);
}
extern "C" void *calloc(size_t a, size_t b) {
  if (counting) allocs++;
  return __libc_calloc(a, b);
}
#endif

// Opens and closes the counted stretch by scope: declare it after the set-up and before the loop.
// Releases that follow the loop still run with counting on, but calls of free add nothing.
struct Count {
  benchmark::State &state;
  double ops;
  explicit Count(benchmark::State &s, double perIteration) : state(s), ops(perIteration) {
    // The library may call a benchmark function several times while it looks for a good iteration
    // count, so each run starts from zero.
    allocs = 0;
    counting = true;
  }
  ~Count() {
    counting = false;
    // The iteration count is final only after the loop, hence the division here. Example: 5
    // allocations per iteration of 16 appends give 5 / 16, about 0.31, however many iterations
    // ran.
    state.counters["allocs/op"] = (double)allocs / ((double)state.iterations() * ops);
    state.SetItemsProcessed((int64_t)((double)state.iterations() * ops));
  }
};

// The array is made and released inside the loop, so each iteration pays for the whole growth from
// a new array to n elements.
static void BM_znIntArray_PushBack(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  Count c(state, n);
  for (auto _ : state) {
    znIntArray *a = znIntArray_ctor(nullptr, 1);
    for (int32_t i = 0; i < n; i++) {
      int32_t v = i;  // the counter stays out of memory
      ZN_CALL(a, pushBack, &v);
    }
    benchmark::DoNotOptimize(a->data);
    zn::unRef(a);
  }
}
BENCHMARK(BM_znIntArray_PushBack)->Arg(16)->Arg(1 << 10)->Arg(1 << 16);

static void BM_Vector_PushBack(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  Count c(state, n);
  for (auto _ : state) {
    // Nothing is reserved, so the vector grows step by step. Where capacity doubles, 16 elements
    // take the capacities 1, 2, 4, 8 and 16, thus five allocations.
    std::vector<int> v;
    for (int32_t i = 0; i < n; i++) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_Vector_PushBack)->Arg(16)->Arg(1 << 10)->Arg(1 << 16);

// The size is set first so that the direct writes to data stay within the array. The caller owns
// the result and ends it with zn::unRef.
static znIntArray *filled(int32_t n) {
  znIntArray *a = znIntArray_ctor(nullptr, 1);
  ZN_CALL(a, setSize, n);
  for (int32_t i = 0; i < n; i++) static_cast<int32_t *>(a->data)[i] = i;
  return a;
}

// Indexed reads through the method table (three checks each).
static void BM_znIntArray_GetAt(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  znIntArray *a = filled(n);
  Count c(state, n);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i < n; i++) sum += *static_cast<int32_t *>(ZN_CALL(a, getAt, i));
    benchmark::DoNotOptimize(sum);
  }
  zn::unRef(a);
}
BENCHMARK(BM_znIntArray_GetAt)->Arg(1 << 10);

// The same reads through the inline form: getAt's checks without the table
// call, over the array's own size.
static void BM_znIntArray_ArrayAt(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  znIntArray *a = filled(n);
  Count c(state, n);
  for (auto _ : state) {
    // Makes the compiler assume that memory may have changed, so the elements are read again in
    // each iteration instead of one sum being reused.
    benchmark::DoNotOptimize(a->data);
    int64_t sum = 0;
    for (int32_t i = 0; i < a->size; i++) sum += *zn::arrayAt<int32_t>(a, i);
    benchmark::DoNotOptimize(sum);
  }
  zn::unRef(a);
}
BENCHMARK(BM_znIntArray_ArrayAt)->Arg(1 << 10);

// Indexed reads of the data field, as callers index it directly.
static void BM_znIntArray_Data(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  znIntArray *a = filled(n);
  Count c(state, n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a->data);
    const int32_t *d = static_cast<const int32_t *>(a->data);
    int64_t sum = 0;
    for (int32_t i = 0; i < a->size; i++) sum += d[i];
    benchmark::DoNotOptimize(sum);
  }
  zn::unRef(a);
}
BENCHMARK(BM_znIntArray_Data)->Arg(1 << 10);

static void BM_Vector_Index(benchmark::State &state) {
  const int32_t n = (int32_t)state.range(0);
  // Built before the Count, so the vector's one allocation is not part of the result.
  std::vector<int> v(n);
  for (int32_t i = 0; i < n; i++) v[i] = i;
  Count c(state, n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.data());
    int64_t sum = 0;
    for (int32_t i = 0; i < n; i++) sum += v[i];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Vector_Index)->Arg(1 << 10);

static const char *kShort = "hello";
static const char *kLong = "a text well beyond any small-string buffer, 64 characters long.";

// Alternating texts of two lengths, so every set resizes.
static void BM_znString_Set(benchmark::State &state) {
  znString *s = znString_ctor(nullptr, 1);
  Count c(state, 2);
  for (auto _ : state) {
    const char *l = kLong, *h = kShort;
    // Hides the pointers' values from the compiler, which could otherwise work out the text
    // lengths and copies in advance.
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(h);
    ZN_CALL(s, set, l);
    ZN_CALL(s, set, h);
    benchmark::DoNotOptimize(s->chars->data);
  }
  zn::unRef(s);
}
BENCHMARK(BM_znString_Set);

static void BM_StdString_Set(benchmark::State &state) {
  // The string outlives the iterations and keeps its capacity in common libraries: the first long
  // text allocates, later sets reuse the buffer, and allocs/op tends to zero.
  std::string s;
  Count c(state, 2);
  for (auto _ : state) {
    const char *l = kLong, *h = kShort;
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(h);
    s = l;
    s = h;
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdString_Set);

// A string built in place, as callers do, set once and ended.
static void BM_znString_InPlace(benchmark::State &state) {
  // The storage is on the stack and reused by each iteration, so the string is ended with
  // zn::destroy before the next one is constructed over the same bytes.
  alignas(16) unsigned char mem[sizeof(znString)];
  Count c(state, 1);
  for (auto _ : state) {
    znString *s = znString_ctor(mem, 1);
    ZN_CALL(s, set, kShort);
    benchmark::DoNotOptimize(s->chars->data);
    zn::destroy(s);
  }
}
BENCHMARK(BM_znString_InPlace);

static void BM_StdString_Local(benchmark::State &state) {
  Count c(state, 1);
  for (auto _ : state) {
    // Five characters fit the buffer inside std::string in the common libraries, so this normally
    // allocates nothing.
    std::string s(kShort);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdString_Local);

// 64 appends of an 8-character string onto an emptied string.
static void BM_znString_Cat(benchmark::State &state) {
  znString *s = znString_ctor(nullptr, 1);
  znString *piece = znString_ctor(nullptr, 1);
  ZN_CALL(piece, set, "12345678");
  Count c(state, 64);
  for (auto _ : state) {
    ZN_CALL(s, set, "");
    // Each iteration ends at 64 * 8 = 512 characters, so the work does not grow with the iteration
    // count.
    for (int i = 0; i < 64; i++) ZN_CALL(s, cat, piece);
    benchmark::DoNotOptimize(s->chars->data);
  }
  zn::unRef(piece);
  zn::unRef(s);
}
BENCHMARK(BM_znString_Cat);

static void BM_StdString_Cat(benchmark::State &state) {
  std::string s;
  std::string piece = "12345678";
  Count c(state, 64);
  for (auto _ : state) {
    // Clearing normally keeps the capacity, so only the first iteration pays for growing to 512
    // characters.
    s.clear();
    for (int i = 0; i < 64; i++) s += piece;
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdString_Cat);
