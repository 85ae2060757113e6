// The sectioned settings parser: sections, the value lookup and edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilstest.h"
#include "znutils/znclassmap.h"

using zntest::readFile;

namespace {

// A parser over a file holding the given text.
struct Parsed {
  zn::Local<znParser> p;
  std::string path;
  explicit Parsed(const std::string &text, const char *dirname = "parser") {
    std::string dir = zntest::freshDir(dirname);
    path = dir + "/settings.cfg";
    // A constructor cannot use the ASSERT macros, because they return from the function. A failed
    // write or open here marks the test as failed but does not stop it.
    EXPECT_TRUE(utilstest::writeFile(path, text));
    EXPECT_EQ(ZN_CALL(p.get(), openFile, path.c_str()), 1);
  }
  znParser *operator->() const { return p.get(); }
  operator znParser *() const { return p.get(); }
  // Joins the lines held in memory, not the file on disk, so a test sees an edit without calling
  // writeChanges.
  std::string text() const {
    std::string s;
    for (znListItem *n = p->fileedit->lines->head; n; n = n->next) s += zn::lineText(n);
    return s;
  }
};

std::string value(znParser *p, const char *key) {
  char buf[ZN_PARSER_LINE_SIZE];
  return ZN_CALL(p, getValue, key, buf) ? std::string(buf) : std::string("<none>");
}

}  // namespace

TEST(Parser, WritesSectionsFromScratch) {
  std::string dir = zntest::freshDir("scratch");
  std::string path = dir + "/new.cfg";
  zn::Local<znParser> p;
  ASSERT_EQ(ZN_CALL(p.get(), newfile, path.c_str()), 1);
  EXPECT_EQ(p->begin, nullptr);
  ASSERT_EQ(ZN_CALL(p.get(), createSection, "window"), 1);
  EXPECT_STREQ(p->name, "window");
  // Creating a section leaves the cursor on its opening line.
  EXPECT_EQ(p->current, p->begin);
  EXPECT_NE(ZN_CALL(p.get(), addValue, "x", "10"), nullptr);
  EXPECT_EQ(ZN_CALL(p.get(), getNumValues), 1);
  // The new section becomes the current one, so the count falls from 1 to 0. It goes after
  // "window@" with an empty line between them; the first section of an empty file gets no such
  // line.
  ASSERT_EQ(ZN_CALL(p.get(), createSection, "view"), 1);
  EXPECT_EQ(ZN_CALL(p.get(), getNumValues), 0);
  EXPECT_EQ(ZN_CALL(p.get(), writeChanges), 1);
  EXPECT_EQ(readFile(path), "@window\nx=10\nwindow@\n\n@view\nview@\n");
}

// A section is found by its own opening line only: never by a longer name
// that begins with the wanted one, nor by "@name" inside a value or comment.
TEST(Parser, OpensOnlyTheNamedSection) {
  struct Case {
    const char *text;
    const char *name;
    int opens;
  } cases[] = {
      {"@window\nwindow@\n", "window", 1},
      {"@window\nwindow@\n", "win", 0},
      {"  @window\nwindow@\n", "window", 1},
      {"@window", "window", 1},
      {"@a\nmail=me@window\na@\n", "window", 0},
      {"# see @window\n", "window", 0},
      {"@windows\nwindows@\n", "window", 0},
  };
  for (const Case &c : cases) {
    // Each case gets a new parser, so no search starts from a cursor left by the case before.
    Parsed p(c.text);
    EXPECT_EQ(ZN_CALL(p.p.get(), openSection, c.name), c.opens) << c.text << " / " << c.name;
  }

  // The two "win" sections stand on either side of "@window". openNextSection passes over the
  // longer name to reach x=3, and the failed search after it leaves the cursor there, so x still
  // reads 3.
  Parsed p("@win\nx=1\nwin@\n@window\nx=2\nwindow@\n@win\nx=3\nwin@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "win"), 1);
  EXPECT_EQ(value(p, "x"), "1");
  ASSERT_EQ(ZN_CALL(p.p.get(), openNextSection, "win"), 1);
  EXPECT_EQ(value(p, "x"), "3");
  EXPECT_EQ(ZN_CALL(p.p.get(), openNextSection, "win"), 0);
  EXPECT_EQ(value(p, "x"), "3");
}

// The closing line is the line "name@" itself, not a longer name ending in
// it nor a value holding it.
TEST(Parser, FindsTheSectionsOwnClosingLine) {
  Parsed p("@window\n@subwindow\nx=5\nsubwindow@\ntitle=my window@home\n# ends window@\nx=10\n"
           "window@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "window"), 1);
  EXPECT_STREQ(zn::lineText(p->end), "window@\n");
  EXPECT_EQ(p->end, p->fileedit->lines->tail);
  // The count is of the lines between the opening and closing lines, not of keys at this level:
  // the three lines of the nested section, the title, the comment and x=10 make 6.
  EXPECT_EQ(ZN_CALL(p.p.get(), getNumValues), 6);
  EXPECT_EQ(value(p, "x"), "10");
  // A new value goes in just before the closing line, so this also depends on the right end having
  // been found.
  EXPECT_NE(ZN_CALL(p.p.get(), addValue, "y", "1"), nullptr);
  EXPECT_STREQ(zn::lineText(p->end->prev), "y=1\n");

  Parsed empty("@e\ne@\n");
  ASSERT_EQ(ZN_CALL(empty.p.get(), openSection, "e"), 1);
  EXPECT_EQ(ZN_CALL(empty.p.get(), getNumValues), 0);
}

// getValue: the first value of the key at the section's own level.
TEST(Parser, LooksUpValuesByTheirWholeKey) {
  struct Case {
    const char *body;
    const char *key;
    const char *found;
  } cases[] = {
      {"@sub\nx=5\nsub@\nx=10\n", "x", "10"},     // nested sections are skipped
      {"x =1\n", "x", "<none>"},                   // a blank before "="
      {"max=5\nx=1\n", "x", "1"},                  // a longer key ending in x
      {"max=5\n", "x", "<none>"},
      {"y=x=3\n", "x", "<none>"},                  // the key inside a value
      {"#x=1\nx=2\n", "x", "2"},                   // a commented-out value
      {"  x=7\n", "x", "7"},                       // indented
      {"# mail me@host\nx=1\n", "x", "1"},         // a comment holding '@'
      {"title=my window@home\nx=4\n", "x", "4"},  // the closing name in a value
      {"x= a b \n", "x", " a b "},
      {"x=\n", "x", ""},
      {"x=1\nx=2\n", "x", "1"},
  };
  for (const Case &c : cases) {
    Parsed p(std::string("@window\n") + c.body + "window@\nx=99\n");
    ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "window"), 1);
    EXPECT_EQ(value(p, c.key), c.found) << c.body;
  }
  // Without a closing line or a last line feed, the section runs to the end of the file and the
  // value keeps its last character.
  Parsed last("@window\nx=3");
  ASSERT_EQ(ZN_CALL(last.p.get(), openSection, "window"), 1);
  EXPECT_EQ(value(last, "x"), "3");
}

TEST(Parser, WalksValuesAndLines) {
  Parsed p("@s\na b=1\n#c=2\nk=3\n@n\nk=4\nn@\nk=5\ns@\n@t\nk=6\nt@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "s"), 1);
  char key[ZN_PARSER_NAME_SIZE], val[ZN_PARSER_LINE_SIZE];
  std::vector<std::string> got;
  while (ZN_CALL(p.p.get(), findNextValue, key, val)) got.push_back(std::string(key) + ":" + val);
  // Blanks inside a key are dropped, so "a b" comes back as "ab". The commented-out c and the
  // nested k=4 are skipped, and the walk ends at "s@" before it can reach k=6.
  EXPECT_EQ(got, (std::vector<std::string>{"ab:1", "k:3", "k:5"}));

  // The loop above has used up the section, so the cursor must go back before each new walk.
  ZN_CALL(p.p.get(), goToBegin);
  got.clear();
  while (ZN_CALL(p.p.get(), getNextValue, "k", val)) got.push_back(val);
  EXPECT_EQ(got, (std::vector<std::string>{"3", "5"}));

  ZN_CALL(p.p.get(), goToBegin);
  got.clear();
  while (ZN_CALL(p.p.get(), getNextLine, val, 1)) got.push_back(val);
  // Unlike the value walks, this one returns comments. Of the nested section it skips the opening
  // line and the body but still returns the closing line "n@".
  EXPECT_EQ(got, (std::vector<std::string>{"a b=1\n", "#c=2\n", "k=3\n", "n@\n", "k=5\n"}));

  ZN_CALL(p.p.get(), goToBegin);
  got.clear();
  while (ZN_CALL(p.p.get(), getNextFullLine, val, 1)) got.push_back(val);
  // The full walk goes into the nested section and includes the closing line of "s" itself: seven
  // lines inside plus "s@" make 8.
  EXPECT_EQ(got.size(), 8u);
  EXPECT_EQ(got.back(), "s@\n");
  EXPECT_EQ(ZN_CALL(p.p.get(), isEndOfSection, "s"), 1);
  // With 0 as the last argument the walk is not held to the section and goes on to "@t".
  EXPECT_EQ(ZN_CALL(p.p.get(), getNextFullLine, val, 0), 1);
  EXPECT_STREQ(val, "@t\n");
  while (ZN_CALL(p.p.get(), getNextFullLine, val, 0)) {
  }
  // The call that fails at the end of the file leaves the buffer alone, so it still holds the last
  // line read.
  EXPECT_STREQ(val, "t@\n");
}

TEST(Parser, SetsValues) {
  Parsed p("@window\n  x=1\ny=2\nwindow@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "window"), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "x", "a much longer value"), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "z", "3"), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "y", ""), 1);
  // A replaced value keeps the indentation of its line, a new key is added before the closing
  // line, and an empty value leaves "y=" in place.
  EXPECT_EQ(p.text(), "@window\n  x=a much longer value\ny=\nz=3\nwindow@\n");

  // Keys and values that could not be read back as written are refused.
  const std::string before = p.text();
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "x", "two\nlines"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "x", "cr\r"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "a=b", "1"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "#a", "1"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "", "1"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), addValue, "a@", "1"), nullptr);
  // Both of these lines are too long: "long=" with 507 characters and "x=" with 510 each come to
  // 512 before the line feed.
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "long", std::string(507, 'v').c_str()), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "x", std::string(510, 'v').c_str()), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), createSection, "a@b"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), createSection, "two\nlines"), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), createSection, ""), 0);
  // A name of 99 characters is refused, while 98 is accepted at the end of this test.
  EXPECT_EQ(ZN_CALL(p.p.get(), createSection, std::string(99, 'n').c_str()), 0);
  // One comparison covers the whole run of refusals: a refused call must leave the lines in memory
  // as they were.
  EXPECT_EQ(p.text(), before);
  // The longest line that fits: 511 characters with its line feed.
  EXPECT_EQ(ZN_CALL(p.p.get(), setValue, "long", std::string(505, 'v').c_str()), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), createSection, std::string(98, 'n').c_str()), 1);
}

// A value longer than the buffer is cut to 511 characters.
TEST(Parser, CutsLongValuesToTheBuffer) {
  Parsed p("@s\nk=" + std::string(3000, 'v') + "\ns@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "s"), 1);
  char val[ZN_PARSER_LINE_SIZE];
  ASSERT_EQ(ZN_CALL(p.p.get(), getValue, "k", val), 1);
  EXPECT_EQ(std::string(val), std::string(511, 'v'));
  ZN_CALL(p.p.get(), goToBegin);
  // The same cut applies to whole lines. Here the 511 characters include "k=", and the line feed
  // is lost.
  ASSERT_EQ(ZN_CALL(p.p.get(), getNextLine, val, 1), 1);
  EXPECT_EQ(strlen(val), 511u);
}

TEST(Parser, FindsValuesAcrossSections) {
  Parsed p("@user\nname=ann\nuser@\n@users\nname=cat\nusers@\n@user\nname=bob\nname=dan\nuser@\n");
  // With 0 as the last argument, only the first "name" of each "user" section is compared, so
  // "bob" is found but "dan" behind it is not. With 1 the later ones count too. "cat" is never
  // found, because it belongs to "users".
  EXPECT_EQ(ZN_CALL(p.p.get(), findValue, "user", "name", "bob", 0), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), findValue, "user", "name", "dan", 0), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), findValue, "user", "name", "dan", 1), 1);
  EXPECT_EQ(ZN_CALL(p.p.get(), findValue, "user", "name", "cat", 1), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), findValue, "user", "name", "eve", 1), 0);
}

TEST(Parser, WalksSections) {
  // The walk goes into nested sections, so "b" is listed between "a" and "c", and the line "top"
  // is passed over.
  Parsed p("top\n@a\n  @b\nx=1\n  b@\na@\n@c");
  char name[ZN_PARSER_NAME_SIZE];
  std::vector<std::string> got;
  while (ZN_CALL(p.p.get(), findNextSection, name)) got.push_back(name);
  // The last name keeps its last character when the file ends without a
  // line feed.
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));

  ZN_CALL(p.p.get(), rewindAll);
  ASSERT_EQ(ZN_CALL(p.p.get(), findNextSection, name), 1);
  EXPECT_STREQ(name, "a");
  // findNextSection also sets the end of the section it finds, here past the nested "b".
  EXPECT_STREQ(zn::lineText(p->end), "a@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), findNextSubSection, "a", name), 1);
  EXPECT_STREQ(name, "b");
  EXPECT_EQ(ZN_CALL(p.p.get(), findNextSubSection, "a", name), 0);
  // The failed search stops on the closing line of "b", which is the line that the next two checks
  // look at.
  EXPECT_STREQ(zn::lineText(p->current), "  b@\n");
  EXPECT_EQ(ZN_CALL(p.p.get(), isAnEndSection, name), 1);
  EXPECT_STREQ(name, "b");
  EXPECT_EQ(ZN_CALL(p.p.get(), isBeginSection, name), 0);

  // Section shapes of the current line.
  struct Case {
    const char *line;
    const char *begins;  // the name, or none
    const char *ends;
  } cases[] = {
      {"@name\n", "name", nullptr},  {" \t@@name\n", "name", nullptr},
      {"@name", "name", nullptr},    {"name@\n", nullptr, "name"},
      {"  name@", nullptr, "name"},  {"@a@b\n", nullptr, nullptr},
      {"x=a@\n", nullptr, nullptr},  {"win@dow\n", nullptr, nullptr},
      {"# name@\n", nullptr, nullptr},
  };
  for (const Case &c : cases) {
    Parsed q(c.line, "shapes");
    // Puts the cursor on the only line of the file, since both shape checks read the current line.
    ZN_CALL(q.p.get(), rewindAll);
    // The marker shows whether a name was really written, and not left over from an earlier case.
    strcpy(name, "-");
    EXPECT_EQ(ZN_CALL(q.p.get(), isBeginSection, name), c.begins ? 1 : 0) << c.line;
    if (c.begins) {
      EXPECT_STREQ(name, c.begins) << c.line;
      // isBeginSection stores the name in the parser as well as in the caller's buffer.
      EXPECT_STREQ(q->name, c.begins) << c.line;
    }
    strcpy(name, "-");
    EXPECT_EQ(ZN_CALL(q.p.get(), isAnEndSection, name), c.ends ? 1 : 0) << c.line;
    if (c.ends) {
      EXPECT_STREQ(name, c.ends) << c.line;
    }
  }
}

TEST(Parser, SavesAndRestoresTheCursor) {
  Parsed p("@a\nx=1\na@\n@b\nx=2\nb@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "a"), 1);
  // The saved cursor is kept by the caller. goToSection brings back the name as well as the
  // position, so x reads 1 again without a new search for "a".
  znParserSection saved;
  ZN_CALL(p.p.get(), getSection, &saved);
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "b"), 1);
  EXPECT_EQ(value(p, "x"), "2");
  ZN_CALL(p.p.get(), goToSection, &saved);
  EXPECT_STREQ(p->name, "a");
  EXPECT_EQ(value(p, "x"), "1");
}

// Closing forgets the cursor with the lines: later lookups find nothing.
TEST(Parser, CloseClearsTheCursor) {
  Parsed p("@a\nx=1\na@\n");
  ASSERT_EQ(ZN_CALL(p.p.get(), openSection, "a"), 1);
  ZN_CALL(p.p.get(), closeFile);
  char val[ZN_PARSER_LINE_SIZE];
  EXPECT_EQ(p->begin, nullptr);
  EXPECT_EQ(p->current, nullptr);
  EXPECT_EQ(ZN_CALL(p.p.get(), getValue, "x", val), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), getNumValues), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), getNextFullLine, val, 0), 0);
  EXPECT_EQ(ZN_CALL(p.p.get(), writeChanges), 0);
}
