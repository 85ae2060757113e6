// znLibrary: load, symbol lookup, the second-load stop, unload, release and
// copies; the class's registration and exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "znos/znos.h"
#include "zntest.h"

static std::string testLib() {
  return std::string(ZN_TESTLIB_DIR) + "/libzntestlib" ZN_DYLIB_SUFFIX;
}

// Whether the system loader still has the library open, without opening it.
static bool isOpen(const std::string &path) {
  void *h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

static const char *destroyLine = "ZN_DEBUG: znRoot::destroy - Parent may still own this\n";

TEST(Library, LoadsResolvesAndUnloads) {
  ASSERT_FALSE(isOpen(testLib()));
  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  EXPECT_EQ(lib->handle, nullptr);
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 0);
  // Not loaded: no lookup.
  EXPECT_EQ(ZN_CALL(lib, resolveSymbol, "zntestlib_answer"), nullptr);

  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(lib, load, testLib().c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZN_DEBUG: Loaded library " + testLib() + "\n");
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 1);
  EXPECT_TRUE(isOpen(testLib()));
  auto answer = reinterpret_cast<int (*)(int)>(ZN_CALL(lib, resolveSymbol, "zntestlib_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(4), 9);
  EXPECT_EQ(ZN_CALL(lib, resolveSymbol, "zntestlib_missing"), nullptr);
  EXPECT_EQ(ZN_CALL(lib, resolveSymbol, "zntestlib_hidden"), nullptr);

  ZN_CALL(lib, unload);
  EXPECT_EQ(lib->handle, nullptr);
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 0);
  EXPECT_FALSE(isOpen(testLib()));
  EXPECT_EQ(ZN_CALL(lib, resolveSymbol, "zntestlib_answer"), nullptr);
  ZN_CALL(lib, unload);  // nothing to close
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 0);

  // Loaded again after the unload.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(lib, load, testLib().c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(ZN_CALL(lib, resolveSymbol, "zntestlib_answer"), nullptr);
  // Releasing the last reference closes it.
  testing::internal::CaptureStdout();
  zn::unRef(lib);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), destroyLine);
  EXPECT_FALSE(isOpen(testLib()));
}

TEST(Library, FailedLoadSaysSoAndStaysUnloaded) {
  std::string dir = zntest::freshDir("library");
  std::string text = dir + "/notes.txt";
  FILE *f = fopen(text.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("not a library\n", f);
  fclose(f);
  const std::string missing = "/nonexistent/libzntestlib" ZN_DYLIB_SUFFIX;

  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  for (const std::string &path : {missing, text}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZN_CALL(lib, load, path.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZN_DEBUG: Unable to load library " + path + "\n");
    EXPECT_EQ(lib->handle, nullptr);
    EXPECT_EQ(ZN_CALL(lib, isLoaded), 0);
  }
  // No path is not the program itself.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(lib, load, nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZN_DEBUG: Unable to load library (null)\n");
  EXPECT_EQ(ZN_CALL(lib, resolveSymbol, "main"), nullptr);
  // A failed load leaves the object ready for another.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(lib, load, testLib().c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 1);
  testing::internal::CaptureStdout();
  zn::unRef(lib);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(isOpen(testLib()));
}

TEST(LibraryDeath, SecondLoadStops) {
  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(ZN_CALL(lib, load, testLib().c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_DEATH(ZN_CALL(lib, load, testLib().c_str()),
               "zn_assert: znLibrary::load - Trying to call load on an already initialized "
               "library\n");
  // Also when the second path differs.
  EXPECT_DEATH(ZN_CALL(lib, load, "/nonexistent/libother" ZN_DYLIB_SUFFIX),
               "zn_assert: znLibrary::load - Trying to call load on an already initialized");
  testing::internal::CaptureStdout();
  zn::unRef(lib);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(isOpen(testLib()));
}

// A copy does not share the handle: releasing both closes the library once,
// and the copy can load on its own.
TEST(Library, CopyStartsUnloaded) {
  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(ZN_CALL(lib, load, testLib().c_str()), 1);
  znLibrary *copy = zn::duplicate(lib);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ZN_CALL(copy, isLoaded), 0);
  zn::unRef(copy);
  EXPECT_TRUE(isOpen(testLib()));
  EXPECT_NE(ZN_CALL(lib, resolveSymbol, "zntestlib_answer"), nullptr);
  copy = zn::duplicate(lib);
  EXPECT_EQ(ZN_CALL(copy, load, testLib().c_str()), 1);
  zn::unRef(lib);
  EXPECT_TRUE(isOpen(testLib()));
  EXPECT_NE(ZN_CALL(copy, resolveSymbol, "zntestlib_answer"), nullptr);
  zn::unRef(copy);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(isOpen(testLib()));
}

TEST(Library, RegisteredAndExported) {
  znClassEntry *e = znOOP_isClassRegistered("znLibrary");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(zn::className(e->prototype), "znLibrary");
  EXPECT_TRUE(zn::isA(e->prototype, "znRoot"));
  znBaseClass *b = znNewFromName("znLibrary");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(static_cast<znLibrary *>(b)->handle, nullptr);
  testing::internal::CaptureStdout();
  zn::unRef(b);
  testing::internal::GetCapturedStdout();

  std::set<std::string> syms = zntest::exportedSymbols(std::string(ZN_LIB_PATH) + "/libznos" ZN_DYLIB_SUFFIX);
  ASSERT_FALSE(syms.empty());
  for (const char *suffix : {"InitTable", "Class_Instance", "_ctor", "_newop", "IsClassOf",
                             "Version", "ClassName", "IsClass", "Allocator"})
    EXPECT_TRUE(syms.count(std::string("znLibrary") + suffix)) << suffix;
}

namespace {

// Loads path in a child process that must end within a few seconds: the
// load's result, or -1 when the child hung or crashed; out receives what it
// logged.
int loadInChild(const std::string &path, std::string *out) {
  std::string log = path + ".log";
  int r = zntest::inTimedChild(5, log, [&] {
    znLibrary *lib = znLibrary_ctor(nullptr, 1);
    return ZN_CALL(lib, load, path.c_str());
  });
  *out = zntest::readFile(log);
  return r;
}

std::string writeBytes(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

}  // namespace

// Only a regular file holding an ELF object of this machine's class that
// covers its program headers and loadable segments reaches the loader; a
// FIFO does not stall the load, a truncated library does not crash it.
TEST(Library, LoadsOnlyCompleteLibraryFiles) {
  std::string dir = zntest::freshDir("library-files");
  std::string lib = zntest::readFile(testLib());
  ASSERT_GT(lib.size(), 4096u);
  std::string header32 = lib.substr(0, 64);
  header32[4] = 1;  // ELFCLASS32
  ASSERT_EQ(mkfifo((dir + "/p.so").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir + "/d.so").c_str(), 0755), 0);
  ASSERT_EQ(symlink(testLib().c_str(), (dir + "/link.so").c_str()), 0);
  struct {
    std::string path;
    int loaded;
  } cases[] = {
      {dir + "/p.so", 0},
      {dir + "/d.so", 0},
      {writeBytes(dir + "/half.so", lib.substr(0, lib.size() / 2)), 0},
      {writeBytes(dir + "/header.so", lib.substr(0, 64)), 0},
      {writeBytes(dir + "/elf32.so", header32), 0},
      {writeBytes(dir + "/empty.so", ""), 0},
      {writeBytes(dir + "/copy.so", lib), 1},
      {dir + "/link.so", 1},
  };
  for (auto &c : cases) {
    std::string out;
    EXPECT_EQ(loadInChild(c.path, &out), c.loaded) << c.path;
    std::string line = c.loaded ? "Loaded library " : "Unable to load library ";
    EXPECT_EQ(out, "ZN_DEBUG: " + line + c.path + "\n") << c.path;
  }
}
