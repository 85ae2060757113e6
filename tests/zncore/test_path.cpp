// Path helpers and the directory walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zncore/znpath.h"
#include "zntest.h"

// Slash, backslash and colon all split. Without a separator both functions give back the whole
// input, and a slash at index 0 does not count as one, so "/file" stays whole on both sides.
TEST(Path, SplittingTable) {
  struct {
    const char *in, *path, *file;
  } cases[] = {
      {"dir/sub/file.ext", "dir/sub", "file.ext"}, {"file.ext", "file.ext", "file.ext"},
      {"/file", "/file", "/file"},                  {"a/b/", "a/b", ""},
      {"dir\\file.ext", "dir", "file.ext"},        {"c:file", "c", "file"},
  };
  for (auto &c : cases) {
    char out[512];
    EXPECT_STREQ(znCu_extractPath(c.in, out), c.path) << c.in;
    EXPECT_STREQ(znCu_extractFileName(c.in, out), c.file) << c.in;
  }
  char dm[512];
  EXPECT_STREQ(znDm_extractPath("a\\b/c", dm), "a\\b");
  // With a null buffer the result is available through the returned pointer alone.
  EXPECT_STREQ(znDm_extractPath("x/y", nullptr), "x");
}

TEST(Path, EditingTable) {
  struct {
    // The cut falls at the last dot of the whole string, even inside a directory name:
    // "dir.d/file" becomes "dir". A dot at index 0 does not count.
    const char *in, *out;
  } cut[] = {{"a.b.c", "a.b"}, {".hidden", ".hidden"}, {"dir.d/file", "dir"}, {"plain", "plain"}};
  for (auto &c : cut) {
    char buf[64];
    // The function edits its argument in place, so the literal is first copied into writable
    // memory.
    strcpy(buf, c.in);
    EXPECT_STREQ(znCu_cutFileExt(buf), c.out) << c.in;
  }
  struct {
    // A single leading dot followed by two separators loses one of them, and backslashes there
    // become a slash. "..//x" starts with two dots and stays as it is.
    const char *in, *out;
  } rel[] = {{".//x", "./x"}, {"./x", "./x"}, {"..//x", "..//x"}, {".\\\\y", "./y"}, {".//", "./"}};
  for (auto &c : rel) {
    char buf[64];
    strcpy(buf, c.in);
    EXPECT_STREQ(znCu_fixRelativePath(buf), c.out) << c.in;
  }
  char out[64];
  EXPECT_STREQ(znCu_makePath("", "x", out), "x");
  // Without a directory the name comes back alone, with no slash in front.
  EXPECT_STREQ(znCu_makePath(nullptr, "x", out), "x");
  EXPECT_STREQ(znCu_makePath("a", "x", nullptr), "a/x");
  EXPECT_STREQ(znDm_makePath("d", "n", nullptr), "d/n");
  EXPECT_STREQ(znDm_getDirName("/a/b/c", nullptr), "c");
  EXPECT_STREQ(znDm_getDirName("/a/b/", out), "");
  EXPECT_EQ(znDm_makeDir("anything"), 0);
}

// Joins both arguments into one string, so a single comparison checks path and name. The vector to
// fill travels through the user pointer.
static int32_t collect(const char *path, const char *name, void *user) {
  static_cast<std::vector<std::string> *>(user)->push_back(std::string(path) + "|" + name);
  return 0;
}

TEST(Path, WalkMatchesExtensionsAndRecursesFirst) {
  std::string dir = zntest::freshDir("walk");
  ASSERT_EQ(system(("cd " + dir +
                    " && mkdir -p sub/deep sub.d && touch x.fnt x.FNT x.fnt.bak fnt lib.dylib a.b "
                    "README .profile sub/s.fnt sub/deep/d.fnt sub.d/in.fnt")
                       .c_str()),
            0);
  std::vector<std::string> got;
  EXPECT_EQ(znDm_enumFiles(dir.c_str(), "fnt", 1, collect, &got), 1);
  // Directory entries come in no fixed order, so the results are sorted before comparing.
  std::sort(got.begin(), got.end());
  // The match is on the last extension and is case-sensitive: x.FNT, x.fnt.bak and the bare name
  // fnt are left out.
  EXPECT_EQ(got, (std::vector<std::string>{dir + "/sub.d/in.fnt|in.fnt", dir + "/sub/deep/d.fnt|d.fnt",
                                           dir + "/sub/s.fnt|s.fnt", dir + "/x.fnt|x.fnt"}));

  got.clear();
  znDm_enumFiles(dir.c_str(), "fnt", 0, collect, &got);
  EXPECT_EQ(got, std::vector<std::string>{dir + "/x.fnt|x.fnt"});

  got.clear();
  znDm_enumFiles(dir.c_str(), "*", 0, collect, &got);
  std::sort(got.begin(), got.end());
  // "*" still asks for an extension, so README, fnt and sub are missing, and so is .profile with
  // its dot at index 0. The directory sub.d has one and is reported like a file.
  EXPECT_EQ(got, (std::vector<std::string>{dir + "/a.b|a.b", dir + "/lib.dylib|lib.dylib",
                                           dir + "/sub.d|sub.d", dir + "/x.FNT|x.FNT",
                                           dir + "/x.fnt.bak|x.fnt.bak", dir + "/x.fnt|x.fnt"}));

  // A subdirectory's entries come before the subdirectory itself.
  got.clear();
  znDm_enumFiles(dir.c_str(), "*", 1, collect, &got);
  // Gives got.size() for an absent entry, so the comparison below fails if the file inside sub.d
  // was not reported.
  auto at = [&](const std::string &s) { return std::find(got.begin(), got.end(), s) - got.begin(); };
  EXPECT_LT(at(dir + "/sub.d/in.fnt|in.fnt"), at(dir + "/sub.d|sub.d"));

  got.clear();
  // A missing directory also answers 1; only the empty result shows that nothing was walked.
  EXPECT_EQ(znDm_enumFiles((dir + "/missing").c_str(), "*", 1, collect, &got), 1);
  EXPECT_TRUE(got.empty());

  // "./" walks report ./name.
  char cwd[512];
  // The working directory belongs to the whole process, so it is saved here and restored at the
  // end for the tests that follow.
  znDm_getCurrentDir(cwd);
  ASSERT_EQ(znDm_changeDir(dir.c_str()), 1);
  got.clear();
  znDm_enumFiles("./", "dylib", 0, collect, &got);
  EXPECT_EQ(got, std::vector<std::string>{"./lib.dylib|lib.dylib"});
  ASSERT_EQ(znDm_changeDir(cwd), 1);
}

// Runs a walk in a child process that must end within the time limit;
// returns what it reported, one "path|name" per line, or "timeout".
static std::string walkInChild(const std::string &dir, const char *pattern, unsigned seconds) {
  // Placed beside the walked directory, not in it, so the walk cannot meet its own output.
  std::string out = dir + ".walk";
  int r = zntest::inTimedChild(seconds, out, [&] {
    std::vector<std::string> got;
    znDm_enumFiles(dir.c_str(), pattern, 1, collect, &got);
    std::sort(got.begin(), got.end());
    // The vector exists only in the child process, so the results go back as printed text.
    for (const std::string &g : got) printf("%s\n", g.c_str());
    return 0;
  });
  return r == 0 ? zntest::readFile(out) : "timeout";
}

// Links that lead back to a directory of the walk: each directory is walked
// once, under the first path that reaches it.
TEST(Path, WalkEntersEachDirectoryOnce) {
  std::string dir = zntest::freshDir("walk-links");
  ASSERT_EQ(system(("cd " + dir +
                    " && mkdir -p sub && touch x.fnt sub/s.fnt && ln -s . a && ln -s . b.fnt && "
                    "ln -s .. sub/up && ln -s sub c")
                       .c_str()),
            0);
  std::string got = walkInChild(dir, "fnt", 10);
  // b.fnt is reported as an entry but not walked; sub is walked once, under
  // whichever of sub and c the directory yields first.
  std::string viaSub = dir + "/b.fnt|b.fnt\n" + dir + "/sub/s.fnt|s.fnt\n" + dir + "/x.fnt|x.fnt\n";
  // Both forms are written in sorted order, as the child sorts its results: "c" and "sub" each
  // fall between "b.fnt" and "x.fnt".
  std::string viaC = dir + "/b.fnt|b.fnt\n" + dir + "/c/s.fnt|s.fnt\n" + dir + "/x.fnt|x.fnt\n";
  EXPECT_TRUE(got == viaSub || got == viaC) << got;
}
