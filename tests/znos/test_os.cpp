// Dynamic libraries, the millisecond clock and the user directory.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "znos/znos.h"
#include "zntest.h"

using steady = std::chrono::steady_clock;

static int64_t msBetween(steady::time_point a, steady::time_point b) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

// The clock is process state: the death test runs in a freshly started copy
// of this program, where no test has started the clock yet.
TEST(TimerDeath, GetTimeBeforeInitStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(znOS_getTime(),
               "zn_assert: znOS_getTime - Uninitialized timer, znOS_initTimer\\(\\) should be "
               "called early in application startup\n");
  GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(Timer, MonotoneMillisecondsAndStartedOnce) {
  steady::time_point before = steady::now();
  znOS_initTimer();
  steady::time_point after = steady::now();
  int64_t t0 = znOS_getTime();
  EXPECT_GE(t0, 0);

  // Every reading lies between the real milliseconds elapsed since just after
  // and just before the start (one either way for the truncation).
  int64_t last = t0;
  for (int i = 0; i < 3; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // A later start does not restart the clock.
    znOS_initTimer();
    steady::time_point s1 = steady::now();
    int64_t t = znOS_getTime();
    steady::time_point s2 = steady::now();
    EXPECT_GE(t, last);
    EXPECT_GE(t, msBetween(after, s1) - 1);
    EXPECT_LE(t, msBetween(before, s2) + 1);
    last = t;
  }
  EXPECT_GE(last, 120 - 1);

  // Successive readings never go back.
  int64_t prev = znOS_getTime();
  for (int i = 0; i < 100000; i++) {
    int64_t t = znOS_getTime();
    ASSERT_GE(t, prev);
    prev = t;
  }
}

static std::string testLib() {
  return std::string(ZN_TESTLIB_DIR) + "/libzntestlib" ZN_DYLIB_SUFFIX;
}

TEST(DynamicLibrary, MissingPathsGiveNone) {
  EXPECT_EQ(znOS_loadLibrary("/nonexistent/libzntestlib" ZN_DYLIB_SUFFIX), nullptr);
  EXPECT_EQ(znOS_loadLibrary("libzn-no-such-library" ZN_DYLIB_SUFFIX), nullptr);
  // A file that is not a library.
  std::string dir = zntest::freshDir("notalib");
  std::string path = dir + "/libfake" ZN_DYLIB_SUFFIX;
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("not a library\n", f);
  fclose(f);
  EXPECT_EQ(znOS_loadLibrary(path.c_str()), nullptr);
}

TEST(DynamicLibrary, LoadsResolvesAndUnloads) {
  void *h = znOS_loadLibrary(testLib().c_str());
  ASSERT_NE(h, nullptr) << testLib();
  auto answer = reinterpret_cast<int (*)(int)>(znOS_resolveLibrarySymbol(h, "zntestlib_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(20), 41);
  // The library's initialiser ran.
  auto *loads = static_cast<int *>(znOS_resolveLibrarySymbol(h, "zntestlib_loads"));
  ASSERT_NE(loads, nullptr);
  EXPECT_EQ(*loads, 1);
  EXPECT_EQ(znOS_resolveLibrarySymbol(h, "zntestlib_missing"), nullptr);
  // Hidden and file-local symbols are not exported.
  EXPECT_EQ(znOS_resolveLibrarySymbol(h, "zntestlib_hidden"), nullptr);
  znOS_unloadLibrary(h);
}

// The library refers to a function nobody defines; lazy binding loads it all
// the same.
TEST(DynamicLibrary, BindsLazily) {
  void *h = znOS_loadLibrary(testLib().c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_NE(znOS_resolveLibrarySymbol(h, "zntestlib_callsUndefined"), nullptr);
  znOS_unloadLibrary(h);
}

TEST(UserDirectory, NoBundleGivesNoneAndSaysSo) {
  testing::internal::CaptureStderr();
  const char *dir = znOS_getUserDirectory(nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir, nullptr);
  EXPECT_EQ(err, "znOS_getUserDirectory: Main bundle not found.\n");
}

TEST(Module, ExportedSymbols) {
  std::set<std::string> syms = zntest::exportedSymbols(std::string(ZN_LIB_PATH) + "/libznos" ZN_DYLIB_SUFFIX);
  ASSERT_FALSE(syms.empty());
  for (const char *want :
       {"znOS_loadLibrary", "znOS_unloadLibrary", "znOS_resolveLibrarySymbol", "znOS_initTimer",
        "znOS_getTime", "znOS_getUserDirectory", "znos_osx_init", "znos_osx_free",
        "znosClassInit", "znosClassFree"})
    EXPECT_TRUE(syms.count(want)) << want;
  for (const std::string &s : syms) {
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
    EXPECT_NE(s, "zn_dllmain");
    EXPECT_NE(s, "started");
  }
}

// Closing a Zenthra library while the process runs frees that library's
// classes and leaves the engine running.
TEST(Library, ClosingAModuleAtRunTimeKeepsTheEngine) {
  std::string path = std::string(ZN_TESTLIB_DIR) + "/libzntestmodule" ZN_DYLIB_SUFFIX;
  testing::internal::CaptureStdout();
  void *h = znOS_loadLibrary(path.c_str());
  ASSERT_NE(h, nullptr) << testing::internal::GetCapturedStdout();
  EXPECT_NE(znOOP_isClassRegistered("tstModuleThing"), nullptr);
  znOS_unloadLibrary(h);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Zenthra - Loading library: zntestmodule\n"), std::string::npos);
  EXPECT_NE(out.find("Zenthra - Freeing library: zntestmodule\n"), std::string::npos);
  EXPECT_EQ(out.find("Cleaning up the system..."), std::string::npos);
  EXPECT_TRUE(znOOP_isStarted());
  EXPECT_EQ(znOOP_isClassRegistered("tstModuleThing"), nullptr);
  EXPECT_NE(znOOP_isClassRegistered("znObject"), nullptr);
}
