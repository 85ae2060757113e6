// The inline forms of the core: element access with getAt's checks and
// messages, and the one-comparison rule of string containers, which must
// answer as isEqual then isMajor do and leave classes with their own
// comparisons to them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <strings.h>

#include "zncore/zncore.h"

// A string class with comparisons of its own (ignoring case), and one that
// keeps znString's.
struct tstCaselessString : znString {};
ZN_PLAIN_VT(tstCaselessString, znString);
ZN_PLAIN_CT(tstCaselessString);
ZN_DECLARE_CLASS(tstCaselessString, znString)
ZN_DEFINE_CLASS(tstCaselessString)
static int caselessCalls = 0;
static int caseless(znBaseClass *a, znBaseClass *b) {
  caselessCalls++;
  auto *x = static_cast<znString *>(a), *y = static_cast<znString *>(b);
  return strcasecmp(ZN_CALL(x, get), ZN_CALL(y, get));
}
static int caselessEqual(znBaseClass *a, znBaseClass *b) { return caseless(a, b) == 0; }
static int caselessMajor(znBaseClass *a, znBaseClass *b) { return caseless(a, b) > 0; }
static void install(tstCaselessString_VT *vt, tstCaselessString_CT *) {
  vt->isEqual = caselessEqual;
  vt->isMajor = caselessMajor;
}

struct tstPlainString : znString {};
ZN_PLAIN_VT(tstPlainString, znString);
ZN_PLAIN_CT(tstPlainString);
ZN_DECLARE_CLASS(tstPlainString, znString)
ZN_DEFINE_CLASS(tstPlainString)
static void install(tstPlainString_VT *, tstPlainString_CT *) {}

TEST(ArrayInline, ReadsWhatGetAtReads) {
  znIntArray *ints = znIntArray_ctor(nullptr, 1);
  znPtrArray *ptrs = znPtrArray_ctor(nullptr, 1);
  znStringArray *strs = znStringArray_ctor(nullptr, 1);
  zn::Local<znString> s;
  for (int32_t i = 0; i < 5; i++) {
    ZN_CALL(ints, pushBack, &i);
    ZN_CALL(ptrs, pushBack, &ints->data);
    ZN_CALL(strs, pushBack, s.get());
  }
  for (znArray *a : {static_cast<znArray *>(ints), static_cast<znArray *>(ptrs),
                     static_cast<znArray *>(strs)})
    for (int32_t i = 0; i < a->size; i++) EXPECT_EQ(zn::arrayAt(a, i), ZN_CALL(a, getAt, i));
  EXPECT_EQ(*zn::arrayAt<int32_t>(ints, 3), 3);
  EXPECT_EQ(zn::arrayAt(ptrs, 4), &ints->data);  // the pointer itself

  znArray *bare = znArray_ctor(nullptr, 1);
  EXPECT_DEATH(zn::arrayAt(bare, 0), "zn_assert: znArray::getAt - data is null");
  EXPECT_DEATH(zn::arrayAt(ints, 5), "zn_assert: znArray::getAt - index out of range");
  EXPECT_DEATH(zn::arrayAt(ints, -1), "zn_assert: znArray::getAt - index out of range");
  int32_t word = 0;
  bare->data = &word;  // a buffer without an element size
  bare->size = 1;
  EXPECT_DEATH(zn::arrayAt(bare, 0), "zn_assert: znArray::getAt - elemsize is 0");
  bare->data = nullptr;
  bare->size = 0;
  for (znArray *a : {static_cast<znArray *>(ints), static_cast<znArray *>(ptrs),
                     static_cast<znArray *>(strs), bare})
    zn::unRef(a);
}

namespace {

// A text over a small alphabet with high bytes; sometimes an array without
// terminator, with trailing zeros, or with no buffer at all.
znString *randomString(std::mt19937 &g, int shape) {
  static const char alphabet[] = {'a', 'b', 'B', '\x01', '\x7f', '\x80', '\xff'};
  std::uniform_int_distribution<int> len(0, 4), ch(0, 6);
  std::string t;
  for (int n = len(g); n > 0; n--) t += alphabet[ch(g)];
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, t.c_str());
  if (shape == 1 && !t.empty()) ZN_CALL(s->chars, resize, (int32_t)t.size());  // no terminator
  if (shape == 2) ZN_CALL(s->chars, resize, (int32_t)t.size() + 3);           // trailing zeros
  if (shape == 3) ZN_CALL(s, set, nullptr);                                    // no buffer
  return s;
}

int rule(znString *a, znString *b) {
  if (ZN_CALL(a, isEqual, b)) return 0;
  return ZN_CALL(a, isMajor, b) ? 1 : -1;
}

}  // namespace

TEST(StringCompare, OneComparisonAnswersAsTheTwoCalls) {
  std::mt19937 g(5);
  std::uniform_int_distribution<int> shape(0, 5);
  for (int n = 0; n < 20000; n++) {
    znString *a = randomString(g, shape(g)), *b = randomString(g, shape(g));
    int want = rule(a, b);
    ASSERT_EQ(znStringArray_compare_func(a, b), want) << n;
    ASSERT_EQ(zn::compareStrings(a, b), want) << n;
    zn::unRef(a);
    zn::unRef(b);
  }
  zn::Local<znString> e;
  EXPECT_EQ(zn::compareStrings(e.get(), nullptr), 0);  // none is the empty text
}

// A class with its own comparisons keeps them in string containers; a class
// that keeps znString's compares as a string.
TEST(StringCompare, OwnComparisonsAreCalled) {
  znStringArray *a = znStringArray_ctor(nullptr, 1);
  tstCaselessString *upper = tstCaselessString_ctor(nullptr, 1);
  tstPlainString *plain = tstPlainString_ctor(nullptr, 1);
  znString *key = znString_ctor(nullptr, 1);
  ZN_CALL(upper, set, "ABC");
  ZN_CALL(plain, set, "xyz");
  ZN_CALL(a, pushBack, upper);
  ZN_CALL(a, pushBack, plain);
  ZN_CALL(key, set, "abc");
  caselessCalls = 0;
  EXPECT_EQ(ZN_CALL(a, find, key), zn::arrayAt(a, 0));
  EXPECT_GT(caselessCalls, 0);
  ZN_CALL(key, set, "xyz");
  EXPECT_EQ(ZN_CALL(a, find, key), zn::arrayAt(a, 1));
  ZN_CALL(key, set, "XYZ");
  EXPECT_EQ(ZN_CALL(a, find, key), nullptr);
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{a, upper, plain, key}) zn::unRef(o);
}

// Appends keep the array at the text's length plus 1 while its buffer at
// least doubles when it grows.
TEST(StringCat, ExactSizeDoublingBuffer) {
  znString *s = znString_ctor(nullptr, 1), *x = znString_ctor(nullptr, 1);
  ZN_CALL(x, set, "xy");
  ZN_CALL(s, set, "a");
  int grew = 0;
  for (int i = 0; i < 1000; i++) {
    int32_t before = s->chars->capacity;
    ZN_CALL(s, cat, x);
    if (s->chars->capacity != before) grew++;
    ASSERT_EQ(s->chars->size, 2 * (i + 1) + 2);
  }
  EXPECT_LT(grew, 12);
  EXPECT_EQ(ZN_CALL(s, length), 2001u);
  std::string want = "a";
  for (int i = 0; i < 1000; i++) want += "xy";
  EXPECT_EQ(std::string(ZN_CALL(s, get)), want);
  zn::unRef(s);
  zn::unRef(x);
}
