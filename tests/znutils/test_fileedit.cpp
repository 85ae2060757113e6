// The line editor: reading lines, editing them, and rewriting the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "utilstest.h"
#include "znutils/znclassmap.h"

using utilstest::listDir;
using utilstest::writeFile;
using zntest::readFile;

namespace {

std::vector<std::string> linesOf(znFileEdit *fe) {
  std::vector<std::string> out;
  for (znListItem *n = fe->lines->head; n; n = n->next) out.push_back(zn::lineText(n));
  return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(FileEdit, ReadsLinesAndWritesThemBack) {
  const std::string longLine = std::string(2000, 'v') + "\n";
  struct Case {
    const char *name;
    std::string input;
    Lines lines;
    std::string output;
  } cases[] = {
      {"lf", "a\nb\n", {"a\n", "b\n"}, "a\nb\n"},
      {"crlf", "a\r\nb\r\n\r\n", {"a\n", "b\n", "\n"}, "a\nb\n\n"},
      {"cr at the end", "a\rb\r", {"a\rb\n"}, "a\rb\n"},
      {"last line without lf", "a\nlast", {"a\n", "last"}, "a\nlast\n"},
      {"single characters", "\n\n", {"\n", "\n"}, "\n\n"},
      {"long line", "@s\n" + longLine + "s@\n", {"@s\n", longLine, "s@\n"},
       "@s\n" + longLine + "s@\n"},
      {"line of 511", std::string(510, 'w') + "\nx\n", {std::string(510, 'w') + "\n", "x\n"},
       std::string(510, 'w') + "\nx\n"},
      {"empty", "", {}, ""},
  };
  for (const Case &c : cases) {
    std::string dir = zntest::freshDir("readwrite");
    std::string path = dir + "/file.txt";
    ASSERT_TRUE(writeFile(path, c.input));
    zn::Local<znFileEdit> fe;
    ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1) << c.name;
    EXPECT_EQ(linesOf(fe), c.lines) << c.name;
    EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1) << c.name;
    EXPECT_EQ(readFile(path), c.output) << c.name;
    EXPECT_EQ(listDir(dir), Lines{"file.txt"}) << c.name;
  }
}

TEST(FileEdit, EditsLinesByNodeAndIndex) {
  zn::Local<znFileEdit> fe;
  znFileEdit *e = fe;
  EXPECT_EQ(ZN_CALL(e, nextLine, nullptr), nullptr);
  znListItem *b = ZN_CALL(e, insertLine, nullptr, 0, "b\n");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(ZN_CALL(e, insertLineAt, 0, 1, "a\n"), nullptr);
  EXPECT_NE(ZN_CALL(e, insertLineAt, 1, 0, "c\\\n"), nullptr);
  EXPECT_EQ(ZN_CALL(e, insertLineAt, 3, 0, "past\n"), nullptr);
  EXPECT_EQ(ZN_CALL(e, insertLineAt, -1, 0, "before\n"), nullptr);
  EXPECT_EQ(linesOf(e), (Lines{"a\n", "b\n", "c\\\n"}));

  // The text is copied.
  char text[] = "d\n";
  znListItem *d = ZN_CALL(e, insertLine, b, 0, text);
  text[0] = 'x';
  EXPECT_STREQ(zn::lineText(d), "d\n");

  znListItem *first = ZN_CALL(e, nextLine, nullptr);
  EXPECT_STREQ(zn::lineText(first), "a\n");
  EXPECT_EQ(ZN_CALL(e, nextLine, first), b);
  EXPECT_EQ(ZN_CALL(e, nextLine, e->lines->tail), nullptr);

  EXPECT_EQ(ZN_CALL(e, findString, nullptr, "\\"), e->lines->tail);
  EXPECT_EQ(ZN_CALL(e, findString, b, "b"), b);
  EXPECT_EQ(ZN_CALL(e, findString, d, "b"), nullptr);

  EXPECT_EQ(ZN_CALL(e, isSingleLine, e->lines->tail), 0);
  EXPECT_EQ(ZN_CALL(e, isSingleLine, b), 1);
  znListItem *one = ZN_CALL(e, insertLine, nullptr, 0, "\\");
  EXPECT_EQ(ZN_CALL(e, isSingleLine, one), 1);

  EXPECT_EQ(ZN_CALL(e, replaceLineAt, 1, "bb\n"), 1);
  EXPECT_EQ(ZN_CALL(e, replaceLineAt, 9, "no\n"), 0);
  EXPECT_EQ(ZN_CALL(e, removeLine, one), 1);
  EXPECT_EQ(ZN_CALL(e, removeLineAt, 0), 1);
  EXPECT_EQ(ZN_CALL(e, removeLineAt, 3), 0);
  EXPECT_EQ(linesOf(e), (Lines{"bb\n", "d\n", "c\\\n"}));

  // A node of another editor is not this one's.
  zn::Local<znFileEdit> other;
  znListItem *foreign = ZN_CALL(other.get(), insertLine, nullptr, 0, "f\n");
  EXPECT_EQ(ZN_CALL(e, removeLine, foreign), 0);
  EXPECT_EQ(ZN_CALL(e, insertLine, foreign, 0, "g\n"), nullptr);
  EXPECT_EQ(e->lines->count, 3);
  EXPECT_EQ(other->lines->count, 1);
}

TEST(FileEditDeath, MisuseStops) {
  zn::Local<znFileEdit> fe;
  znListItem *n = ZN_CALL(fe.get(), insertLine, nullptr, 0, "a\n");
  EXPECT_DEATH(ZN_CALL(fe.get(), insertLine, n, -1, "b\n"),
               "zn_assert: znFileEdit::insertLine - before is != -1");
  zn::Local<znFileEdit> other;
  EXPECT_DEATH(ZN_CALL(static_cast<znBaseClass *>(other.get()), assign, fe.get()),
               "zn_assert: znFileEdit::assign - file object cannot be assigned");
  EXPECT_DEATH(zn::duplicate(fe.get()), "zn_assert: znFileEdit::clone - file object cannot be cloned");
}

TEST(FileEdit, NewOpenAndClose) {
  std::string dir = zntest::freshDir("newopen");
  std::string path = dir + "/f.txt";
  zn::Local<znFileEdit> fe;
  EXPECT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 0);
  EXPECT_EQ(ZN_CALL(fe.get(), newFile, (dir + "/missing/f.txt").c_str()), 0);

  // newFile empties the file; the lines stay and are written there.
  ASSERT_TRUE(writeFile(path, "old\n"));
  ZN_CALL(fe.get(), insertLine, nullptr, 0, "kept\n");
  EXPECT_EQ(ZN_CALL(fe.get(), newFile, path.c_str()), 1);
  EXPECT_EQ(readFile(path), "");
  EXPECT_EQ(linesOf(fe), Lines{"kept\n"});
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1);
  EXPECT_EQ(readFile(path), "kept\n");

  // Closing forgets the lines and the name: nothing more to write.
  ZN_CALL(fe.get(), closeFile);
  EXPECT_EQ(fe->lines->count, 0);
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 0);
  EXPECT_EQ(readFile(path), "kept\n");
}

// An empty line that a caller inserts is written as an empty line; the
// text file's own "null" for an empty text stays its stored form.
TEST(FileEdit, InsertedEmptyLineIsWrittenEmpty) {
  std::string dir = zntest::freshDir("emptyline");
  std::string path = dir + "/f.txt";
  ASSERT_TRUE(writeFile(path, "a\nb\n"));
  zn::Local<znFileEdit> fe;
  ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
  ASSERT_NE(ZN_CALL(fe.get(), insertLineAt, 0, 0, ""), nullptr);
  ASSERT_NE(ZN_CALL(fe.get(), insertLine, nullptr, 0, ""), nullptr);
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1);
  EXPECT_EQ(readFile(path), "a\n\nb\n\n");
  zn::Local<znTextFile> f;
  ASSERT_EQ(ZN_CALL(f.get(), open, (dir + "/t.txt").c_str(), "w"), 1);
  EXPECT_EQ(ZN_CALL(f.get(), writeString, ""), 1);
  ZN_CALL(f.get(), close);
  EXPECT_EQ(readFile(dir + "/t.txt"), "null\n");
}

// A file that may be read but not written is read.
TEST(FileEdit, ReadsAReadOnlyFile) {
  std::string dir = zntest::freshDir("readonly");
  std::string path = dir + "/ro.txt";
  ASSERT_TRUE(writeFile(path, "a\nb\n"));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  int r = utilstest::asUser([&] {
    zn::Local<znFileEdit> fe;
    return ZN_CALL(fe.get(), openFile, path.c_str()) == 1 && fe->lines->count == 2 ? 0 : 1;
  });
  EXPECT_EQ(r, 0);
}

// The temporary file is made beside the file, never in the temporary
// directory (which may be another file system, or missing).
TEST(FileEdit, RewritesInTheFilesOwnDirectory) {
  std::string dir = zntest::freshDir("owndir");
  std::string path = dir + "/f.txt";
  ASSERT_TRUE(writeFile(path, "a\n"));
  zn::Local<znFileEdit> fe;
  ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
  ZN_CALL(fe.get(), insertLine, nullptr, 0, "b\n");
  const char *old = getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", "/nonexistent-zenthra-tmp", 1);
  int r = ZN_CALL(fe.get(), writeChanges);
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_EQ(r, 1);
  EXPECT_EQ(readFile(path), "a\nb\n");
  EXPECT_EQ(listDir(dir), Lines{"f.txt"});
}

TEST(FileEdit, RewriteKeepsModeAndLinks) {
  std::string dir = zntest::freshDir("mode");
  for (unsigned mode : {0640u, 0604u, 0444u, 0755u}) {
    std::string path = dir + "/f.txt";
    ASSERT_TRUE(writeFile(path, "a\n"));
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    zn::Local<znFileEdit> fe;
    ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
    ZN_CALL(fe.get(), insertLine, nullptr, 0, "b\n");
    // A read-only file is rewritten only by a user who may write it anyway.
    bool writable = geteuid() == 0 || (mode & 0200);
    EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), writable ? 1 : 0);
    EXPECT_EQ(readFile(path), writable ? "a\nb\n" : "a\n");
    EXPECT_EQ(utilstest::modeOf(path), mode) << std::oct << mode;
    unlink(path.c_str());
  }

  // Rewritten by root, a user's file stays the user's.
  if (geteuid() == 0) {
    std::string path = dir + "/owned.txt";
    ASSERT_TRUE(writeFile(path, "a\n"));
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    zn::Local<znFileEdit> fe;
    ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
    EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    unlink(path.c_str());
  }

  // Through a symbolic link the link stays and its target is replaced.
  ASSERT_TRUE(writeFile(dir + "/target.txt", "a\n"));
  ASSERT_EQ(symlink("target.txt", (dir + "/link.txt").c_str()), 0);
  zn::Local<znFileEdit> fe;
  ASSERT_EQ(ZN_CALL(fe.get(), openFile, (dir + "/link.txt").c_str()), 1);
  ZN_CALL(fe.get(), insertLine, nullptr, 0, "b\n");
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1);
  struct stat st;
  ASSERT_EQ(lstat((dir + "/link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFile(dir + "/target.txt"), "a\nb\n");
  EXPECT_EQ(listDir(dir), (Lines{"link.txt", "target.txt"}));
}

// In a folder the user may write, a file the user may not write, or whose
// owner and group a new file cannot take, is not replaced: the rewrite
// fails and leaves it as it was.
TEST(FileEdit, RewriteLeavesAFileTheUserMayNotReplace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files their owners";
  struct {
    const char *name;
    uid_t uid;
    gid_t gid;
    unsigned mode;
    int result;
  } cases[] = {
      {"another user's read-only file", 0, 0, 0444, 0},
      {"another user's file", 0, 0, 0644, 0},
      {"own file of a group the user is not in", 65534, 0, 0664, 0},
      {"own read-only file", 65534, 65534, 0444, 0},
      {"own file", 65534, 65534, 0644, 1},
  };
  for (auto &c : cases) {
    std::string dir = zntest::freshDir("foreign");
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    std::string path = dir + "/f.txt";
    ASSERT_TRUE(writeFile(path, "a\n"));
    ASSERT_EQ(chown(path.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    int r = utilstest::asUser([&] {
      zn::Local<znFileEdit> fe;
      if (ZN_CALL(fe.get(), openFile, path.c_str()) != 1) return 9;
      ZN_CALL(fe.get(), insertLine, nullptr, 0, "b\n");
      return ZN_CALL(fe.get(), writeChanges);
    });
    EXPECT_EQ(r, c.result) << c.name;
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid) << c.name;
    EXPECT_EQ(st.st_gid, c.gid) << c.name;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(readFile(path), c.result ? "a\nb\n" : "a\n") << c.name;
    EXPECT_EQ(listDir(dir), Lines{"f.txt"}) << c.name;
  }
}

// A rewrite that cannot complete leaves the file's bytes and no temporary
// file: the writes fail past a file-size limit, either while the lines are
// written (a large content) or only when the buffered rest is flushed at the
// close (a small one).
TEST(FileEdit, FailedRewriteLeavesTheFile) {
  const std::string original = "@window\nx=10\nwindow@\n";
  for (size_t extra : {size_t(1), size_t(40000)}) {
    std::string dir = zntest::freshDir("failwrite");
    std::string path = dir + "/settings.cfg";
    ASSERT_TRUE(writeFile(path, original));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    zn::Local<znFileEdit> fe;
    ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
    ZN_CALL(fe.get(), insertLine, nullptr, 0, (std::string(extra, 'z') + "\n").c_str());
    int r = utilstest::withFileSizeLimit(8, [&] { return ZN_CALL(fe.get(), writeChanges); });
    EXPECT_EQ(r, 0) << extra;
    EXPECT_EQ(readFile(path), original) << extra;
    EXPECT_EQ(utilstest::modeOf(path), 0640u) << extra;
    EXPECT_EQ(listDir(dir), Lines{"settings.cfg"}) << extra;
    // Without the limit the same rewrite succeeds.
    EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 1) << extra;
    EXPECT_EQ(readFile(path).size(), original.size() + extra + 1) << extra;
  }
}

// The file must still exist under its name; a directory is never replaced.
TEST(FileEdit, RewriteNeedsTheFile) {
  std::string dir = zntest::freshDir("gone");
  std::string path = dir + "/f.txt";
  ASSERT_TRUE(writeFile(path, "a\n"));
  zn::Local<znFileEdit> fe;
  ASSERT_EQ(ZN_CALL(fe.get(), openFile, path.c_str()), 1);
  ASSERT_EQ(unlink(path.c_str()), 0);
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 0);
  EXPECT_EQ(listDir(dir), Lines{});
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_EQ(ZN_CALL(fe.get(), writeChanges), 0);
  EXPECT_EQ(listDir(dir), Lines{"f.txt"});
  EXPECT_EQ(listDir(path), Lines{});
}
