// Logging, memory tracker and utilities.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

TEST(Log, LinesReachStandardOutputAndTheFileAtOnce) {
  testing::internal::CaptureStdout();
  // The argument looks like a format itself. It must come out as plain text, so the finished line
  // may not go through formatting a second time.
  znLc_log("100%% sure %s\n", "%d");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% sure %d\n");
  std::string log = zntest::readFile("zenthra.log");
  // The line has 13 characters and must be the last thing in the file. The log is still open while
  // it is read, so each line has to reach the file without waiting for a close.
  EXPECT_EQ(log.rfind("100% sure %d\n"), log.size() - 13);
  EXPECT_EQ(log.find("# Zenthra OOP Engine started - Version 1.0.20\n# Running Debug Version\n\n"), 0u);
  // A second open keeps the file in use.
  EXPECT_EQ(znLc_openLogFile("elsewhere.log"), 1);
  EXPECT_NE(access("elsewhere.log", F_OK), 0);
}

TEST(Log, LongLinesAreCutTo511) {
  std::string big(600, 'a');
  testing::internal::CaptureStdout();
  znLc_log("%s", big.c_str());
  // 511 characters and the closing zero make 512 bytes; the rest of the 600 is dropped.
  EXPECT_EQ(testing::internal::GetCapturedStdout().size(), 511u);
}

TEST(Log, AssertLogsOnlyWhenFalse) {
  testing::internal::CaptureStdout();
  zn_assert(1, "fine");
  // zn_assert only prints and returns, so the code after it still runs with the condition false.
  // The ZN_ASSERT macro in the next test ends the process.
  zn_assert(0, "znX::op - broken");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "zn_assert: znX::op - broken\n");
}

TEST(LogDeath, AssertPairStopsWithTheMessageOnStandardError) {
  EXPECT_DEATH(ZN_ASSERT(1 == 2, "znX::op - stop here"), "zn_assert: znX::op - stop here");
}

TEST(Utilities, RoundTable) {
  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, while 0.49 gives 0. 1e10 is beyond
  // the largest int32_t, 2147483647, and is held at the limit; a bare cast of such a value has no
  // defined result in C++.
  struct {
    float v;
    int32_t r;
  } cases[] = {{2.5f, 3},   {-2.5f, -3},  {2.49f, 2},          {-0.5f, -1},        {0.f, 0},
               {0.49f, 0},  {-0.49f, 0},  {1e10f, INT32_MAX},  {-1e10f, INT32_MIN}, {7.f, 7},
               {-7.5f, -8}, {3.5f, 4}};
  for (auto &c : cases) EXPECT_EQ(znCu_round(c.v), c.r) << c.v;
}

TEST(Utilities, FmtMsgIsSafeOnItsOwnBuffer) {
  char *m = znCu_fmtMsg("abc%d", 1);
  EXPECT_STREQ(m, "abc1");
  // m points to the buffer that this call also returns its result in. Both arguments must be read
  // before the buffer is overwritten, otherwise the text would change while it is being copied.
  EXPECT_STREQ(znCu_fmtMsg("%s-%s", m, m), "abc1-abc1");
  std::string big(600, 'z');
  EXPECT_EQ(strlen(znCu_fmtMsg("%s", big.c_str())), 511u);
}

TEST(Utilities, CaseConversionSharesOneBuffer) {
  char *u = znCu_sToUpper("Hello, World 1");
  EXPECT_STREQ(u, "HELLO, WORLD 1");
  char *l = znCu_sToLower("MiXeD");
  // Both functions return the same buffer, so the second call turns the text behind u into
  // "mixed". A caller who needs both results has to copy the first.
  EXPECT_EQ(u, l);
  EXPECT_STREQ(u, "mixed");
}

TEST(Utilities, ExpandEnvStringTable) {
  setenv("ZN_TEST_HOME", "/home/zn", 1);
  unsetenv("ZN_TEST_UNSET");
  // A value is put in as it is, so a slash before the reference and one at the start of the value
  // both stay. Only an unset variable gives -1; a text without a reference, or with one that is
  // never closed, is copied and counts as success.
  struct {
    const char *in;
    int result;
    const char *out;
  } cases[] = {
      {"$(ZN_TEST_HOME)/fonts", 1, "/home/zn/fonts"},
      {"pre/$(ZN_TEST_HOME)/x", 1, "pre//home/zn/x"},
      {"$(ZN_TEST_UNSET)/x", -1, "$(ZN_TEST_UNSET)/x"},
      {"no reference", 1, "no reference"},
      {"open $(ZN_TEST_HOME", 1, "open $(ZN_TEST_HOME"},
  };
  for (auto &c : cases) {
    // The filler shows that the output is written in every case, also when the result is -1.
    char out[256] = "untouched";
    EXPECT_EQ(znCu_expandEnvString(out, c.in), c.result) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(Utilities, UniqueIdsDifferAndReseedTheGenerator) {
  uint32_t a = znCu_genUniqueId(), b = znCu_genUniqueId();
  EXPECT_NE(a, b);
  // An id reseeds the generator with the current second and draws once.
  for (int attempt = 0; attempt < 3; attempt++) {
    // The expected number is rebuilt by hand: seed with the same second, skip the one draw of the
    // id, compare the next. If the second changed in between, the seed is unknown and the attempt
    // is repeated. Any sequence a caller seeded with srand is therefore lost once an id is made.
    time_t t0 = time(nullptr);
    (void)znCu_genUniqueId();
    int next = znRand_randInt();
    if (time(nullptr) != t0) continue;
    srand((unsigned)t0);
    (void)rand();
    EXPECT_EQ(next, rand());
    return;
  }
  FAIL() << "clock kept moving";
}

TEST(Random, RangesHold) {
  for (int i = 0; i < 20000; i++) {
    // The maximum is excluded here, giving 0 to 9, while the functions with two bounds may return
    // either bound and accept them in the wrong order.
    int32_t v = znRand_randIntMax(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    int32_t m = znRand_randIntMinMax(5, 1);
    ASSERT_GE(m, 1);
    ASSERT_LE(m, 5);
    float f = znRand_randFloat();
    ASSERT_GE(f, 0.f);
    ASSERT_LT(f, 1.f);
    float g = znRand_randFloatMinMax(3.f, -1.f);
    ASSERT_GE(g, -1.f);
    ASSERT_LE(g, 3.f);
  }
  // With equal seeds the swapped bounds give the same number, so their order has no influence on
  // the draw.
  srand(7);
  int32_t x = znRand_randIntMinMax(1, 5);
  srand(7);
  EXPECT_EQ(znRand_randIntMinMax(5, 1), x);
}

TEST(Memory, TrackerCountsAndReports) {
  znMemStatus st;
  EXPECT_EQ(znm_getmemstatus(nullptr), -1);
  testing::internal::CaptureStdout();
  znm_dumpblocks();
  std::string clean = testing::internal::GetCapturedStdout();
  // The report must start from zero calls, so this test needs a process in which nothing has been
  // allocated through the tracker before it.
  EXPECT_EQ(clean,
            "\n# MEMORY LOG\n\n - All memory blocks freed\n\n - Total Memory Unfreed: 0 bytes, "
            "blocks: 0\n\n - Alloc calls: 0, free calls: 0\n\n# END MEMORY LOG");

  void *a = znm_dbg_alloc(16, "a.cpp", 10, "znThing");
  void *b = znm_dbg_alloc(8, "b.cpp", 20, "char");
  EXPECT_EQ(znm_getmemstatus(&st), 2);
  EXPECT_EQ(st.totalmem, 24);
  // The newest block stands first in the list, which also sets the order of the report below.
  EXPECT_EQ(st.first->address, b);
  // The total goes from 16 + 8 = 24 to 16 + 32 = 48. The block may move, so b takes the new
  // address. It keeps the line and type of its first allocation, and the report still counts two
  // alloc calls.
  b = znm_dbg_realloc(b, 32);
  znm_getmemstatus(&st);
  EXPECT_EQ(st.totalmem, 48);
  EXPECT_EQ(znm_findblock(b)->size, 32);

  testing::internal::CaptureStdout();
  znm_dumpblocks();
  std::string leak = testing::internal::GetCapturedStdout();
  EXPECT_NE(leak.find("\n * FOUND MEMORY LEAK!: *\n\n @ Unfreed block: b.cpp:\tLine 20,"),
            std::string::npos);
  EXPECT_NE(leak.find("size:32, type: char\n @ Unfreed block: a.cpp:\tLine 10,"), std::string::npos);
  EXPECT_NE(leak.find(" - Total Memory Unfreed: 48 bytes, blocks: 2\n\n - Alloc calls: 2, free calls: 0"),
            std::string::npos);

  znm_dbg_free(a, "a.cpp", 11);
  znm_dbg_free(b, "b.cpp", 21);
  EXPECT_EQ(znm_getmemstatus(&st), 0);

  // An untracked address is reported, not freed.
  int onStack = 0;
  testing::internal::CaptureStdout();
  // The address of a local variable was never handed out by the tracker. Passing it on to the real
  // free would corrupt the heap.
  znm_dbg_free(&onStack, "c.cpp", 5);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: Trying to remove an invalid block: "),
            std::string::npos);
  znm_dbg_free(nullptr, "c.cpp", 6);
}
