// The AVL tree, the hash table and the pointer list against their standard
// library counterparts.
#include <benchmark/benchmark.h>

#include <deque>
#include <list>
#include <map>
#include <string>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "zncore/zncore.h"
#include "zncore/znhashtable.h"

// Times the same work on the Zn containers and on their standard counterparts, so that results can
// be read in pairs. Integer benchmarks draw an identical key sequence from a fixed seed; the
// string maps share a seeded list of names in the same way. Inserts and erases need a fresh
// container per iteration, with the part not being measured placed between PauseTiming and
// ResumeTiming, while finds and walks fill one container before the loop. Each Zn object made by a
// constructor call is released with zn::unRef.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(bnIntIntHashTable, znHashTable, VALUE, int32_t, VALUE, int32_t)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(bnIntIntHashTable, znHashTable, VALUE, int32_t, VALUE, int32_t)

namespace {

// Three-way order of the stored element against the given key. It compares instead of subtracting
// because the keys span all of int32_t, where a difference such as 2,000,000,000 -
// (-2,000,000,000) overflows.
int intCompare(const void *stored, const void *given) {
  int32_t a = *static_cast<const int32_t *>(stored), b = *static_cast<const int32_t *>(given);
  return a == b ? 0 : (a > b ? 1 : -1);
}
// Passed to FnSet as a function pointer, so that set pays for a call through a pointer like the
// AVL tree does; the plain std::set can inline its comparison.
bool intLess(int32_t a, int32_t b) { return a < b; }
using FnSet = std::set<int32_t, bool (*)(int32_t, int32_t)>;

// The fixed seed gives every container the same keys in the same unsorted order. They cover the
// full 32-bit range, negatives included, and nothing removes duplicates.
std::vector<int32_t> keys(int64_t n) {
  std::mt19937 rng(42);
  std::vector<int32_t> v((size_t)n);
  for (auto &k : v) k = (int32_t)rng();
  return v;
}

// Element size and comparison must be in place before the first push. The size 4 is that of the
// int32_t keys, and the caller releases the tree.
znAvlTree *newTree() {
  znAvlTree *t = znAvlTree_ctor(nullptr, 1);
  ZN_CALL(t, setElementSize, 4, 0);
  ZN_CALL(t, setCompareFunction, intCompare);
  return t;
}

// Insert: a fresh container filled with n keys per iteration.
void BM_TreeInsert(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    znAvlTree *t = newTree();
    // The loop variable is a reference because push takes the key's address.
    for (int32_t &k : ks) ZN_CALL(t, push, &k);
    benchmark::DoNotOptimize(t->root);
    st.PauseTiming();
    zn::unRef(t);
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_FnSetInsert(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    FnSet s(intLess);
    for (int32_t k : ks) s.insert(k);
    benchmark::DoNotOptimize(s.size());
    st.PauseTiming();
    // Emptying the set while the clock is stopped leaves its destructor, which runs after
    // ResumeTiming, no nodes to free.
    s.clear();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_SetInsert(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    std::set<int32_t> s;
    for (int32_t k : ks) s.insert(k);
    benchmark::DoNotOptimize(s.size());
    st.PauseTiming();
    s.clear();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

// Every lookup hits, in insertion order, so this measures successful searches only.
void BM_TreeFind(benchmark::State &st) {
  auto ks = keys(st.range(0));
  znAvlTree *t = newTree();
  for (int32_t &k : ks) ZN_CALL(t, push, &k);
  for (auto _ : st)
    for (int32_t &k : ks) benchmark::DoNotOptimize(ZN_CALL(t, find, &k));
  st.SetItemsProcessed(st.iterations() * st.range(0));
  zn::unRef(t);
}
void BM_FnSetFind(benchmark::State &st) {
  auto ks = keys(st.range(0));
  FnSet s(ks.begin(), ks.end(), intLess);
  for (auto _ : st)
    for (int32_t k : ks) benchmark::DoNotOptimize(s.find(k));
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_SetFind(benchmark::State &st) {
  auto ks = keys(st.range(0));
  std::set<int32_t> s(ks.begin(), ks.end());
  for (auto _ : st)
    for (int32_t k : ks) benchmark::DoNotOptimize(s.find(k));
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

// Erase: every key of a filled container (the filling is not timed).
void BM_TreeErase(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    // Each iteration empties the tree, so it has to be rebuilt; both the filling and the release
    // of the emptied tree stay outside the timing.
    znAvlTree *t = newTree();
    for (int32_t &k : ks) ZN_CALL(t, push, &k);
    st.ResumeTiming();
    for (int32_t &k : ks) ZN_CALL(t, pop, &k);
    st.PauseTiming();
    zn::unRef(t);
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_FnSetErase(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    FnSet s(ks.begin(), ks.end(), intLess);
    st.ResumeTiming();
    // The destructor at the end of the iteration is timed, but by then the set is empty.
    for (int32_t k : ks) s.erase(k);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_SetErase(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    std::set<int32_t> s(ks.begin(), ks.end());
    st.ResumeTiming();
    for (int32_t k : ks) s.erase(k);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

void BM_TreeWalk(benchmark::State &st) {
  auto ks = keys(st.range(0));
  znAvlTree *t = newTree();
  for (int32_t &k : ks) ZN_CALL(t, push, &k);
  znAvlIterator *i = znAvlIterator_ctor(nullptr, 1);
  for (auto _ : st) {
    // 64 bits wide because 100,000 keys of up to 2^31 in magnitude can reach about 2 * 10^14.
    int64_t sum = 0;
    // first attaches the iterator to the tree and returns the first item; a null item ends the
    // walk. One iterator object serves all iterations, so its construction isn't timed.
    for (znContainerItem *it = ZN_CALL(i, first, t); it; it = ZN_CALL(i, next))
      sum += *static_cast<int32_t *>(it->data);
    // Without a use of the sum the compiler could drop the traversal.
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
  zn::unRef(i);
  zn::unRef(t);
}
void BM_FnSetWalk(benchmark::State &st) {
  auto ks = keys(st.range(0));
  FnSet s(ks.begin(), ks.end(), intLess);
  for (auto _ : st) {
    int64_t sum = 0;
    for (int32_t k : s) sum += k;
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_SetWalk(benchmark::State &st) {
  auto ks = keys(st.range(0));
  std::set<int32_t> s(ks.begin(), ks.end());
  for (auto _ : st) {
    int64_t sum = 0;
    for (int32_t k : s) sum += k;
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

// The hash table never grows: its buckets are set once, the power of two at
// or above the key count (131,072 for 100,000 keys; "buckets" in the output).
int32_t buckets(int64_t n) {
  // Doubles from 1, so 1000 keys give 1024 buckets, and 0 or 1 key gives one. The count must not
  // exceed 2^30, the largest power of two an int32_t holds.
  int32_t b = 1;
  while (b < n) b <<= 1;
  return b;
}

void BM_HashInsert(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    bnIntIntHashTable *h = bnIntIntHashTable_ctor(nullptr, 1);
    // Sizing comes before the first insert and is timed, as is the matching reserve in the
    // unordered_map version.
    ZN_CALL(h, setSize, buckets(st.range(0)));
    for (int32_t &k : ks) ZN_CALL(h, insert, &k, &k);
    benchmark::DoNotOptimize(h->count);
    st.PauseTiming();
    zn::unRef(h);
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
  st.counters["buckets"] = buckets(st.range(0));
}
void BM_UnorderedMapInsert(benchmark::State &st) {
  auto ks = keys(st.range(0));
  for (auto _ : st) {
    std::unordered_map<int32_t, int32_t> m;
    // Makes room for all keys up front so no rehash happens during the inserts, which matches the
    // fixed bucket count of the hash table.
    m.reserve((size_t)st.range(0));
    for (int32_t k : ks) m.emplace(k, k);
    benchmark::DoNotOptimize(m.size());
    st.PauseTiming();
    m.clear();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
void BM_HashFind(benchmark::State &st) {
  auto ks = keys(st.range(0));
  bnIntIntHashTable *h = bnIntIntHashTable_ctor(nullptr, 1);
  ZN_CALL(h, setSize, buckets(st.range(0)));
  // Each key doubles as its own value; both are passed by address.
  for (int32_t &k : ks) ZN_CALL(h, insert, &k, &k);
  for (auto _ : st)
    for (int32_t &k : ks) benchmark::DoNotOptimize(ZN_CALL(h, find, &k));
  st.SetItemsProcessed(st.iterations() * st.range(0));
  st.counters["buckets"] = buckets(st.range(0));
  zn::unRef(h);
}
void BM_UnorderedMapFind(benchmark::State &st) {
  auto ks = keys(st.range(0));
  std::unordered_map<int32_t, int32_t> m;
  m.reserve((size_t)st.range(0));
  for (int32_t k : ks) m.emplace(k, k);
  for (auto _ : st)
    for (int32_t k : ks) benchmark::DoNotOptimize(m.find(k));
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

// Pointer list: n pushes at one end, then n pops from the other, and the same
// mirrored.
void BM_PtrListBothEnds(benchmark::State &st) {
  znPtrList *l = znPtrList_ctor(nullptr, 1);
  // Only its address is stored; the same pointer fills the whole list.
  int x = 0;
  for (auto _ : st) {
    // Each pair of loops leaves the list empty again, so every iteration starts from the same
    // state.
    for (int64_t i = 0; i < st.range(0); i++) ZN_CALL(l, pushBack, &x);
    for (int64_t i = 0; i < st.range(0); i++) ZN_CALL(l, popFront);
    for (int64_t i = 0; i < st.range(0); i++) ZN_CALL(l, pushFront, &x);
    for (int64_t i = 0; i < st.range(0); i++) ZN_CALL(l, popBack);
  }
  // Four loops of n operations each: at n = 1000 one iteration counts as 4000 items.
  st.SetItemsProcessed(st.iterations() * st.range(0) * 4);
  zn::unRef(l);
}
// C needs pushes and pops at both ends, which std::list and std::deque offer and std::vector
// doesn't.
template <class C>
void BM_StdBothEnds(benchmark::State &st) {
  C l;
  int x = 0;
  for (auto _ : st) {
    for (int64_t i = 0; i < st.range(0); i++) l.push_back(&x);
    for (int64_t i = 0; i < st.range(0); i++) l.pop_front();
    for (int64_t i = 0; i < st.range(0); i++) l.push_front(&x);
    for (int64_t i = 0; i < st.range(0); i++) l.pop_back();
    benchmark::DoNotOptimize(l.size());
  }
  st.SetItemsProcessed(st.iterations() * st.range(0) * 4);
}

}  // namespace

BENCHMARK(BM_TreeInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FnSetInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SetInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TreeFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FnSetFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SetFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TreeErase)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FnSetErase)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SetErase)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TreeWalk)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FnSetWalk)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SetWalk)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HashInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HashFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_PtrListBothEnds)->Arg(1000);
BENCHMARK(BM_StdBothEnds<std::list<void *>>)->Arg(1000);
BENCHMARK(BM_StdBothEnds<std::deque<void *>>)->Arg(1000);

// A znString-keyed map against std::map<std::string, int>.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(bnNameMap, znMap, OBJECT, znString, VALUE, int32_t)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(bnNameMap, znMap, OBJECT, znString, VALUE, int32_t)

static std::vector<std::string> names(int n) {
  std::vector<std::string> v;
  std::mt19937 rng(7);
  // The shared nine-character prefix makes each comparison read past it before two names can
  // differ.
  for (int i = 0; i < n; i++) v.push_back("property_" + std::to_string(rng()));
  return v;
}

static void BM_StringMapInsertFind(benchmark::State &state) {
  auto keys = names((int)state.range(0));
  std::vector<znString *> strs;
  for (auto &k : keys) {
    // The strings are built once, outside the timing, and reused as keys by every iteration's map.
    // The references held here are dropped only after the loop.
    znString *s = znString_ctor(nullptr, 1);
    ZN_CALL(s, set, k.c_str());
    strs.push_back(s);
  }
  for (auto _ : state) {
    auto *m = static_cast<znMap *>(bnNameMap_ctor(nullptr, 1));
    int32_t v = 0;
    for (znString *s : strs) ZN_CALL(m, pushBack, s, &v);
    for (znString *s : strs) benchmark::DoNotOptimize(ZN_CALL(m, findValue, s));
    // Releasing the map is timed here, just as the std::map version times its destructor at the
    // end of each iteration.
    zn::unRef(m);
  }
  for (znString *s : strs) zn::unRef(s);
}
BENCHMARK(BM_StringMapInsertFind)->Arg(100)->Arg(10000);

static void BM_StdStringMapInsertFind(benchmark::State &state) {
  auto keys = names((int)state.range(0));
  for (auto _ : state) {
    std::map<std::string, int> m;
    // emplace copies the std::string into the node, so that copy is part of the measured insert.
    for (auto &k : keys) m.emplace(k, 0);
    for (auto &k : keys) benchmark::DoNotOptimize(m.find(k));
  }
}
BENCHMARK(BM_StdStringMapInsertFind)->Arg(100)->Arg(10000);
