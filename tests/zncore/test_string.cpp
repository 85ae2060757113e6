// Strings: set and cat, comparisons, the shared temporary, copies, streams
// and string arrays.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

// The static local creates the directory once, on first use, and every test in this file then
// shares it.
static std::string dir() {
  static std::string d = zntest::freshDir("strings");
  return d;
}

// Returns a string with one count, which the caller releases. A null text gives a string without a
// buffer, unlike a freshly built one.
static znString *str(const char *text) {
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, text);
  return s;
}

// Builds the name field that starts an object's frame: 100 bytes, filled up with zeros. The copy
// is not bounded, so the name must not be longer than that.
static Bytes field(const char *name) {
  Bytes f(100, '\0');
  memcpy(&f[0], name, strlen(name));
  return f;
}

// Writes the object's own level (or its whole frame) and returns the bytes.
static Bytes levelBytes(znBaseClass *o, bool text, bool framed, int expect = 1) {
  // The same path is rewritten on each call. expect is the result the write should report; the
  // bytes that did reach the file are returned even when it is a failure.
  std::string path = dir() + "/level";
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  if (framed) EXPECT_EQ(zn::ops<znBaseClass>()->writeObject(znBaseClassClass_Instance(), o, f), expect);
  else EXPECT_EQ(ZN_CALL(o, write, f), expect);
  // The file is released before it is read, so that everything written has left its buffer.
  zn::unRef(f);
  return zntest::readFile(path);
}

static znFile *openBytes(const Bytes &b, bool text = false) {
  std::string path = dir() + "/input";
  // Binary mode keeps the bytes exactly as given, whichever form the reader is opened in.
  FILE *out = fopen(path.c_str(), "wb");
  fwrite(b.data(), 1, b.size(), out);
  fclose(out);
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
  return f;
}

TEST(String, NewStringIsTwentyZeros) {
  znString *s = znString_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s, length), 0u);
  EXPECT_EQ(ZN_CALL(s, isEmpty), 1);
  ASSERT_NE(s->chars, nullptr);
  EXPECT_EQ(s->chars->size, 20);
  EXPECT_STREQ(ZN_CALL(s, get), "");
  // The stream holds the count of the whole array, 20, followed by all its bytes, not only the
  // text.
  EXPECT_EQ(levelBytes(s, false, false), Bytes("\x14\0\0\0", 4) + Bytes(20, '\0'));
  zn::unRef(s);
}

TEST(String, SetGetAndTheArraySize) {
  znString *s = znString_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s, set, "abc"), s);
  EXPECT_STREQ(ZN_CALL(s, get), "abc");
  // The array is sized to the text and its closing zero, 3 + 1 = 4, and set also shrinks it: 26
  // bytes for the long text, then 2 for "x".
  EXPECT_EQ(s->chars->size, 4);
  EXPECT_EQ(ZN_CALL(s, length), 3u);
  EXPECT_EQ(ZN_CALL(s, isEmpty), 0);
  EXPECT_EQ(levelBytes(s, false, false), Bytes("\4\0\0\0abc\0", 8));
  EXPECT_EQ(ZN_CALL(s, set, "a longer text than before"), s);
  EXPECT_EQ(s->chars->size, 26);
  EXPECT_EQ(ZN_CALL(s, set, "x"), s);
  EXPECT_EQ(s->chars->size, 2);
  EXPECT_STREQ(ZN_CALL(s, get), "x");
  // set(none): no buffer; the write reports failure after the count.
  EXPECT_EQ(ZN_CALL(s, set, nullptr), s);
  EXPECT_EQ(ZN_CALL(s, length), 0u);
  // After a null text get returns null, whereas a fresh string returns an empty text. A caller
  // must be ready for both, since length gives 0 each time.
  EXPECT_EQ(ZN_CALL(s, get), nullptr);
  EXPECT_EQ(s->chars->data, nullptr);
  EXPECT_EQ(levelBytes(s, false, false, 0), Bytes("\0\0\0\0", 4));
  EXPECT_EQ(ZN_CALL(s, set, "again"), s);
  EXPECT_STREQ(ZN_CALL(s, get), "again");
  zn::unRef(s);
}

// set with a text taken from the string's own buffer.
TEST(String, SetFromItsOwnBuffer) {
  znString *s = str("hello world");
  // The argument points into the buffer that set is about to resize. The text must be taken out
  // before the buffer is freed or cut, and the two ranges may overlap, as with "abc" and "bc"
  // below.
  EXPECT_EQ(ZN_CALL(s, set, ZN_CALL(s, get) + 6), s);
  EXPECT_STREQ(ZN_CALL(s, get), "world");
  EXPECT_EQ(s->chars->size, 6);
  EXPECT_EQ(ZN_CALL(s, set, ZN_CALL(s, get)), s);
  EXPECT_STREQ(ZN_CALL(s, get), "world");
  ZN_CALL(s, set, "abc");
  EXPECT_EQ(ZN_CALL(s, set, ZN_CALL(s, get) + 1), s);
  EXPECT_STREQ(ZN_CALL(s, get), "bc");
  // The shared temporary, fed its own text.
  znString *t = zn::ops<znString>()->newString(znStringClass_Instance(), "temporary");
  // The result is the same object as t, whose old text is the source: skipping 4 characters of
  // "temporary" leaves "orary".
  EXPECT_EQ(zn::ops<znString>()->newString(znStringClass_Instance(), ZN_CALL(t, get) + 4), t);
  EXPECT_STREQ(ZN_CALL(t, get), "orary");
  zn::unRef(s);
}

TEST(String, Cat) {
  // Three starting states: a text, an empty text with its closing zero, and no buffer at all.
  // Adding either of the last two changes nothing.
  znString *s = str("ab"), *e = str(""), *n = str(nullptr);
  EXPECT_EQ(ZN_CALL(s, cat, e), s);
  EXPECT_EQ(ZN_CALL(s, cat, n), s);
  EXPECT_STREQ(ZN_CALL(s, get), "ab");
  // Source and target are one buffer, which grows during the call. The length has to be fixed
  // beforehand, so that 2 + 2 characters and one zero make 5 bytes.
  EXPECT_EQ(ZN_CALL(s, cat, s), s);  // itself: doubled
  EXPECT_STREQ(ZN_CALL(s, get), "abab");
  EXPECT_EQ(s->chars->size, 5);
  znString *x = str("xyz");
  EXPECT_EQ(ZN_CALL(s, cat, x), s);
  EXPECT_STREQ(ZN_CALL(s, get), "ababxyz");
  // Onto an empty string (a fresh one has 20 zeros): exactly the other's size.
  znString *fresh = znString_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(fresh, cat, x), fresh);
  EXPECT_STREQ(ZN_CALL(fresh, get), "xyz");
  // The 20 zeros of the fresh string are not kept in front of or behind the text: 3 + 1 = 4.
  EXPECT_EQ(fresh->chars->size, 4);
  EXPECT_EQ(ZN_CALL(n, cat, x), n);
  EXPECT_STREQ(ZN_CALL(n, get), "xyz");
  for (znString *o : {s, e, n, x, fresh}) zn::unRef(o);
}

TEST(String, ComparesAsUnsignedBytes) {
  // The byte 0xe9 is 233 when unsigned and sorts after 'z', which is 122; as a signed char it
  // would be negative and sort first. A text that is the start of another is the smaller one, and
  // a string without a buffer equals an empty one.
  struct {
    const char *a, *b;
    int sign;
  } cases[] = {{"B", "a", -1},    {"ab", "abc", -1}, {"abc", "abc", 0}, {"", "", 0},
               {"\xe9", "z", 1},  {"b", "abc", 1},   {nullptr, "", 0},  {nullptr, "a", -1}};
  for (auto &c : cases) {
    znString *a = str(c.a), *b = str(c.b);
    EXPECT_EQ(ZN_CALL(a, isEqual, b), c.sign == 0) << c.a << " " << c.b;
    EXPECT_EQ(ZN_CALL(a, isLess, b), c.sign < 0) << c.a << " " << c.b;
    EXPECT_EQ(ZN_CALL(a, isMajor, b), c.sign > 0) << c.a << " " << c.b;
    EXPECT_EQ(ZN_CALL(b, isLess, a), c.sign > 0) << c.a << " " << c.b;
    zn::unRef(a);
    zn::unRef(b);
  }
}

// The text is the bytes up to the first zero, and never beyond the array.
TEST(String, LengthStaysInsideTheArray) {
  znString *s = str("abcdef");
  // Cuts the 7 bytes down to "abc" without a closing zero. length has to stop at the array's size
  // here, and a plain strlen would run past the end.
  ZN_CALL(s->chars, resize, 3);  // no terminator left
  EXPECT_EQ(ZN_CALL(s, length), 3u);
  znString *t = str("abc");
  EXPECT_EQ(ZN_CALL(s, isEqual, t), 1);
  ZN_CALL(s->chars, resize, 8);  // trailing zeros
  EXPECT_EQ(ZN_CALL(s, length), 3u);
  zn::unRef(s);
  zn::unRef(t);
}

TEST(String, NewStringHandsOutOneSharedObject) {
  znString_CT *ops = zn::ops<znString>();
  znString *a = ops->newString(znStringClass_Instance(), "first");
  znString *b = ops->newString(znStringClass_Instance(), "second");
  // Each call overwrites the text of the one before, so a result must be used or copied before the
  // next call. The tests do not release this object.
  EXPECT_EQ(a, b);
  EXPECT_STREQ(ZN_CALL(a, get), "second");
}

TEST(String, CloneAssignAndInPlace) {
  znString *s = str("copy me");
  // The array's count is raised for the moment of cloning to show that the clone gets an array of
  // its own starting at 1, and not the count of the source.
  s->chars->refcnt = 2;
  znString *c = zn::duplicate(s);
  s->chars->refcnt = 1;
  ASSERT_NE(c->chars, s->chars);
  EXPECT_EQ(c->chars->refcnt, 1);
  EXPECT_STREQ(ZN_CALL(c, get), "copy me");
  ZN_CALL(s, set, "changed");
  EXPECT_STREQ(ZN_CALL(c, get), "copy me");
  znString *longer = str("a much longer text"), *empty = znString_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(c, assign, longer), 1);
  EXPECT_STREQ(ZN_CALL(c, get), "a much longer text");
  EXPECT_EQ(ZN_CALL(c, assign, s), 1);
  EXPECT_STREQ(ZN_CALL(c, get), "changed");
  // assign takes over the size of the array with its content: 8 for "changed", and 20 from a fresh
  // string although its text is empty.
  EXPECT_EQ(c->chars->size, 8);
  EXPECT_EQ(ZN_CALL(c, assign, empty), 1);
  EXPECT_EQ(c->chars->size, 20);
  EXPECT_EQ(ZN_CALL(c, assign, c), 1);
  // Built in place, ended with destroy.
  alignas(16) unsigned char mem[sizeof(znString)];
  znString *p = znString_ctor(mem, 1);
  ZN_CALL(p, set, "on the stack");
  ZN_CALL(p, cat, s);
  EXPECT_STREQ(ZN_CALL(p, get), "on the stackchanged");
  zn::destroy(p);
  for (znString *o : {s, c, longer, empty}) zn::unRef(o);
}

TEST(String, ObjectStreamBytesRoundTrip) {
  znString *s = str("abc");
  znBaseClass_CT *ops = zn::ops<znBaseClass>();
  // After the 100 bytes of the name comes the number 1, then the array's size and its bytes. In
  // binary each number takes 4 bytes, so 4 + 4 + 4 = 12 follow the name. The text form writes the
  // numbers as digits, sets the parts apart with line breaks and still keeps the zero of the
  // string.
  struct {
    bool text;
    Bytes want;
  } forms[] = {{false, field("znString") + Bytes("\1\0\0\0\4\0\0\0abc\0", 12)},
               {true, field("znString") + Bytes("\n1\n4\nabc\0\n", 10)}};
  for (auto &form : forms) {
    Bytes b = levelBytes(s, form.text, true);
    EXPECT_EQ(b, form.want) << form.text;
    znFile *f = openBytes(b, form.text);
    // The reader is only given the file: the class of the new object comes from the name in the
    // frame. Writing it again must give the same bytes.
    znBaseClass *back = ops->readObject(znBaseClassClass_Instance(), f);
    zn::unRef(f);
    ASSERT_NE(back, nullptr);
    ASSERT_STREQ(zn::className(back), "znString");
    EXPECT_STREQ(ZN_CALL(static_cast<znString *>(back), get), "abc");
    EXPECT_EQ(levelBytes(back, form.text, true), b);
    zn::unRef(back);
  }
  zn::unRef(s);
}

// A failed read leaves the empty text, terminated inside its array.
TEST(String, ReadFailuresLeaveTheEmptyText) {
  // A count is refused when it is zero, negative or larger than what the file still holds:
  // 0x7fffffff is claimed with 4 bytes left, and 5 with 4 left. A last byte that is not zero is
  // refused too. Several zeros at the end are fine, and the text stops at the first.
  struct {
    const char *what;
    Bytes bytes;
    int result;
    const char *text;
  } cases[] = {
      {"zero", Bytes("\0\0\0\0", 4), 0, ""},
      {"negative", Bytes("\xff\xff\xff\xff", 4), 0, ""},
      {"beyond the file", Bytes("\xff\xff\xff\x7f" "abc\0", 8), 0, ""},
      {"one short", Bytes("\5\0\0\0abc\0", 8), 0, ""},
      {"no terminator", Bytes("\3\0\0\0abc", 7), 0, ""},
      {"no count", Bytes("\3\0", 2), 0, ""},
      {"good", Bytes("\4\0\0\0abc\0", 8), 1, "abc"},
      {"trailing zeros", Bytes("\6\0\0\0ab\0\0\0\0", 10), 1, "ab"},
  };
  for (auto &c : cases) {
    // Starts with another text to show that a failed read does not leave the old one standing.
    znString *s = str("previous text");
    znFile *f = openBytes(c.bytes);
    EXPECT_EQ(ZN_CALL(s, read, f), c.result) << c.what;
    EXPECT_STREQ(ZN_CALL(s, get), c.text) << c.what;
    EXPECT_GE(s->chars->size, 1) << c.what;
    // Checks the last byte directly, since get would show the same text for an array that lacks
    // its closing zero by luck of the memory behind it.
    EXPECT_EQ(static_cast<char *>(s->chars->data)[s->chars->size - 1], 0) << c.what;
    zn::unRef(f);
    zn::unRef(s);
  }
}

TEST(StringArray, HoldsItsOwnCopies) {
  znStringArray *a = znStringArray_ctor(nullptr, 1);
  EXPECT_EQ(a->elemsize, (int32_t)sizeof(znString));
  EXPECT_EQ(a->cmpf, znStringArray_compare_func);
  znString *s = str("one");
  s->refcnt = 2;  // the stored copy starts with one reference
  ZN_CALL(a, pushBack, s);
  s->refcnt = 1;
  auto *stored = static_cast<znString *>(ZN_CALL(a, getAt, 0));
  // The element is a znString inside the array's buffer. Such a pointer holds only until the
  // buffer moves, for example at a later push.
  EXPECT_EQ((void *)stored, a->data);
  EXPECT_NE(stored->chars, s->chars);
  EXPECT_EQ(stored->refcnt, 1);
  ZN_CALL(s, set, "two");
  EXPECT_STREQ(ZN_CALL(stored, get), "one");
  ZN_CALL(a, pushBack, s);
  EXPECT_EQ(ZN_CALL(a, getSize), 2);
  // find compares texts, so s finds the stored copy of "two", and the result is the address of
  // that element.
  EXPECT_EQ(ZN_CALL(a, find, s), ZN_CALL(a, getAt, 1));
  znString *one = str("one"), *none = str("none");
  EXPECT_EQ(znStringArray_compare_func(stored, one), 0);
  // 'o' comes after 'n', so "one" is the larger of the two.
  EXPECT_EQ(znStringArray_compare_func(stored, none), 1);
  EXPECT_EQ(znStringArray_compare_func(none, stored), -1);
  // Its own elements pushed and set, across buffer moves.
  for (int i = 0; i < 40; i++) ZN_CALL(a, pushBack, ZN_CALL(a, getAt, i % 2));
  // Each push took element 0 or 1 from the buffer that may move during that very push. With 2 + 40
  // elements the texts alternate: even indexes have "one", odd ones "two".
  for (int i = 0; i < a->size; i++)
    ASSERT_STREQ(ZN_CALL(static_cast<znString *>(ZN_CALL(a, getAt, i)), get), i % 2 ? "two" : "one");
  ZN_CALL(a, setAt, ZN_CALL(a, getAt, 1), 0);
  // An element is set onto itself here. Ending the old element before copying from it would
  // destroy the source.
  ZN_CALL(a, setAt, ZN_CALL(a, getAt, 1), 1);
  EXPECT_STREQ(ZN_CALL(static_cast<znString *>(ZN_CALL(a, getAt, 0)), get), "two");
  EXPECT_STREQ(ZN_CALL(static_cast<znString *>(ZN_CALL(a, getAt, 1)), get), "two");
  ZN_CALL(a, removeAt, 0);
  for (znString *o : {s, one, none}) zn::unRef(o);
  zn::unRef(a);
}

TEST(StringArray, ObjectStreamBytesRoundTrip) {
  znStringArray *a = znStringArray_ctor(nullptr, 1);
  for (const char *t : {"abc", "hi"}) {
    znString *s = str(t);
    ZN_CALL(a, pushBack, s);
    // The array has made its copy, so the pushed string can go at once.
    zn::unRef(s);
  }
  // The class name stands only once, for the array. After the number 1 and the element count 2,
  // each string follows as its size and bytes: 4 + 4 for "abc" and 4 + 3 for "hi", 23 bytes after
  // the name.
  Bytes want = field("znStringArray") +
               Bytes("\1\0\0\0" "\2\0\0\0" "\4\0\0\0abc\0" "\3\0\0\0hi\0", 4 + 4 + 8 + 7);
  Bytes b = levelBytes(a, false, true);
  EXPECT_EQ(b, want);
  znFile *f = openBytes(b);
  znBaseClass *back = zn::ops<znBaseClass>()->readObject(znBaseClassClass_Instance(), f);
  zn::unRef(f);
  ASSERT_NE(back, nullptr);
  auto *ba = static_cast<znStringArray *>(back);
  ASSERT_EQ(ba->size, 2);
  EXPECT_STREQ(ZN_CALL(static_cast<znString *>(ZN_CALL(ba, getAt, 1)), get), "hi");
  EXPECT_EQ(levelBytes(back, false, true), want);
  // Text form, read back the same way.
  Bytes t = levelBytes(a, true, true);
  // The text form has the same parts in the same order, 18 bytes after the name, with each
  // string's zero kept before the line break.
  EXPECT_EQ(t, field("znStringArray") + Bytes("\n1\n2\n4\nabc\0\n3\nhi\0\n", 18));
  f = openBytes(t, true);
  znBaseClass *tback = zn::ops<znBaseClass>()->readObject(znBaseClassClass_Instance(), f);
  zn::unRef(f);
  ASSERT_NE(tback, nullptr);
  EXPECT_EQ(levelBytes(tback, true, true), t);
  zn::unRef(tback);
  zn::unRef(back);
  zn::unRef(a);
}
