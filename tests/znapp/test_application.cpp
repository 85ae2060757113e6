// The application object: class-level application and command line, init,
// terminate, peek, release; run to the end in a probe of its own.
#include <gtest/gtest.h>

#include <string>

#include "znapp/znclassmap.h"
#include "znos/znos.h"
#include "znroundtrip.h"
#include "zntest.h"

// Turns a byte offset in a method table into an index of pointers: with 8-byte pointers, offset
// 384 is slot 48.
constexpr size_t slot(size_t offset) { return offset / sizeof(void *); }
// These pin the table layout at compile time. A method added, removed or moved ahead of init
// shifts its slot and stops the build, as does a change between init and isRunning, which lie five
// slots apart.
static_assert(slot(offsetof(znApplication_VT, init)) == 48);
static_assert(slot(offsetof(znApplication_VT, isRunning)) == 53);
static_assert(sizeof(znApplication_CT) == sizeof(znClassOps) + 3 * sizeof(void *));

static znClass *appClass() { return znApplicationClass_Instance(); }
static znApplication *current() { return zn::ops<znApplication>()->getApplication(appClass()); }

// Applications made here are released quietly.
static void release(znApplication *a) {
  // Destroying an application prints a debug line, which the capture swallows. Google Test allows
  // one stdout capture at a time, so this must not be called while another is open.
  testing::internal::CaptureStdout();
  zn::unRef(a);
  testing::internal::GetCapturedStdout();
}

TEST(Application, CreateAndInitMakeTheApplication) {
  znApplication *a = znApplication_ctor(nullptr, 1);
  // Creation alone is enough to become the application; init is not needed for it.
  EXPECT_EQ(current(), a);
  EXPECT_EQ(a->running, 0);
  EXPECT_EQ(a->exitcode, 0);
  EXPECT_GE(znOS_getTime(), 0);
  znApplication *b = znApplication_ctor(nullptr, 1);
  EXPECT_EQ(current(), b);
  char *argv[] = {(char *)"prog", nullptr};
  // init takes the place back for an older instance, so the last one created or initialised holds
  // it.
  ZN_CALL(a, init, "a", 1, argv);
  EXPECT_EQ(current(), a);
  ZN_CALL(b, init, "b", 1, argv);
  EXPECT_EQ(current(), b);
  // An uncreated instance is not the application.
  znApplication *proto = znApplication_ctor(nullptr, 0);
  // With 0 as the second constructor argument the class-level application stays as it was.
  EXPECT_EQ(current(), b);
  // This instance was never created, so its memory is freed directly instead of through unRef.
  znm_free(proto);
  // The first is not released by the second.
  EXPECT_EQ(a->refcnt, 1);
  // Released while b holds the place.
  release(a);
  release(b);
}

TEST(Application, InitKeepsTheCommandLineLastCallWins) {
  znApplication *a = znApplication_ctor(nullptr, 1);
  char *first[] = {(char *)"prog", (char *)"-x", nullptr};
  char *second[] = {(char *)"other", nullptr};
  // Values that differ from the defaults, so the zeros checked below can only come from init.
  a->running = 1;
  a->exitcode = 7;
  EXPECT_EQ(ZN_CALL(a, init, "first", 2, first), 1);
  znApplication_CT *ct = zn::ops<znApplication>();
  EXPECT_EQ(ct->getArgc(appClass()), 2);
  EXPECT_EQ(ct->getArgv(appClass()), first);  // the vector itself, not a copy
  EXPECT_STREQ(ZN_CALL(a, getName), "first");
  EXPECT_EQ(a->running, 0);
  EXPECT_EQ(a->exitcode, 0);
  // The engine is running: the name does not restart it.
  EXPECT_EQ(znOOP_isStarted(), 1);
  EXPECT_NE(znOOP_isClassRegistered("znApplication"), nullptr);

  // A second init on the same object replaces everything: a null name reads back as an empty
  // string, and the vector is stored even with a count of 0.
  EXPECT_EQ(ZN_CALL(a, init, nullptr, 0, second), 1);
  EXPECT_EQ(ct->getArgc(appClass()), 0);
  EXPECT_EQ(ct->getArgv(appClass()), second);
  EXPECT_STREQ(ZN_CALL(a, getName), "");
  EXPECT_EQ(current(), a);
  release(a);
}

TEST(Application, TerminateStoresTheCodeAndStopsTheLoop) {
  znApplication *a = znApplication_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(a, isRunning), 0);
  a->running = 1;
  EXPECT_EQ(ZN_CALL(a, isRunning), 1);
  for (int32_t code : {5, -1, 0}) {
    // Set again on each pass, because the terminate before it cleared the flag. The codes cover a
    // positive, a negative and a zero value.
    a->running = 1;
    ZN_CALL(a, terminate, code);
    EXPECT_EQ(a->exitcode, code);
    EXPECT_EQ(ZN_CALL(a, isRunning), 0);
  }
  // The base loop body ends the loop with 0.
  a->running = 1;
  // Starts from 9 so that the 0 expected below has to be written by the loop body.
  a->exitcode = 9;
  ZN_CALL(a, mainLoop);
  EXPECT_EQ(a->running, 0);
  EXPECT_EQ(a->exitcode, 0);
  release(a);
}

TEST(Application, PeekChangesNothing) {
  znApplication *a = znApplication_ctor(nullptr, 1);
  char *argv[] = {(char *)"prog", nullptr};
  ZN_CALL(a, init, "peek", 1, argv);
  a->running = 1;
  a->exitcode = 4;
  // The object's raw bytes are compared, so a change to any field is caught, including those this
  // test does not name.
  unsigned char before[sizeof(znApplication)];
  memcpy(before, static_cast<void *>(a), sizeof before);
  ZN_CALL(a, peek);
  EXPECT_EQ(memcmp(before, static_cast<void *>(a), sizeof before), 0);
  EXPECT_EQ(current(), a);
  EXPECT_EQ(zn::ops<znApplication>()->getArgv(appClass()), argv);
  release(a);
}

// Releasing the application clears the class-level one; releasing another
// leaves it.
TEST(Application, ReleasedApplicationIsNoLongerTheApplication) {
  znApplication *a = znApplication_ctor(nullptr, 1);
  znApplication *b = znApplication_ctor(nullptr, 1);
  // b, the newer one, holds the place, so releasing a must not clear it. When b goes as well, no
  // living application is left and the place is null.
  release(a);
  EXPECT_EQ(current(), b);
  release(b);
  EXPECT_EQ(current(), nullptr);
}

// An application read from an object stream is made by name, and so becomes
// the application while it lives; released, it gives the application back.
TEST(Application, ReadApplicationGivesTheApplicationBack) {
  std::string dir = zntest::freshDir("app-stream");
  znApplication *a = znApplication_ctor(nullptr, 1);
  std::string bytes;
  // Covers the writing and the reading, and is closed before release() opens a capture of its own.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(zntest::writeStream(false, a, dir + "/app.bin", &bytes));
  znBaseClass *b = zntest::readStream(false, dir + "/app.bin");
  testing::internal::GetCapturedStdout();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(current(), static_cast<znApplication *>(b));
  release(static_cast<znApplication *>(b));
  EXPECT_EQ(current(), a);
  // Several in turn: the newest living one is the application.
  znApplication *c = znApplication_ctor(nullptr, 1);
  znApplication *d = znApplication_ctor(nullptr, 1);
  // Created in the order a, c, d, but init moves c to the front although d is newer. Releasing c
  // hands the place to d, then d to a, and after a it is null.
  ZN_CALL(c, init, "c", 0, nullptr);
  EXPECT_EQ(current(), c);
  release(c);
  EXPECT_EQ(current(), d);
  release(d);
  EXPECT_EQ(current(), a);
  release(a);
  EXPECT_EQ(current(), nullptr);
}

// Runs in a fresh process and folder.
static zntest::RunResult runProbe(const std::string &mode, const std::string &dir) {
  return zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znapp_probe_app " + mode);
}

// What follows the library loads, without the set-up lines.
static std::string afterLoads(const std::string &text) {
  // Cuts everything up to and including the line that reports znapp as loading. If that line is
  // missing, the whole text is returned, so a failed comparison shows all of the output.
  std::string t = zntest::dropRegistrations(text);
  const std::string mark = "Zenthra - Loading library: znapp\n";
  size_t at = t.find(mark);
  return at == std::string::npos ? t : t.substr(at + mark.size());
}

TEST(ApplicationRun, PlainRunLoopsOnceAndCleansUp) {
  std::string dir = zntest::freshDir("run-plain");
  // The extra word only raises the count: program, "plain" and "x" make the argc 3 expected below.
  auto r = runProbe("plain x", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  // The order matters here: the clean-up lines come before "run returned", since run cleans up
  // before it returns, and by then the application is none.
  EXPECT_EQ(afterLoads(r.out),
            "probe: application none\n"
            "probe: clock started\n"
            "probe: argc 3 argv kept name probe\n"
            "Cleaning up the system...\n"
            "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
            "Cleaning done\n"
            "probe: run returned 0, application none\n"
            "Zenthra - Freeing library: znapp\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");
  // The log file ends with the clean-up. What the probe prints after it, and the library lines,
  // reach standard output only.
  EXPECT_EQ(afterLoads(zntest::readFile(dir + "/zenthra.log")),
            "probe: application none\n"
            "probe: clock started\n"
            "probe: argc 3 argv kept name probe\n"
            "Cleaning up the system...\n"
            "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
            "Cleaning done\n");
}

TEST(ApplicationRun, RunReturnsTheCodeOfTerminate) {
  std::string dir = zntest::freshDir("run-terminate");
  auto r = runProbe("terminate", dir);
  // The 3 given to terminate in the third loop passes through run and main to the exit status.
  EXPECT_EQ(r.status, 3) << r.out;
  // The clean-up releases the application after the loop.
  EXPECT_EQ(afterLoads(r.out),
            "probe: application none\n"
            "probe: loop 1 running 1\n"
            "probe: loop 2 running 1\n"
            "probe: loop 3 running 1\n"
            "Cleaning up the system...\n"
            "probe: destroyed after 3 loops\n"
            "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
            "Cleaning done\n"
            "probe: run returned 3\n"
            "Zenthra - Freeing library: znapp\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");
  std::string log = zntest::readFile(dir + "/zenthra.log");
  const std::string tail = "probe: loop 3 running 1\nCleaning up the system...\n"
                           "probe: destroyed after 3 loops\n"
                           "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
                           "Cleaning done\n";
  // Must stop the test here: with a log shorter than the tail the unsigned subtraction below would
  // wrap round and substr would throw.
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

// The clean-up does not release an application its holder released.
TEST(ApplicationRun, ReleasedBeforeCleanUp) {
  std::string dir = zntest::freshDir("run-released");
  auto r = runProbe("released", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  // The destroy line stands once, ahead of "Cleaning up the system...", so it belongs to the
  // probe's own release and the clean-up added no second one.
  EXPECT_EQ(afterLoads(r.out),
            "probe: application none\n"
            "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
            "probe: after release none\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "probe: after cleanup\n"
            "Zenthra - Freeing library: znapp\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");
}

// An application read and released while the program's application lives
// leaves it to be released by the clean-up.
TEST(ApplicationRun, ReadApplicationLeavesTheApplication) {
  std::string dir = zntest::freshDir("run-read");
  auto r = runProbe("read", dir);
  // The status 3 shows that the original application ran its three loops after the other two were
  // released.
  EXPECT_EQ(r.status, 3) << r.out;
  std::string out = afterLoads(r.out);
  EXPECT_NE(out.find("probe: application kept\n"), std::string::npos) << out;
  // The two lines are searched for as one string, so the application must be destroyed directly
  // after the clean-up starts.
  EXPECT_NE(out.find("Cleaning up the system...\nprobe: destroyed after 3 loops\n"),
            std::string::npos)
      << out;
}

// The clean-up frees the plug-ins, closing their libraries, and the lists.
TEST(ApplicationRun, CleanUpFreesThePlugins) {
  std::string dir = zntest::freshDir("run-plugins");
  std::string lib = "libzntestplugin" ZN_DYLIB_SUFFIX;
  // The library gets a folder of its own, so the search finds exactly one plug-in.
  ASSERT_EQ(system(("mkdir -p " + dir + "/p && cp '" + std::string(ZN_TESTLIB_DIR) + "/" + lib +
                    "' " + dir + "/p/")
                       .c_str()),
            0);
  // "./p" is relative to the folder the probe runs in, and the loaded path in the expected output
  // keeps that form.
  auto r = runProbe("plugins ./p", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  // "closed" and "gone" are the results checked here. The probe calls the plug-in manager again
  // after that, and the output must show no trace of it: no second "Loaded library" line before
  // the libraries are freed.
  EXPECT_EQ(afterLoads(r.out),
            "probe: application none\n"
            "ZN_DEBUG: Loaded library ./p/" + lib + "\n"
            "probe: 1 plug-ins\n"
            "Cleaning up the system...\n"
            "ZN_DEBUG: znRoot::destroy - Parent may still own this\n"
            "Cleaning done\n"
            "probe: after cleanup closed, lists gone\n"
            "Zenthra - Freeing library: znapp\n"
            "Zenthra - Freeing library: znutils\n"
            "Zenthra - Freeing library: znos\n"
            "Zenthra - Freeing library: zncore\n");
}
