// Tags and tag attributes: insertion, handles, values, averages and totals,
// swapping, walking, clone and assign.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "zncore/zncore.h"

// A tag that records its attrChanged calls.
struct tstTag : znTag {};
ZN_PLAIN_VT(tstTag, znTag);
ZN_PLAIN_CT(tstTag);
ZN_DECLARE_CLASS(tstTag, znTag)
ZN_DEFINE_CLASS(tstTag)
static std::vector<std::pair<znTag *, znTagAttribute *>> changes;
// Keeps raw pointers without taking a reference, so entries are only good for comparison once a
// tag or attribute has been released.
static void tstChanged(znTag *t, znTagAttribute *a) { changes.push_back({t, a}); }
// Replaces the class's attrChanged slot, so every tstTag reports into the one shared list,
// whichever instance changed.
static void install(tstTag_VT *vt, tstTag_CT *) { vt->attrChanged = tstChanged; }

// An int attribute that counts its destructions.
struct tstCountedInt : znIntTag {};
ZN_PLAIN_VT(tstCountedInt, znIntTag);
ZN_PLAIN_CT(tstCountedInt);
ZN_DECLARE_CLASS(tstCountedInt, znIntTag)
ZN_DEFINE_CLASS(tstCountedInt)
static int countedDestroyed = 0;
// Counts first, then hands on to znIntTag's destroy, which still has to do the real teardown of
// the attribute.
static void countedDestroy(znBaseClass *b) {
  countedDestroyed++;
  ZN_SUPER(znIntTag, destroy, b);
}
static void install(tstCountedInt_VT *vt, tstCountedInt_CT *) { vt->destroy = countedDestroy; }

namespace {

// Gives each test a fresh tag. The change list is shared by the whole file, so SetUp empties it;
// otherwise counts from an earlier test would leak into this one.
struct Tag : testing::Test {
  tstTag *tag = nullptr;
  void SetUp() override {
    changes.clear();
    tag = tstTag_ctor(nullptr, 1);
  }
  void TearDown() override { zn::unRef(tag); }

  // The handle starts at -7, which no successful insert yields, so a handle left unfilled shows up
  // in later checks. The new attribute is handed over to the tag and is not released here.
  znTagHandle addInt(const char *name, int32_t n, int32_t initial, int32_t flags = 1) {
    znTagHandle h{-7, -7};
    EXPECT_EQ(ZN_CALL(tag, insertNew, name, znIntTag_ctor(nullptr, 1), &h, flags, n,
                      znIntTagConst(initial)),
              1);
    return h;
  }
  znTagHandle addFloat(const char *name, int32_t n, float initial) {
    znTagHandle h{-7, -7};
    EXPECT_EQ(ZN_CALL(tag, insertNew, name, znFloatTag_ctor(nullptr, 1), &h, 1, n,
                      znFloatTagConst(initial)),
              1);
    return h;
  }
  // Resizes first, because setValue refuses an index past the current values. The list must not be
  // empty, since the address of its first element is taken. Each write also adds to the change
  // list when the tag is the fixture's.
  template <class T>
  void setAll(znTagHandle h, std::vector<T> values) {
    ASSERT_EQ(ZN_CALL(tag, setNumValues, &h, (int32_t)values.size(), &values[0]), 1);
    for (size_t i = 0; i < values.size(); i++)
      ASSERT_EQ(ZN_CALL(tag, setValue, &h, (int32_t)i, &values[i]), 1);
  }
  // Returns a copy, so a result stays valid after the attribute is resized or swapped. A refused
  // handle gives an empty vector, the same as an attribute with no values.
  template <class T>
  std::vector<T> values(znTagHandle h) {
    znArray *a = ZN_CALL(tag, getValues, &h);
    if (!a) return {};
    auto *p = static_cast<T *>(a->data);
    return std::vector<T>(p, p + a->size);
  }
  // The odd start value exposes a call that returns the right pointer but never writes the result.
  // The call must return the caller's own buffer, not an address inside the attribute.
  int32_t intResult(bool average, znTagHandle h) {
    int32_t out = -12345;
    void *r = average ? ZN_CALL(tag, getAverageValue, &h, &out) : ZN_CALL(tag, getTotalValue, &h, &out);
    EXPECT_EQ(r, &out);
    return out;
  }
  float floatResult(bool average, znTagHandle h) {
    float out = -12345.0f;
    void *r = average ? ZN_CALL(tag, getAverageValue, &h, &out) : ZN_CALL(tag, getTotalValue, &h, &out);
    EXPECT_EQ(r, &out);
    return out;
  }
};

}  // namespace

TEST(TagAttribute, CreatedState) {
  znTagAttribute *bare = znTagAttribute_ctor(nullptr, 1);
  EXPECT_EQ(bare->owner, nullptr);
  EXPECT_STREQ(bare->name, "");
  EXPECT_EQ(bare->type, -1);
  EXPECT_EQ(bare->dirty, 1);
  EXPECT_EQ(bare->flags, 1);
  EXPECT_EQ(bare->values, nullptr);
  int32_t v = 3;
  EXPECT_EQ(ZN_CALL(bare, setValue, 0, &v), 0);
  EXPECT_EQ(ZN_CALL(bare, getValue, 0, &v), nullptr);
  // Even without values the call returns the buffer and clears dirty, which was 1 at creation.
  EXPECT_EQ(ZN_CALL(bare, getTotalValue, &v), &v);
  EXPECT_EQ(bare->dirty, 0);
  EXPECT_EQ(v, 3);  // the bare attribute computes nothing
  zn::unRef(bare);

  znIntTag *i = znIntTag_ctor(nullptr, 1);
  EXPECT_EQ(i->type, 1);
  EXPECT_EQ(i->cache, 0);
  EXPECT_TRUE(zn::isA(i->values, "znIntArray"));
  ASSERT_EQ(i->values->size, 1);
  EXPECT_EQ(*static_cast<int32_t *>(i->values->data), 0);
  znFloatTag *f = znFloatTag_ctor(nullptr, 1);
  EXPECT_EQ(f->type, 2);
  EXPECT_TRUE(zn::isA(f->values, "znFloatArray"));
  ASSERT_EQ(f->values->size, 1);
  EXPECT_EQ(*static_cast<float *>(f->values->data), 0.0f);
  zn::unRef(i);
  zn::unRef(f);
}

TEST(TagAttribute, ConstHelpersReuseOneVariablePerFile) {
  int32_t *a = znIntTagConst(5);
  EXPECT_EQ(*a, 5);
  // The second call hands back the same address, so it overwrites what the first pointer showed. A
  // result must be used before the next call in the same file.
  int32_t *b = znIntTagConst(9);
  EXPECT_EQ(a, b);
  EXPECT_EQ(*a, 9);
  float *f = znFloatTagConst(2.5f);
  EXPECT_EQ(*f, 2.5f);
  EXPECT_EQ(znFloatTagConst(-1.0f), f);
  EXPECT_EQ(*f, -1.0f);
}

TEST_F(Tag, InsertNewFillsHandlesInOrder) {
  EXPECT_EQ(tag->attributes, nullptr);
  // The flags value 0x40 differs from the default of 1, so the check on flags below proves that
  // insertNew stores its argument.
  znTagHandle a = addInt("count", 1, 3, 0x40);
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(a.type, 1);
  znTagHandle b = addFloat("weight", 2, 1.5f);
  EXPECT_EQ(b.index, 1);
  EXPECT_EQ(b.type, 2);
  // The owner is set after the initial values: no change is reported.
  EXPECT_TRUE(changes.empty());

  znTagAttribute *first = ZN_CALL(tag, getByHandle, &a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->owner, tag);
  EXPECT_EQ(first->flags, 0x40);
  EXPECT_EQ(values<int32_t>(a), std::vector<int32_t>{3});
  EXPECT_EQ(values<float>(b), (std::vector<float>{1.5f, 1.5f}));
  EXPECT_EQ(ZN_CALL(tag, getNumValues, &b), 2);

  int32_t index = -1;
  EXPECT_EQ(ZN_CALL(tag, getByName, "weight", &index), ZN_CALL(tag, getByHandle, &b));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(ZN_CALL(tag, getByName, "count", nullptr), first);
  // A prefix of a name does not match, and a failed lookup leaves the index at the 1 stored by the
  // previous one.
  EXPECT_EQ(ZN_CALL(tag, getByName, "coun", &index), nullptr);
  EXPECT_EQ(index, 1);

  // No initial value: the values stay as sized.
  znTagHandle c{};
  // The attribute is created with one zero value; growing it to three gives zeros in the added
  // places too.
  EXPECT_EQ(ZN_CALL(tag, insertNew, "zeros", znIntTag_ctor(nullptr, 1), &c, 1, 3, nullptr), 1);
  EXPECT_EQ(values<int32_t>(c), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(Tag, InsertNewRefusesAndReleases) {
  addInt("a", 1, 0);
  // The name limit is 31 characters: 31 is accepted at the end of this test and 32 is refused.
  std::string longest(31, 'n'), tooLong(32, 'n');
  struct Case {
    const char *name;
    int released;
  } cases[] = {{"a", 1}, {tooLong.c_str(), 1}, {nullptr, 1}};
  // A name already in use, one that is too long and a null name all fail alike: the tag releases
  // the attribute it was given, leaves the handle at -7 and keeps its single attribute. The caller
  // must not release or use the attribute after such a failure.
  for (const Case &c : cases) {
    countedDestroyed = 0;
    znTagHandle h{-7, -7};
    EXPECT_EQ(ZN_CALL(tag, insertNew, c.name, tstCountedInt_ctor(nullptr, 1), &h, 1, 1, nullptr), 0);
    EXPECT_EQ(countedDestroyed, c.released);
    EXPECT_EQ(h.index, -7);
    EXPECT_EQ(tag->attributes->size, 1);
  }
  // A null attribute is refused as well, and a null handle is accepted as an argument.
  EXPECT_EQ(ZN_CALL(tag, insertNew, "b", nullptr, nullptr, 1, 1, nullptr), 0);
  znTagHandle h = addInt(longest.c_str(), 1, 0);
  EXPECT_EQ(h.index, 1);
  EXPECT_STREQ(ZN_CALL(tag, getByHandle, &h)->name, longest.c_str());
}

TEST_F(Tag, AnAttributeOfAnotherTagIsRefusedAndKept) {
  znTagHandle h = addInt("a", 1, 4);
  znTagAttribute *a = ZN_CALL(tag, getByHandle, &h);
  tstTag *other = tstTag_ctor(nullptr, 1);
  countedDestroyed = 0;
  // Unlike the other refusals, this one must not release the attribute: the first tag still holds
  // the only reference and would be left with a dangling pointer.
  EXPECT_EQ(ZN_CALL(other, insertNew, "b", a, nullptr, 1, 1, nullptr), 0);
  EXPECT_EQ(a->owner, tag);
  EXPECT_EQ(a->refcnt, 1);
  EXPECT_EQ(values<int32_t>(h), std::vector<int32_t>{4});
  zn::unRef(other);
}

// Handles may come from files: every operation refuses a handle whose index
// is outside the attributes or whose type differs, without stopping.
TEST_F(Tag, EveryHandleOperationRefusesBadHandles) {
  znTagHandle a = addInt("a", 2, 1);
  znTagHandle b = addInt("b", 2, 2);
  tstTag *empty = tstTag_ctor(nullptr, 1);
  // Both real attributes are of type 1 at index 0 and 1. The cases are therefore a wrong type at a
  // valid index, the index just past the end, negative and extreme indexes, and a tag whose
  // attribute array was never created.
  struct Case {
    znTag *tag;
    znTagHandle h;
  } cases[] = {{tag, {0, 2}}, {tag, {0, -1}}, {tag, {2, 1}},     {tag, {-1, 1}},
               {tag, {INT_MAX, 1}}, {tag, {INT_MIN, 1}}, {empty, {0, 1}}, {empty, {0, -1}}};
  int32_t v = 9, out = -1;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.h.index << "," << c.h.type);
    znTagHandle h = c.h;
    EXPECT_EQ(ZN_CALL(c.tag, getByHandle, &h), nullptr);
    EXPECT_EQ(ZN_CALL(c.tag, setValue, &h, 0, &v), 0);
    EXPECT_EQ(ZN_CALL(c.tag, setNumValues, &h, 3, &v), 0);
    EXPECT_EQ(ZN_CALL(c.tag, getNumValues, &h), 0);
    EXPECT_EQ(ZN_CALL(c.tag, getValue, &h, 0, &out), nullptr);
    EXPECT_EQ(ZN_CALL(c.tag, getValues, &h), nullptr);
    EXPECT_EQ(ZN_CALL(c.tag, getAverageValue, &h, &out), nullptr);
    EXPECT_EQ(ZN_CALL(c.tag, getTotalValue, &h, &out), nullptr);
    // The bad handle is tried in both positions, since swapTags has to check each one before it
    // moves anything.
    EXPECT_EQ(ZN_CALL(c.tag, swapTags, &h, &a), 0);
    EXPECT_EQ(ZN_CALL(c.tag, swapTags, &a, &h), 0);
    EXPECT_EQ(out, -1);
  }
  EXPECT_EQ(ZN_CALL(tag, getByHandle, nullptr), nullptr);
  EXPECT_EQ(values<int32_t>(a), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(values<int32_t>(b), (std::vector<int32_t>{2, 2}));
  EXPECT_TRUE(changes.empty());
  // A tag without attributes.
  EXPECT_EQ(ZN_CALL(empty, getByName, "a", nullptr), nullptr);
  EXPECT_EQ(ZN_CALL(empty, deallocWise, "a"), 0);
  zn::unRef(empty);
}

TEST_F(Tag, SetValueAddressesOneOrEveryValue) {
  znTagHandle h = addInt("a", 3, 0);
  znTagAttribute *attr = ZN_CALL(tag, getByHandle, &h);
  int32_t v = 5;
  // Index -1 writes every value but reports a single change, which is why two calls leave two
  // entries in the list below.
  EXPECT_EQ(ZN_CALL(tag, setValue, &h, -1, &v), 1);
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{5, 5, 5}));
  v = 8;
  EXPECT_EQ(ZN_CALL(tag, setValue, &h, 2, &v), 1);
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{5, 5, 8}));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], std::make_pair((znTag *)tag, attr));

  // An index past the values, below -1, or no address: refused, nothing
  // written and no change reported.
  v = 99;
  // With three values, index 3 is the first one out of range. Only -1 has the special meaning; -2
  // is refused like the rest.
  for (int32_t index : {3, 4, INT_MAX, -2, INT_MIN})
    EXPECT_EQ(ZN_CALL(tag, setValue, &h, index, &v), 0) << index;
  EXPECT_EQ(ZN_CALL(tag, setValue, &h, 0, nullptr), 0);
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{5, 5, 8}));
  EXPECT_EQ(changes.size(), 2u);

  // Reading past the values reads value 0.
  int32_t out = -1;
  // The returned pointer leads into the attribute's own array, while out receives a copy of the
  // value.
  EXPECT_EQ(ZN_CALL(tag, getValue, &h, 2, &out), &static_cast<int32_t *>(attr->values->data)[2]);
  EXPECT_EQ(out, 8);
  EXPECT_EQ(ZN_CALL(tag, getValue, &h, 3, &out), attr->values->data);
  EXPECT_EQ(out, 5);
  // The output buffer is optional: with null the call still returns the address of the value.
  EXPECT_EQ(ZN_CALL(tag, getValue, &h, 1, nullptr), &static_cast<int32_t *>(attr->values->data)[1]);
}

TEST_F(Tag, IntAveragesTruncateAndTotalsWrap) {
  znTagHandle h = addInt("a", 1, 0);
  // Division truncates toward zero: 7 / 3 gives 2 and -3 / 2 gives -1, not -2. The average is
  // taken from the wrapped total, so INT_MAX and 1 add up to INT_MIN and average to INT_MIN / 2.
  struct Case {
    std::vector<int32_t> v;
    int32_t total, average;
  } cases[] = {{{1, 2, 4}, 7, 2},
               {{1, 2}, 3, 1},
               {{-3, 0}, -3, -1},
               {{INT_MAX, 1}, INT_MIN, INT_MIN / 2},
               // INT_MIN - 1 wraps to INT_MAX, + 2 wraps on to INT_MIN + 1.
               {{INT_MIN, -1, 2}, INT_MIN + 1, (INT_MIN + 1) / 3}};
  for (const Case &c : cases) {
    setAll(h, c.v);
    EXPECT_EQ(intResult(false, h), c.total);
    EXPECT_EQ(intResult(true, h), c.average);
  }
  // With no values the integer average is 0, so the division by the count must be skipped.
  ZN_CALL(tag, setNumValues, &h, 0, nullptr);
  EXPECT_EQ(intResult(true, h), 0);
  EXPECT_EQ(intResult(false, h), 0);
}

TEST_F(Tag, FloatResultsAreSinglePrecision) {
  znTagHandle h = addFloat("f", 1, 0.0f);
  setAll(h, std::vector<float>{1.0f, 2.0f});
  EXPECT_EQ(floatResult(true, h), 1.5f);
  // In index order with single-precision additions: each 1 is lost against
  // 2^24 (a wider sum would give 16777218).
  setAll(h, std::vector<float>{16777216.0f, 1.0f, 1.0f});
  EXPECT_EQ(floatResult(false, h), 16777216.0f);
  EXPECT_EQ(floatResult(true, h), 16777216.0f / 3.0f);
  setAll(h, std::vector<float>{0.1f, 0.2f, 0.3f});
  // Being volatile, the sum is stored as a float after each addition, so extra precision in a
  // register cannot change the expected result.
  volatile float sum = 0.1f;
  sum = sum + 0.2f;
  sum = sum + 0.3f;
  EXPECT_EQ(floatResult(false, h), (float)sum);
  EXPECT_EQ(floatResult(true, h), (float)sum / 3.0f);
  ZN_CALL(tag, setNumValues, &h, 0, nullptr);
  // An empty float attribute averages to NaN, whereas an empty int attribute gives 0; the total is
  // 0 for both.
  EXPECT_TRUE(std::isnan(floatResult(true, h)));
  EXPECT_EQ(floatResult(false, h), 0.0f);
}

// The cache serves a repeated request; a change, or a request for the other
// result, computes again.
TEST_F(Tag, ResultsAreCachedUntilValuesChange) {
  znTagHandle h = addInt("a", 1, 0);
  setAll(h, std::vector<int32_t>{1, 2, 4});
  auto *attr = static_cast<znIntTag *>(ZN_CALL(tag, getByHandle, &h));
  EXPECT_EQ(intResult(false, h), 7);
  EXPECT_EQ(attr->dirty, 0);
  // Bypass setValue: the cached total is handed out again.
  static_cast<int32_t *>(attr->values->data)[0] = 100;
  EXPECT_EQ(intResult(false, h), 7);
  // Asked right after the total, the average is the average.
  EXPECT_EQ(intResult(true, h), 35);
  // Switching back recomputes again and gives 106. Total and average share one cache, so a cached
  // result must be matched with the kind that was asked for.
  EXPECT_EQ(intResult(false, h), 106);
  EXPECT_EQ(intResult(true, h), 35);
  int32_t v = 1;
  // Writing through the tag marks the attribute dirty. Value 0 is back at 1, so the average is 7 /
  // 3 = 2 and the total 7.
  ZN_CALL(tag, setValue, &h, 0, &v);
  EXPECT_EQ(attr->dirty, 1);
  EXPECT_EQ(intResult(true, h), 2);
  EXPECT_EQ(intResult(false, h), 7);

  // The same switching is checked for floats: 1 and 2 give an average of 1.5 and a total of 3, and
  // neither may be served in place of the other.
  znTagHandle f = addFloat("f", 2, 1.0f);
  float v2 = 2.0f;
  ZN_CALL(tag, setValue, &f, 1, &v2);
  EXPECT_EQ(floatResult(true, f), 1.5f);
  EXPECT_EQ(floatResult(false, f), 3.0f);
  EXPECT_EQ(floatResult(true, f), 1.5f);
}

TEST_F(Tag, SetNumValuesAndDeallocWise) {
  znTagHandle h = addInt("a", 1, 2);
  EXPECT_EQ(ZN_CALL(tag, setNumValues, &h, 3, znIntTagConst(5)), 1);
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{5, 5, 5}));
  // A negative count is refused before the fill value is used, so no 6 appears among the values.
  EXPECT_EQ(ZN_CALL(tag, setNumValues, &h, -1, znIntTagConst(6)), 0);
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{5, 5, 5}));

  // The total of 150 is requested first to fill the cache. deallocWise then cuts the five values
  // down to the first one, and a cache left standing would still answer 150.
  setAll(h, std::vector<int32_t>{10, 20, 30, 40, 50});
  EXPECT_EQ(intResult(false, h), 150);
  EXPECT_EQ(ZN_CALL(tag, deallocWise, "a"), 1);
  EXPECT_EQ(values<int32_t>(h), std::vector<int32_t>{10});
  // Fewer values: the total is computed again.
  EXPECT_EQ(intResult(false, h), 10);
  EXPECT_EQ(ZN_CALL(tag, deallocWise, "b"), 0);
  EXPECT_EQ(ZN_CALL(tag, allocWise, nullptr, nullptr), 0);
}

TEST_F(Tag, SwapTagsExchangesValueArrays) {
  znTagHandle a = addInt("a", 2, 0), b = addInt("b", 2, 0), c = addInt("c", 1, 9);
  znTagHandle f = addFloat("f", 2, 1.0f);
  setAll(a, std::vector<int32_t>{1, 2});
  setAll(b, std::vector<int32_t>{30, 40});
  // Both totals are requested before the swap so that they are cached; without this the later
  // check could not catch totals that stayed with the wrong attribute.
  EXPECT_EQ(intResult(false, a), 3);
  EXPECT_EQ(intResult(false, b), 70);
  // The setAll calls have already recorded changes, so the test compares against this count
  // instead of expecting an empty list.
  size_t before = changes.size();
  EXPECT_EQ(ZN_CALL(tag, swapTags, &a, &b), 1);
  EXPECT_EQ(values<int32_t>(a), (std::vector<int32_t>{30, 40}));
  EXPECT_EQ(values<int32_t>(b), (std::vector<int32_t>{1, 2}));
  // Only the values move. Names stay in place, so a handle or a name still leads to the same
  // attribute as before.
  EXPECT_STREQ(ZN_CALL(tag, getByHandle, &a)->name, "a");
  EXPECT_EQ(changes.size(), before);
  // The totals follow the values.
  EXPECT_EQ(intResult(false, a), 70);
  EXPECT_EQ(intResult(false, b), 3);
  EXPECT_EQ(ZN_CALL(tag, swapTags, &a, &c), 0);  // two values and one
  // Builds a handle with the index of an int attribute but the type of a float one. Both
  // attributes hold two values, so only the type check can refuse this swap.
  znTagHandle af{a.index, 2};
  EXPECT_EQ(ZN_CALL(tag, swapTags, &af, &f), 0);  // the handle's type is not the attribute's
  EXPECT_EQ(values<int32_t>(a), (std::vector<int32_t>{30, 40}));
}

TEST_F(Tag, EnumTagsWalksInOrderAndStops) {
  addInt("a", 1, 0);
  addFloat("b", 1, 0.0f);
  addInt("c", 1, 0);
  struct Walk {
    std::string seen;
    int stopAt;
  } walk{"", -1};
  // A nonzero return continues the walk and 0 ends it. Every name is one letter long, so the
  // length of the text equals the number of attributes visited; a stopAt of -1 matches no length.
  auto cb = [](znTag *, znTagAttribute *a, void *u) -> int {
    auto *w = static_cast<Walk *>(u);
    w->seen += a->name;
    return (int)w->seen.size() != w->stopAt;
  };
  EXPECT_EQ(ZN_CALL(tag, enumTags, cb, &walk), 1);
  EXPECT_EQ(walk.seen, "abc");
  walk = {"", 2};
  // The callback returns 0 once "ab" has been gathered, and enumTags passes that on as its own
  // result, so callers can tell a stopped walk from a finished one.
  EXPECT_EQ(ZN_CALL(tag, enumTags, cb, &walk), 0);
  EXPECT_EQ(walk.seen, "ab");
  tstTag *empty = tstTag_ctor(nullptr, 1);
  walk = {"", -1};
  EXPECT_EQ(ZN_CALL(empty, enumTags, cb, &walk), 1);
  EXPECT_EQ(walk.seen, "");
  zn::unRef(empty);
}

TEST_F(Tag, CloneHoldsOwnAttributes) {
  znTagHandle a = addInt("a", 2, 3), f = addFloat("f", 1, 0.5f);
  auto *copy = static_cast<tstTag *>(zn::duplicate(static_cast<znTag *>(tag)));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->attributes, tag->attributes);
  // A handle is only an index and a type, so the original's handles address the matching
  // attributes in the clone.
  znTagAttribute *ca = ZN_CALL(copy, getByHandle, &a), *ta = ZN_CALL(tag, getByHandle, &a);
  ASSERT_NE(ca, nullptr);
  EXPECT_NE(ca, ta);
  EXPECT_NE(ca->values, ta->values);
  EXPECT_EQ(ca->owner, copy);
  EXPECT_STREQ(ca->name, "a");
  EXPECT_EQ(ZN_CALL(copy, getByHandle, &f)->owner, copy);
  int32_t v = 7;
  ZN_CALL(copy, setValue, &a, 0, &v);
  EXPECT_EQ(values<int32_t>(a), (std::vector<int32_t>{3, 3}));
  ASSERT_EQ(changes.size(), 1u);
  // The clone must report as itself. An owner pointer copied from the original would name the
  // wrong tag here.
  EXPECT_EQ(changes[0].first, copy);

  // Assign copies the values back, position by position.
  EXPECT_EQ(ZN_CALL(tag, assign, copy), 1);
  // Only value 0 was changed in the clone, so the original goes from 3, 3 to 7, 3 and its total
  // becomes 10.
  EXPECT_EQ(values<int32_t>(a), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(intResult(false, a), 10);
  zn::unRef(copy);
  // A tag without attributes clones to one without.
  tstTag *bare = tstTag_ctor(nullptr, 1);
  auto *bareCopy = zn::duplicate(static_cast<znTag *>(bare));
  EXPECT_EQ(bareCopy->attributes, nullptr);
  zn::unRef(bareCopy);
  zn::unRef(bare);
}

// A cloned attribute belongs to no tag: its changes reach nobody until a tag
// takes it.
TEST_F(Tag, AClonedAttributeHasNoOwnerUntilAdopted) {
  znTagHandle h = addInt("a", 2, 3);
  znTagAttribute *orig = ZN_CALL(tag, getByHandle, &h);
  znTagAttribute *copy = zn::duplicate(orig);
  ASSERT_NE(copy, nullptr);
  // If the owner were copied, the write below would be reported for a tag that does not hold this
  // attribute.
  EXPECT_EQ(copy->owner, nullptr);
  EXPECT_NE(copy->values, orig->values);
  int32_t v = 5;
  EXPECT_EQ(ZN_CALL(copy, setValue, 0, &v), 1);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(values<int32_t>(h), (std::vector<int32_t>{3, 3}));

  tstTag *other = tstTag_ctor(nullptr, 1);
  znTagHandle oh{};
  // Insertion succeeds because the clone has no owner yet. From here the other tag holds it, so
  // releasing that tag is the only release this test makes.
  ASSERT_EQ(ZN_CALL(other, insertNew, "b", copy, &oh, 1, 2, nullptr), 1);
  EXPECT_EQ(copy->owner, other);
  ZN_CALL(other, setValue, &oh, 1, &v);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, other);
  zn::unRef(other);
}

TEST_F(Tag, DestroyReleasesEveryAttribute) {
  countedDestroyed = 0;
  for (const char *n : {"a", "b", "c"})
    ASSERT_EQ(ZN_CALL(tag, insertNew, n, tstCountedInt_ctor(nullptr, 1), nullptr, 1, 1, nullptr), 1);
  // The count is checked after this release, so the fixture needs a new tag: TearDown releases the
  // pointer again and would otherwise use a destroyed object.
  zn::unRef(tag);
  tag = tstTag_ctor(nullptr, 1);
  EXPECT_EQ(countedDestroyed, 3);
}
