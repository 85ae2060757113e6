// Typed settings over a sectioned file: what each sequence of operations
// leaves in the file, reads, and the safety of rewrites.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "utilstest.h"
#include "znutils/znclassmap.h"

using utilstest::listDir;
using utilstest::writeFile;
using zntest::readFile;
using Names = std::vector<std::string>;

namespace {

// Drops the return code and gives back whatever was stored, so a missing key shows up as the
// default. With the usual -1, a test must not store -1 itself.
int readInt(znSettings *s, const char *section, const char *key, int def = -1) {
  int v = 0;
  ZN_CALL(s, readInt, section, key, &v, def);
  return v;
}

std::string readStr(znSettings *s, const char *section, const char *key) {
  zn::Local<znString> out, def;
  ZN_CALL(def.get(), set, "<default>");
  ZN_CALL(s, readString, section, key, out, def);
  // A null text is turned into "", so an empty value compares equal to "" whichever way the string
  // holds it.
  const char *t = ZN_CALL(out.get(), get);
  return t ? t : "";
}

int writeStr(znSettings *s, const char *section, const char *key, const char *text) {
  zn::Local<znString> v;
  ZN_CALL(v.get(), set, text);
  return ZN_CALL(s, writeString, section, key, v);
}

}  // namespace

// {file text before (none: no file), operations, file text after}.
TEST(Settings, FileTextAfterOperations) {
  using Ops = std::function<void(znSettings *)>;
  // The note is longer than the parser's 512-character line buffer, so the "long line kept" case
  // shows that a rewrite does not cut lines it has no need to change.
  const std::string note = "note=" + std::string(2000, 'n') + "\n";
  const std::string longBefore = "@window\n" + note + "x=1\nwindow@\n";
  struct Case {
    const char *name;
    // Null means that no file is written beforehand, which differs from "", an existing empty
    // file.
    const char *before;
    Ops ops;
    std::string after;
  } cases[] = {
      {"creation", nullptr, [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 10), 1); },
       "@window\nx=10\nwindow@\n"},
      {"update", "@window\nx=10\nwindow@\n",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 20), 1); },
       "@window\nx=20\nwindow@\n"},
      {"write sequence", nullptr,
       [](znSettings *s) {
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 10), 1);
         // The second write replaces the line in place, so the file holds one x, and scale comes
         // after it.
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 20), 1);
         EXPECT_EQ(ZN_CALL(s, writeFloat, "window", "scale", 0.5f), 1);
         // Neither the starting 0 nor the default 2.0 equals the stored 0.5, so the check below
         // passes only if the value was read from the file.
         float f = 0;
         EXPECT_EQ(ZN_CALL(s, readFloat, "window", "scale", &f, 2.0f), 1);
         EXPECT_EQ(f, 0.5f);
         EXPECT_EQ(readInt(s, "window", "x"), 20);
       },
       "@window\nx=20\nscale=0.500000\nwindow@\n"},
      {"strings", "@window\nwindow@\n",
       [](znSettings *s) {
         EXPECT_EQ(writeStr(s, "window", "title", " my window "), 1);
         EXPECT_EQ(writeStr(s, "window", "empty", ""), 1);
         EXPECT_EQ(readStr(s, "window", "title"), " my window ");
         EXPECT_EQ(readStr(s, "window", "empty"), "");
       },
       "@window\ntitle= my window \nempty=\nwindow@\n"},
      {"nested sections", "@window\n@sub\nx=5\nsub@\nx=10\nwindow@\n",
       [](znSettings *s) {
         // The same key stands at two levels. Each read must stay at the level of the section it
         // names, although "sub" lies inside "window" and its x comes first.
         EXPECT_EQ(readInt(s, "window", "x"), 10);
         EXPECT_EQ(readInt(s, "sub", "x"), 5);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 11), 1);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "y", 1), 1);
         EXPECT_EQ(ZN_CALL(s, writeInt, "sub", "x", 6), 1);
       },
       "@window\n@sub\nx=6\nsub@\nx=11\ny=1\nwindow@\n"},
      {"comments", "# settings\n@window\n# x=1 was the old value\nx=10\nwindow@\n# end\n",
       [](znSettings *s) {
         EXPECT_EQ(readInt(s, "window", "x"), 10);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 3), 1);
       },
       "# settings\n@window\n# x=1 was the old value\nx=3\nwindow@\n# end\n"},
      {"comment holding @", "@window\n# mail me@host\nx=1\nwindow@\n",
       [](znSettings *s) {
         EXPECT_EQ(readInt(s, "window", "x"), 1);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 2), 1);
       },
       "@window\n# mail me@host\nx=2\nwindow@\n"},
      {"crlf input", "@window\r\nx=10\r\nwindow@\r\n",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "y", 1), 1); },
       "@window\nx=10\ny=1\nwindow@\n"},
      {"last line without lf", "@window\nx=1\nwindow@",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "y", 2), 1); },
       "@window\nx=1\ny=2\nwindow@\n"},
      {"appended section", "@window\nx=10\nwindow@\n",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "view", "zoom", 2), 1); },
       "@window\nx=10\nwindow@\n\n@view\nzoom=2\nview@\n"},
      {"appended to an empty file", "",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "view", "zoom", -2), 1); },
       "@view\nzoom=-2\nview@\n"},
      // Mended lookups: the whole key, the section's own opening and closing
      // lines.
      {"longer key ending in the key", "@window\nmax=5\nwindow@\n",
       [](znSettings *s) {
         // Getting the default 7 back proves that "max=5" was not taken for x. The write must then
         // add a line and leave max alone.
         EXPECT_EQ(readInt(s, "window", "x", 7), 7);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 2), 1);
       },
       "@window\nmax=5\nx=2\nwindow@\n"},
      {"key inside a value", "@window\ny=x=3\nwindow@\n",
       [](znSettings *s) {
         EXPECT_EQ(readInt(s, "window", "x", 7), 7);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 4), 1);
       },
       "@window\ny=x=3\nx=4\nwindow@\n"},
      {"opening line inside a value", "@other\nmail=me@window\nother@\n",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 1), 1); },
       "@other\nmail=me@window\nother@\n\n@window\nx=1\nwindow@\n"},
      {"closing line inside a value", "@window\ntitle=my window@home\ny=2\nwindow@\n",
       [](znSettings *s) {
         EXPECT_EQ(readInt(s, "window", "y"), 2);
         EXPECT_EQ(ZN_CALL(s, writeInt, "window", "y", 3), 1);
       },
       "@window\ntitle=my window@home\ny=3\nwindow@\n"},
      {"nested name ending in the name", "@window\n@subwindow\nz=1\nsubwindow@\nwindow@\n",
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 1), 1); },
       "@window\n@subwindow\nz=1\nsubwindow@\nx=1\nwindow@\n"},
      {"long line kept", longBefore.c_str(),
       [](znSettings *s) { EXPECT_EQ(ZN_CALL(s, writeInt, "window", "x", 2), 1); },
       "@window\n" + note + "x=2\nwindow@\n"},
      // A section without a closing line takes new values at the end of the
      // file, unless a later unclosed section hides them from every read:
      // then the write fails and changes nothing.
      {"unclosed last section", "@a\nx=1\n",
       [](znSettings *s) {
         // The new line goes to the end of the file, which still belongs to "a", so it can be read
         // back.
         EXPECT_EQ(ZN_CALL(s, writeInt, "a", "z", 5), 1);
         EXPECT_EQ(readInt(s, "a", "z"), 5);
       },
       "@a\nx=1\nz=5\n"},
      {"unclosed sections", "@a\nx=1\n@b\ny=2\n",
       [](znSettings *s) {
         // The end of the file now lies inside the unclosed "b", where a read of "a" would not
         // find z. The second try shows that a refused write leaves nothing behind for the next
         // one to find.
         for (int i = 0; i < 2; i++) EXPECT_EQ(ZN_CALL(s, writeInt, "a", "z", 5), 0);
         EXPECT_EQ(readInt(s, "a", "z", 7), 7);
         // The count is of the lines in memory: the four from the file, without a leftover "z=5".
         EXPECT_EQ(s->parser->fileedit->lines->count, 4);
         EXPECT_EQ(ZN_CALL(s, writeInt, "a", "x", 2), 1);  // found, so replaced
       },
       "@a\nx=2\n@b\ny=2\n"},
      {"refused value", "@window\nx=1\nwindow@\n",
       [](znSettings *s) { EXPECT_EQ(writeStr(s, "window", "x", "1\n@evil"), 0); },
       "@window\nx=1\nwindow@\n"},
  };
  for (const Case &c : cases) {
    std::string dir = zntest::freshDir("table");
    // Without a file, the open below has to create it, as the "creation" case expects.
    if (c.before) {
      ASSERT_TRUE(writeFile(dir + "/s.cfg", c.before)) << c.name;
    }
    zn::Local<znSettings> s;
    ASSERT_EQ(ZN_CALL(s.get(), open, 0, "table/s.cfg"), 1) << c.name;
    // The operations run inside lambdas that do not know their case, so the trace adds the case
    // name to their failures.
    SCOPED_TRACE(c.name);
    c.ops(s);
    ZN_CALL(s.get(), close);
    EXPECT_EQ(readFile(dir + "/s.cfg"), c.after) << c.name;
    // The settings file must be the only entry, so a temporary file left by a rewrite fails the
    // case.
    EXPECT_EQ(listDir(dir), Names{"s.cfg"}) << c.name;
  }
}

TEST(Settings, OpenCreatesAMissingFileEmpty) {
  std::string dir = zntest::freshDir("missing");
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), open, 0, "missing/new.cfg"), 1);
  EXPECT_EQ(s->isopen, 1);
  EXPECT_TRUE(utilstest::exists(dir + "/new.cfg"));
  EXPECT_EQ(readFile(dir + "/new.cfg"), "");
  int v = 0;
  // A missing key returns 0 but still stores the default, so callers can use the value without
  // checking the result.
  EXPECT_EQ(ZN_CALL(s.get(), readInt, "window", "x", &v, 42), 0);
  EXPECT_EQ(v, 42);
  // A missing folder: nothing to open.
  EXPECT_EQ(ZN_CALL(s.get(), open, 0, "missing/no/new.cfg"), 0);
  // The settings were open on new.cfg until now; a failed open leaves them closed and does not
  // fall back to the earlier file.
  EXPECT_EQ(s->isopen, 0);
}

TEST(Settings, ReadsConvertOrFallBack) {
  std::string dir = zntest::freshDir("reads");
  ASSERT_TRUE(writeFile(dir + "/r.cfg",
                        "@v\na=12abc\nb=abc\nc=-5\nd= 7\ne=2.25\nf=1e3\ng=\nbig=99999999999\nv@\n"));
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), open, 0, "reads/r.cfg"), 1);
  struct Case {
    const char *key;
    // ret tells whether the key was found, not whether its text was a number: "abc" gives 1 with
    // the value 0, and only "none" gives 0 with the default. Text after the digits is ignored, so
    // "12abc" reads 12 and "2.25" reads 2, and 99999999999 is held to the largest int.
    int ret, value;
  } ints[] = {{"a", 1, 12}, {"b", 1, 0}, {"c", 1, -5}, {"d", 1, 7},
              {"g", 1, 0},  {"e", 1, 2}, {"big", 1, 2147483647}, {"none", 0, -1}};
  for (const Case &c : ints) {
    // 100 is neither the default nor an expected value, so a call that stores nothing is noticed.
    int v = 100;
    EXPECT_EQ(ZN_CALL(s.get(), readInt, "v", c.key, &v, -1), c.ret) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
  float f = 0;
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "v", "e", &f, 1.0f), 1);
  EXPECT_EQ(f, 2.25f);
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "v", "f", &f, 1.0f), 1);
  EXPECT_EQ(f, 1000.0f);
  // As with integers, text that is not a number reads as 0 and not as the default 1.0, because the
  // key exists.
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "v", "b", &f, 1.0f), 1);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "nosection", "e", &f, 1.5f), 0);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(readStr(s, "nosection", "a"), "<default>");
  EXPECT_EQ(readStr(s, "v", "none"), "<default>");
  EXPECT_EQ(readStr(s, "v", "a"), "12abc");
}

TEST(Settings, EverythingButOpeningNeedsAnOpenFile) {
  zn::Local<znSettings> s;
  zn::Local<znString> str;
  int v = 5;
  float f = 5;
  // Reads on settings that were never opened still store the default, while their return value is
  // 0.
  EXPECT_EQ(ZN_CALL(s.get(), readInt, "a", "b", &v, 9), 0);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "a", "b", &f, 9.0f), 0);
  EXPECT_EQ(f, 9.0f);
  EXPECT_EQ(ZN_CALL(s.get(), readString, "a", "b", str, str), 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "a", "b", 1), 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeFloat, "a", "b", 1.0f), 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeString, "a", "b", str), 0);
  EXPECT_EQ(ZN_CALL(s.get(), flush), 0);

  std::string dir = zntest::freshDir("closed");
  ASSERT_EQ(ZN_CALL(s.get(), new_, 0, "closed/c.cfg"), 1);
  // Closing must bring back the same refusal as before the first open, and the write that follows
  // must not reach the file.
  ZN_CALL(s.get(), close);
  EXPECT_EQ(s->isopen, 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "a", "b", 1), 0);
  EXPECT_EQ(readFile(dir + "/c.cfg"), "");
}

TEST(Settings, NewEmptiesTheFile) {
  std::string dir = zntest::freshDir("new");
  ASSERT_TRUE(writeFile(dir + "/n.cfg", "@old\nx=1\nold@\n"));
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), open, 0, "new/n.cfg"), 1);
  EXPECT_EQ(readInt(s, "old", "x"), 1);
  // new_ is called while the same file is open. The old lines must go from memory as well as from
  // disk, or the next write would put them back.
  ASSERT_EQ(ZN_CALL(s.get(), new_, 0, "new/n.cfg"), 1);
  EXPECT_EQ(readFile(dir + "/n.cfg"), "");
  EXPECT_EQ(readInt(s, "old", "x"), -1);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "a", "k", 1), 1);
  EXPECT_EQ(readFile(dir + "/n.cfg"), "@a\nk=1\na@\n");
  // As with open, a new_ that fails leaves the settings closed, although a file was open before
  // the call.
  EXPECT_EQ(ZN_CALL(s.get(), new_, 0, "new/none/n.cfg"), 0);
  EXPECT_EQ(s->isopen, 0);
}

// Location 3 is the application bundle's Contents directory; without a
// bundle the working directory is used.
TEST(Settings, BundleLocationWithoutABundle) {
  std::string dir = zntest::freshDir("bundle");
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), new_, 3, "bundle/b.cfg"), 1);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "a", "k", 3), 1);
  // The path starts at the same directory as with location 0, so the file turns up in the test's
  // own folder.
  EXPECT_EQ(readFile(dir + "/b.cfg"), "@a\nk=3\na@\n");
}

// An existing file that cannot be read is left alone, never emptied; a file
// that can only be read is read.
TEST(Settings, OpenNeverEmptiesAnExistingFile) {
  std::string dir = zntest::freshDir("keep");
  const std::string text = "@a\nk=1\na@\n";
  ASSERT_TRUE(writeFile(dir + "/wo.cfg", text));
  ASSERT_TRUE(writeFile(dir + "/ro.cfg", text));
  // One file can only be written and the other only read. The folder is a path that exists but
  // cannot be opened as a settings file.
  ASSERT_EQ(chmod((dir + "/wo.cfg").c_str(), 0222), 0);
  ASSERT_EQ(chmod((dir + "/ro.cfg").c_str(), 0444), 0);
  ASSERT_EQ(mkdir((dir + "/folder.cfg").c_str(), 0755), 0);
  // Root is not held back by permission bits, so the opens go through asUser. Each step has its
  // own return number, which tells which one failed.
  int r = utilstest::asUser([] {
    zn::Local<znSettings> s;
    if (ZN_CALL(s.get(), open, 0, "keep/wo.cfg") != 0) return 1;
    if (ZN_CALL(s.get(), open, 0, "keep/folder.cfg") != 0) return 2;
    if (ZN_CALL(s.get(), open, 0, "keep/ro.cfg") != 1) return 3;
    return readInt(s, "a", "k") == 1 ? 0 : 4;
  });
  EXPECT_EQ(r, 0);
  // The test must be able to read the file again before it can compare the text.
  ASSERT_EQ(chmod((dir + "/wo.cfg").c_str(), 0644), 0);
  EXPECT_EQ(readFile(dir + "/wo.cfg"), text);
  EXPECT_EQ(readFile(dir + "/ro.cfg"), text);
  EXPECT_EQ(utilstest::listDir(dir + "/folder.cfg"), Names{});
}

// A file editor whose reading fails once the file is open, as on a device
// error.
struct tstUnreadableEdit : znFileEdit {};
ZN_PLAIN_VT(tstUnreadableEdit, znFileEdit);
ZN_PLAIN_CT(tstUnreadableEdit);
ZN_DECLARE_CLASS(tstUnreadableEdit, znFileEdit)
ZN_DEFINE_CLASS(tstUnreadableEdit)

static int unreadableOpen(znFileEdit *o, const char *path) {
  // The real open runs first and the file is then closed with a result of 0, so the caller sees a
  // failure that its own check of the path would not foresee.
  ZN_SUPER(znFileEdit, openFile, o, path);
  ZN_CALL(o, closeFile);
  return 0;
}
// Replaces just the openFile entry of this class; the other methods stay those of znFileEdit.
static void install(tstUnreadableEdit_VT *vt, tstUnreadableEdit_CT *) { vt->openFile = unreadableOpen; }

// A file that exists but cannot be read is not opened and not replaced by
// an empty one.
TEST(Settings, OpenNeverEmptiesAFileItCannotRead) {
  std::string dir = zntest::freshDir("unread");
  const std::string text = "@a\nk=1\na@\n";
  ASSERT_TRUE(writeFile(dir + "/s.cfg", text));
  zn::Local<znSettings> s;
  // The parser's own editor is released first, because the next line overwrites the pointer to it.
  zn::unRef(s->parser->fileedit);
  s->parser->fileedit = tstUnreadableEdit_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s.get(), open, 0, "unread/s.cfg"), 0);
  EXPECT_EQ(s->isopen, 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "a", "k", 2), 0);
  EXPECT_EQ(readFile(dir + "/s.cfg"), text);
  // A missing file is still created.
  EXPECT_EQ(ZN_CALL(s.get(), open, 0, "unread/new.cfg"), 0);
  EXPECT_TRUE(utilstest::exists(dir + "/new.cfg"));
}

// A write whose rewrite fails returns 0 and leaves the file's bytes and no
// temporary file; the next write that succeeds stores everything.
TEST(Settings, FailedWriteReportsAndKeepsTheFile) {
  std::string dir = zntest::freshDir("failing");
  const std::string text = "# mine\n@window\nx=10\nwindow@\n";
  ASSERT_TRUE(writeFile(dir + "/s.cfg", text));
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), open, 0, "failing/s.cfg"), 1);
  // The text is longer than 4 bytes, so the rewrite cannot be completed under this limit.
  int r = utilstest::withFileSizeLimit(4, [&] { return ZN_CALL(s.get(), writeInt, "window", "x", 20); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(readFile(dir + "/s.cfg"), text);
  EXPECT_EQ(listDir(dir), Names{"s.cfg"});
  // A flush under the same limit must report the failure as well, and not claim that there is
  // nothing to write.
  r = utilstest::withFileSizeLimit(4, [&] { return ZN_CALL(s.get(), flush); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ZN_CALL(s.get(), writeInt, "window", "y", 1), 1);
  // x is still 10: the value 20 from the failed write is not carried into the next write that
  // succeeds.
  EXPECT_EQ(readFile(dir + "/s.cfg"), "# mine\n@window\nx=10\ny=1\nwindow@\n");
}

// "%f" and the conversion back use the C locale whatever the process's
// numeric locale (here one with a decimal comma, built for the test).
TEST(Settings, NumbersUseTheCLocale) {
  std::string dir = zntest::freshDir("locale");
  ASSERT_TRUE(writeFile(dir + "/comma",
                        "comment_char %\nescape_char /\nLC_NUMERIC\ndecimal_point \",\"\n"
                        "thousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n"));
  zntest::run(dir, "localedef -c -i comma -f UTF-8 ./comma.UTF-8 >/dev/null 2>&1");
  // LOCPATH is set to the full path of the test folder; pop_back takes off the line feed that pwd
  // prints.
  std::string locpath = zntest::run(dir, "pwd").out;
  locpath.pop_back();
  setenv("LOCPATH", locpath.c_str(), 1);
  const char *set = setlocale(LC_NUMERIC, "comma.UTF-8");
  // The variable is needed only while setlocale loads the locale, so it is removed at once.
  unsetenv("LOCPATH");
  if (!set) GTEST_SKIP() << "no locale with a decimal comma could be built";
  char probe[16];
  // Checks that the decimal comma is really in force; without it, the rest of the test would prove
  // nothing.
  snprintf(probe, sizeof probe, "%.1f", 0.5);
  EXPECT_STREQ(probe, "0,5");

  // The two values tell the locales apart. In the C locale 0.25 reads whole and "0,75" stops at
  // the comma and gives 0; with a decimal comma it would be 0 and 0.75.
  ASSERT_TRUE(writeFile(dir + "/n.cfg", "@n\nq=0.25\nq2=0,75\nn@\n"));
  zn::Local<znSettings> s;
  ASSERT_EQ(ZN_CALL(s.get(), open, 0, "locale/n.cfg"), 1);
  EXPECT_EQ(ZN_CALL(s.get(), writeFloat, "n", "h", 0.5f), 1);
  float q = 0, q2 = 0;
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "n", "q", &q, 0.0f), 1);
  // The result is 1 although the value becomes 0, because the key was found.
  EXPECT_EQ(ZN_CALL(s.get(), readFloat, "n", "q2", &q2, 0.0f), 1);
  // The C locale comes back only after the float calls, which have to run under the decimal comma.
  setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(q, 0.25f);
  EXPECT_EQ(q2, 0.0f);
  EXPECT_EQ(readFile(dir + "/n.cfg"), "@n\nq=0.25\nq2=0,75\nh=0.500000\nn@\n");
}
