// The plug-in manager: search paths, the scan over a folder of libraries and
// other files, plug-ins without a free entry point, repeated scans and
// freeing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "znapp/znclassmap.h"
#include "zntest.h"

namespace fs = std::filesystem;

// Runs the plug-in manager on copies of small test libraries in fresh folders. A test adds search
// paths, scans, and then compares the printed lines, the list of kept plug-ins and what the
// dynamic loader holds open. The path and plug-in lists are reached through the class and outlive
// a single test, so the fixture clears them before and after each one. isOpen and symbolOf ask the
// loader without keeping a library open, which the checks after freeing depend on.
static std::string testLib(const char *stem) {
  return std::string(ZN_TESTLIB_DIR) + "/libzntest" + stem + ZN_DYLIB_SUFFIX;
}

static bool isOpen(const std::string &path) {
  // RTLD_NOLOAD gives a handle only if the library is already loaded. That handle counts as a
  // reference, so without the dlclose below the question itself would keep the library open.
  void *h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

// The address of a symbol of a library that is open, without keeping it open.
static void *symbolOf(const std::string &path, const char *name) {
  void *h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!h) return nullptr;
  void *s = dlsym(h, name);
  dlclose(h);
  // The address stays valid only while something else holds the library open. Null means either
  // that the library is not open or that it lacks the symbol.
  return s;
}

// Lets tests with several files in one folder ignore the order in which they are read. Repeated
// lines are kept, so their number still counts.
static std::vector<std::string> sortedLines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Expected once for each library object that is dropped: those a scan rejects, and a kept one when
// its plug-in is freed.
static const std::string destroyLine = "ZN_DEBUG: znRoot::destroy - Parent may still own this";

namespace {
struct Plugins : testing::Test {
  znClass *k = znPluginManagerClass_Instance();
  znPluginManager_CT *pm = zn::ops<znPluginManager>();
  // This is the manager's own list, not a copy, so a test sees changes made by later scans and
  // frees.
  znPtrList *plugins() { return pm->getPlugins(k); }
  znStringList *paths() { return pm->getPluginsPaths(k); }
  // Swallows the lines printed while freeing, so leftovers of one test do not show up in the
  // output of another. The search paths are emptied separately.
  void clear() {
    testing::internal::CaptureStdout();
    pm->freePlugins(k);
    testing::internal::GetCapturedStdout();
    ZN_CALL(static_cast<znList *>(paths()), empty);
  }
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  std::string scan() {
    testing::internal::CaptureStdout();
    pm->findAndLoadPlugins(k);
    return testing::internal::GetCapturedStdout();
  }
  // The cast is unchecked and the index is passed on as it is, so assert the count before calling
  // this.
  znPlugin *pluginAt(int32_t i) {
    return static_cast<znPlugin *>(ZN_CALL(static_cast<znList *>(plugins()), getAt, i));
  }
  std::vector<std::string> pathTexts() {
    std::vector<std::string> out;
    for (znListItem *it = paths()->head; it; it = it->next)
      out.push_back(ZN_CALL(static_cast<znString *>(it->data), get));
    return out;
  }
};

// ASSERT_NE needs a function returning void, and a failure leaves only this helper, not the test
// that called it.
void writeText(const std::string &path) {
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("not a library\n", f);
  fclose(f);
}
}  // namespace

TEST_F(Plugins, AddPluginsPathKeepsOneOfEqualPaths) {
  pm->addPluginsPath(k, "./a");
  pm->addPluginsPath(k, "./a");
  std::string same = "./a";  // an equal text from another buffer
  pm->addPluginsPath(k, same.c_str());
  EXPECT_EQ(pathTexts(), (std::vector<std::string>{"./a"}));
  pm->addPluginsPath(k, "./b");
  // Paths are compared as plain text, so a trailing slash makes another entry. Adding "./b" again
  // neither repeats nor moves it.
  pm->addPluginsPath(k, "./a/");
  pm->addPluginsPath(k, "./b");
  EXPECT_EQ(pathTexts(), (std::vector<std::string>{"./a", "./b", "./a/"}));
  // The list holds its own copies.
  EXPECT_NE(ZN_CALL(static_cast<znString *>(paths()->head->data), get), same.c_str());
}

// One plug-in, one library without the entry point, a text file and a file
// without extension (a copy of the plug-in, which would be kept if tried).
TEST_F(Plugins, ScanKeepsOnlyTheLibraryWithTheEntryPoint) {
  std::string dir = zntest::freshDir("scan");
  std::string plugin = dir + "/libzntestplugin" ZN_DYLIB_SUFFIX;
  std::string other = dir + "/libzntestnoplugin" ZN_DYLIB_SUFFIX;
  std::string text = dir + "/notes.txt", bare = dir + "/README";
  fs::copy_file(testLib("plugin"), plugin);
  fs::copy_file(testLib("noplugin"), other);
  fs::copy_file(testLib("plugin"), bare);
  writeText(text);
  pm->addPluginsPath(k, dir.c_str());

  std::string out = scan();
  // The file without extension has no line at all, since it is never tried. The two destroy lines
  // belong to the library without the entry point and the text file.
  EXPECT_EQ(sortedLines(out), sortedLines("ZN_DEBUG: Loaded library " + plugin + "\n" +
                                          "ZN_DEBUG: Loaded library " + other + "\n" +
                                          "ZN_DEBUG: Unable to load library " + text + "\n" +
                                          destroyLine + "\n" + destroyLine + "\n"))
      << out;

  ASSERT_EQ(plugins()->count, 1);
  znPlugin *p = pluginAt(0);
  ASSERT_TRUE(zn::isA(p, "znPlugin"));
  ASSERT_NE(p->library, nullptr);
  EXPECT_EQ(ZN_CALL(p->library, isLoaded), 1);
  EXPECT_TRUE(isOpen(plugin));
  EXPECT_FALSE(isOpen(other));
  EXPECT_FALSE(isOpen(bare));
  // Looked up independently of the manager, so the comparison shows that the stored pointer comes
  // from this very library.
  void *init = symbolOf(plugin, "znPluginInit");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(reinterpret_cast<void *>(p->pluginInit), init);
  EXPECT_EQ(reinterpret_cast<void *>(p->pluginFree), symbolOf(plugin, "znPluginFree"));
  EXPECT_NE(p->pluginFree, nullptr);
  // The manager calls neither entry point.
  auto *inits = static_cast<int *>(symbolOf(plugin, "zntestplugin_inits"));
  auto *frees = static_cast<int *>(symbolOf(plugin, "zntestplugin_frees"));
  ASSERT_NE(inits, nullptr);
  EXPECT_EQ(*inits, 0);
  EXPECT_EQ(*frees, 0);
  // Calling through the stored pointer raises the library's own counter from 0 to 1, so the
  // pointer really leads into the loaded code.
  EXPECT_EQ(p->pluginInit(), 1);
  EXPECT_EQ(*inits, 1);

  testing::internal::CaptureStdout();
  pm->freePlugins(k);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), destroyLine + "\n");  // the library
  EXPECT_EQ(plugins()->count, 0);
  EXPECT_EQ(plugins()->head, nullptr);
  // Freeing has unloaded the library, so init, inits and frees point to nothing from here on and
  // must not be used.
  EXPECT_FALSE(isOpen(plugin));
}

// Below nested folders; no free entry point.
TEST_F(Plugins, PluginWithoutFreeEntryPointIsKept) {
  std::string dir = zntest::freshDir("nested");
  fs::create_directories(dir + "/a/b");
  std::string plugin = dir + "/a/b/libzntestplugininit" ZN_DYLIB_SUFFIX;
  fs::copy_file(testLib("plugininit"), plugin);
  pm->addPluginsPath(k, dir.c_str());
  EXPECT_EQ(scan(), "ZN_DEBUG: Loaded library " + plugin + "\n");
  ASSERT_EQ(plugins()->count, 1);
  znPlugin *p = pluginAt(0);
  EXPECT_EQ(reinterpret_cast<void *>(p->pluginInit), symbolOf(plugin, "znPluginInit"));
  // A missing free entry point leaves null here, so code that calls pluginFree has to test it
  // first.
  EXPECT_EQ(p->pluginFree, nullptr);
}

// Every scan appends what it finds, also plug-ins kept before; each search
// path is scanned in the order added.
TEST_F(Plugins, RepeatedScansAppendAndFreeingClosesEveryCopy) {
  std::string one = zntest::freshDir("one"), two = zntest::freshDir("two");
  std::string a = one + "/libzntestplugin" ZN_DYLIB_SUFFIX;
  std::string b = two + "/libzntestplugininit" ZN_DYLIB_SUFFIX;
  fs::copy_file(testLib("plugin"), a);
  fs::copy_file(testLib("plugininit"), b);
  pm->addPluginsPath(k, two.c_str());
  pm->addPluginsPath(k, "./no-such-folder");
  pm->addPluginsPath(k, one.c_str());
  // Folder "two" was added first, so its library comes first. The missing folder between them
  // prints nothing and does not end the scan.
  EXPECT_EQ(scan(), "ZN_DEBUG: Loaded library " + b + "\nZN_DEBUG: Loaded library " + a + "\n");
  scan();
  // Two scans of two libraries give four entries: 0 and 2 come from b, 1 and 3 from a.
  ASSERT_EQ(plugins()->count, 4);
  EXPECT_EQ(pluginAt(0)->pluginFree, nullptr);
  EXPECT_NE(pluginAt(1)->pluginFree, nullptr);
  EXPECT_EQ(pluginAt(0)->pluginInit, pluginAt(2)->pluginInit);
  EXPECT_EQ(pluginAt(1)->pluginInit, pluginAt(3)->pluginInit);
  // The loader maps a file once, so the entry points are equal, but each scan makes its own
  // library object with its own handle.
  EXPECT_NE(pluginAt(0)->library, pluginAt(2)->library);
  testing::internal::CaptureStdout();
  pm->freePlugins(k);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(plugins()->count, 0);
  // The loader lets go of a library only when its last handle is closed, so this fails if one of
  // the two copies kept its handle.
  EXPECT_FALSE(isOpen(a));
  EXPECT_FALSE(isOpen(b));
  // Freeing an empty list does nothing.
  testing::internal::CaptureStdout();
  pm->freePlugins(k);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Plugins, NoPathsOrMissingFoldersYieldNothing) {
  EXPECT_EQ(scan(), "");
  pm->addPluginsPath(k, "./no-such-folder");
  // A search path that names a regular file is passed over silently, just like a missing folder.
  std::string file = zntest::freshDir("notafolder") + "/file.txt";
  writeText(file);
  pm->addPluginsPath(k, file.c_str());
  EXPECT_EQ(scan(), "");
  EXPECT_EQ(plugins()->count, 0);
}

TEST_F(Plugins, LoadLibraryCallbackKeepsLoadedLibrariesOnly) {
  znPtrList *list = znPtrList_ctor(nullptr, 1);
  testing::internal::CaptureStdout();
  // The callback looks only at whether loading worked, so a library without the entry point is
  // kept here; a full scan rejects it later.
  EXPECT_EQ(znPluginManager_loadLibrary(testLib("noplugin").c_str(), "ignored", list), 1);
  // The result is 1 even when loading fails, so one bad file does not count as a reason to stop.
  // The second argument may be null.
  EXPECT_EQ(znPluginManager_loadLibrary("./missing.so", nullptr, list), 1);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "ZN_DEBUG: Loaded library " + testLib("noplugin") +
                     "\nZN_DEBUG: Unable to load library ./missing.so\n" + destroyLine + "\n");
  ASSERT_EQ(list->count, 1);
  auto *lib = static_cast<znLibrary *>(list->head->data);
  EXPECT_TRUE(zn::isA(lib, "znLibrary"));
  EXPECT_EQ(ZN_CALL(lib, isLoaded), 1);
  testing::internal::CaptureStdout();
  // The callback leaves its reference in the list. The test drops it itself, and the last check
  // shows that no other one was left.
  zn::unRef(lib);
  testing::internal::GetCapturedStdout();
  zn::unRef(list);
  EXPECT_FALSE(isOpen(testLib("noplugin")));
}

TEST(Plugin, CreateReleaseAndCopy) {
  znPlugin *p = znPlugin_ctor(nullptr, 1);
  EXPECT_EQ(p->library, nullptr);
  EXPECT_EQ(p->pluginInit, nullptr);
  EXPECT_EQ(p->pluginFree, nullptr);
  znLibrary *lib = znLibrary_ctor(nullptr, 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(ZN_CALL(lib, load, testLib("plugin").c_str()), 1);
  // The plug-in takes over the test's reference, so lib is not released separately; releasing p
  // closes the library.
  p->library = lib;
  p->pluginInit = reinterpret_cast<znPluginInitFunc>(ZN_CALL(lib, resolveSymbol, "znPluginInit"));
  // A copy owns no library: releasing it leaves the original's open.
  znPlugin *copy = zn::duplicate(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->library, nullptr);
  EXPECT_EQ(copy->pluginInit, nullptr);
  zn::unRef(copy);
  EXPECT_TRUE(isOpen(testLib("plugin")));
  zn::unRef(p);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(isOpen(testLib("plugin")));
}

// A hostile folder: a FIFO and a truncated library with extensions, and two
// links back to the folder itself. The scan tries both files, keeps the one
// plug-in, and ends.
TEST_F(Plugins, HostileFolderNeitherStallsNorStops) {
  std::string dir = zntest::freshDir("hostile");
  std::string plugin = dir + "/libzntestplugin" ZN_DYLIB_SUFFIX;
  fs::copy_file(testLib("plugin"), plugin);
  std::string lib = zntest::readFile(testLib("plugin"));
  FILE *f = fopen((dir + "/cut.so").c_str(), "wb");
  // Half the bytes keep the start of a real library, so the loader meets a plausible header before
  // the contents run out.
  fwrite(lib.data(), 1, lib.size() / 2, f);
  fclose(f);
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would block the scan.
  ASSERT_EQ(mkfifo((dir + "/p.so").c_str(), 0644), 0);
  ASSERT_EQ(symlink(".", (dir + "/a").c_str()), 0);
  // With two links back to the folder, a scan that followed them would double its paths at each
  // level: 2, 4, 8 and so on.
  ASSERT_EQ(symlink(".", (dir + "/b").c_str()), 0);
  // The log lies beside the folder, not in it, so the scan does not come across it.
  std::string log = dir + ".log";
  int found = zntest::inTimedChild(10, log, [&] {
    pm->addPluginsPath(k, dir.c_str());
    pm->findAndLoadPlugins(k);
    return plugins()->count;
  });
  EXPECT_EQ(found, 1) << "-1: the scan hung or crashed";
  // A single loaded line shows that the plug-in was not reached again through the links. The two
  // destroy lines belong to the cut file and the FIFO.
  EXPECT_EQ(sortedLines(zntest::readFile(log)),
            sortedLines("ZN_DEBUG: Loaded library " + plugin + "\n" +
                        "ZN_DEBUG: Unable to load library " + dir + "/cut.so\n" +
                        "ZN_DEBUG: Unable to load library " + dir + "/p.so\n" + destroyLine + "\n" +
                        destroyLine + "\n"));
}
