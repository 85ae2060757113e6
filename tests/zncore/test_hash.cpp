// Hash tables: the hash values and bucket placement, chains newest first,
// duplicates, emptying and resizing, key and value modes, clone and the
// failure messages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zncore/znhashtable.h"

namespace {
// Only a takes part in the comparisons; b is payload that shows whether a stored copy is complete.
struct tstEdge : znBaseClass {
  int32_t a, b;
};
}  // namespace
ZN_PLAIN_VT(tstEdge, znBaseClass);
ZN_PLAIN_CT(tstEdge);
ZN_DECLARE_CLASS(tstEdge, znBaseClass)
ZN_DEFINE_CLASS(tstEdge)
static int edgeDestroys = 0;
// Lets a test count how many stored copies the table destroys.
static void edgeDestroy(znBaseClass *) { edgeDestroys++; }
static int edgeEqual(znBaseClass *x, znBaseClass *y) {
  return static_cast<tstEdge *>(x)->a == static_cast<tstEdge *>(y)->a;
}
static int edgeMajor(znBaseClass *x, znBaseClass *y) {
  return static_cast<tstEdge *>(x)->a > static_cast<tstEdge *>(y)->a;
}
static void install(tstEdge_VT *vt, tstEdge_CT *) {
  vt->destroy = edgeDestroy;
  vt->isEqual = edgeEqual;
  vt->isMajor = edgeMajor;
}

// Int keys to edge objects, as the shape library's edge table.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstIntEdgeHashTable, znHashTable, VALUE, int32_t, OBJECT, tstEdge)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstIntEdgeHashTable, znHashTable, VALUE, int32_t, OBJECT, tstEdge)
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(tstPtrIntHashTable, znHashTable, POINTER, void *, VALUE, int32_t)
ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(tstPtrIntHashTable, znHashTable, POINTER, void *, VALUE, int32_t)

namespace {

// Reads exactly three bytes, matching the key size set in newByteTable, so a literal's terminator
// is not part of the key. memcmp promises only a sign, which is reduced here to -1, 0 or 1.
int bytesCompare3(const void *a, const void *b) {
  int c = memcmp(a, b, 3);
  return c == 0 ? 0 : (c > 0 ? 1 : -1);
}

// Keys of three bytes, int values.
znHashTable *newByteTable(int32_t buckets) {
  znHashTable *h = znHashTable_ctor(nullptr, 1);
  ZN_CALL(h, setKeySize, 3, 0);
  ZN_CALL(h, setValueSize, 4, 0);
  ZN_CALL(h, setCompareFunction, bytesCompare3);
  // Borrowed from the pointer table because its values are int32_t as well. insert and find both
  // stop with an assertion if no value comparison is set.
  ZN_CALL(h, setValueCompareFunction, tstPtrIntHashTable_value_compare_func);
  ZN_CALL(h, setSize, buckets);
  return h;
}

// Gives null for an empty bucket. The index must lie within the table, as getAt asserts on others.
znHashTableItem *head(znHashTable *h, int32_t i) {
  return static_cast<znHashTableItem *>(ZN_CALL(h->table, getAt, i));
}

int32_t chainLength(znHashTable *h, int32_t i) {
  int32_t n = 0;
  for (znHashTableItem *it = head(h, i); it; it = it->next) n++;
  return n;
}

}  // namespace

TEST(HashTable, HashValues) {
  const unsigned char ff = 255, one[4] = {1, 0, 0, 0};
  struct Case {
    const void *bytes;
    int32_t length;
    uint32_t hash;
  } cases[] = {
      {"", 0, 0u},
      {"abc", 3, 3977453403u},
      {&ff, 1, 2925896852u},  // the byte counts as -1 (3350335261 if unsigned)
      {one, 4, 10338022u},
  };
  // The length alone decides how much is read, so zero bytes inside a key count, as in the
  // four-byte integer 1.
  for (const Case &c : cases) EXPECT_EQ(hash_func(c.bytes, c.length), c.hash) << c.length;
}

// The bucket is not simply the low bits of hash_func: "abc" hashes to 3977453403, whose low three
// bits are 3, yet it lands in bucket 5 of 8. The expected places do agree with each other: 333 of
// 1024 has the low four bits 13, and 13 has the low three bits 5.
TEST(HashTable, BucketPlacement) {
  const unsigned char ff = 255;
  const int32_t one = 1, two = 2, minus = -1;
  struct Case {
    const void *key;
    int32_t length, buckets, bucket;
  } cases[] = {
      {"abc", 3, 8, 5}, {"abc", 3, 16, 13}, {"abc", 3, 1024, 333}, {&one, 4, 8, 0},
      {&one, 4, 1024, 384}, {&two, 4, 64, 35}, {&minus, 4, 32, 28}, {&ff, 1, 8, 3},
  };
  for (const Case &c : cases) {
    znHashTable *h = znHashTable_ctor(nullptr, 1);
    ZN_CALL(h, setKeySize, c.length, 0);
    ZN_CALL(h, setValueSize, 4, 0);
    // A fixed answer of "not equal" is enough, since a single insert into an empty table meets no
    // other key.
    ZN_CALL(h, setCompareFunction, [](const void *, const void *) { return 1; });
    ZN_CALL(h, setValueCompareFunction, tstPtrIntHashTable_value_compare_func);
    ZN_CALL(h, setSize, c.buckets);
    int32_t v = 0;
    EXPECT_EQ(ZN_CALL(h, insert, const_cast<void *>(c.key), &v), 1);
    EXPECT_EQ(chainLength(h, c.bucket), 1) << c.length << " bytes, " << c.buckets << " buckets";
    EXPECT_EQ(h->count, 1);
    zn::unRef(h);
  }

  // The typed table must place the integer key 1 as the plain one does, in bucket 0 of 8.
  tstIntEdgeHashTable *e = tstIntEdgeHashTable_ctor(nullptr, 1);
  ZN_CALL(e, setSize, 8);
  tstEdge *edge = tstEdge_ctor(nullptr, 1);
  int32_t key = 1;
  EXPECT_EQ(ZN_CALL(e, insert, &key, edge), 1);
  ASSERT_NE(head(e, 0), nullptr);
  EXPECT_EQ(*static_cast<int32_t *>(head(e, 0)->data), 1);
  zn::unRef(e);
  zn::unRef(edge);

  // With 6 buckets only the indices whose bits 5 has are used.
  znHashTable *h = newByteTable(6);
  for (int32_t i = 0; i < 300; i++) {
    // The first two bytes hold i, so the 300 keys are distinct although one byte could tell only
    // 256 apart.
    char k[3] = {(char)i, (char)(i >> 8), 'x'};
    ZN_CALL(h, insert, k, &i);
  }
  std::set<int32_t> used;
  for (int32_t i = 0; i < 6; i++)
    if (head(h, i)) used.insert(i);
  // 6 - 1 is 5, binary 101, so masking can't produce 2 or 3, which need the middle bit. The count
  // below shows that all keys are stored nevertheless, just in fewer and longer chains.
  EXPECT_EQ(used, (std::set<int32_t>{0, 1, 4, 5}));
  EXPECT_EQ(h->count, 300);
  zn::unRef(h);
}

TEST(HashTable, TypedTableConfigures) {
  tstIntEdgeHashTable *e = tstIntEdgeHashTable_ctor(nullptr, 1);
  EXPECT_EQ(e->keysize, 4);
  EXPECT_EQ(e->keybyref, 0u);
  EXPECT_EQ(e->valuesize, (int32_t)sizeof(tstEdge));
  EXPECT_NE(e->valuector, nullptr);
  EXPECT_EQ(e->cmpf, tstIntEdgeHashTable_key_compare_func);
  EXPECT_EQ(e->valuecmpf, tstIntEdgeHashTable_value_compare_func);
  EXPECT_EQ(e->count, 0);
  ASSERT_NE(e->table, nullptr);
  // The bucket array exists but is empty, so setSize has to come before the first insert.
  EXPECT_EQ(e->table->size, 0);
  EXPECT_EQ(e->itemmanager, e);
  zn::unRef(e);
}

TEST(HashTable, ChainsAreNewestFirst) {
  znHashTable *h = newByteTable(8);
  ZN_CALL(h, setAllowDuplicate, 1);
  int32_t first = 1, second = 2;
  EXPECT_EQ(ZN_CALL(h, insert, (void *)"abc", &first), 1);
  EXPECT_EQ(ZN_CALL(h, insert, (void *)"abc", &second), 1);
  znHashTableItem *f = ZN_CALL(h, find, (void *)"abc");
  ASSERT_NE(f, nullptr);
  // A new item goes to the front of its chain, so find meets the latest duplicate first and the
  // older one follows through next.
  EXPECT_EQ(*static_cast<int32_t *>(f->value), 2);
  ASSERT_NE(f->next, nullptr);
  EXPECT_EQ(*static_cast<int32_t *>(f->next->value), 1);
  EXPECT_EQ(f, head(h, 5));
  EXPECT_EQ(ZN_CALL(h, find, (void *)"abd"), nullptr);
  zn::unRef(h);

  h = newByteTable(8);
  EXPECT_EQ(ZN_CALL(h, insert, (void *)"abc", &first), 1);
  // Without setAllowDuplicate a second insert of the key returns 0 and leaves the first value in
  // place; it does not overwrite.
  EXPECT_EQ(ZN_CALL(h, insert, (void *)"abc", &second), 0);
  EXPECT_EQ(h->count, 1);
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(h, find, (void *)"abc")->value), 1);
  zn::unRef(h);
}

TEST(HashTable, EmptyAndSetSizeStartFresh) {
  znHashTable *h = newByteTable(4);
  int32_t v = 0;
  // Five keys in four buckets force at least one chain of two or more, so emptying has to free
  // whole chains and not just their heads.
  for (const char *k : {"aaa", "bbb", "ccc", "ddd", "eee"}) ZN_CALL(h, insert, (void *)k, &v);
  EXPECT_EQ(ZN_CALL(h, empty), h);
  EXPECT_EQ(h->count, 0);
  for (int32_t i = 0; i < 4; i++) EXPECT_EQ(head(h, i), nullptr);
  // The buckets survive empty, so the table takes new keys without another setSize.
  EXPECT_EQ(ZN_CALL(h, insert, (void *)"abc", &v), 1);
  EXPECT_EQ(ZN_CALL(h, find, (void *)"abc")->next, nullptr);
  ZN_CALL(h, setSize, 4);  // the same size: every bucket empty again
  EXPECT_EQ(h->table->size, 4);
  for (int32_t i = 0; i < 4; i++) EXPECT_EQ(head(h, i), nullptr);
  ZN_CALL(h, insert, (void *)"abc", &v);
  ZN_CALL(h, setSize, 16);
  EXPECT_EQ(h->table->size, 16);
  // Resizing does not move items to their new buckets; it drops them, and the caller must insert
  // again.
  EXPECT_EQ(ZN_CALL(h, find, (void *)"abc"), nullptr);
  zn::unRef(h);  // LeakSanitizer: the dropped items are freed
}

TEST(HashTable, ObjectValuesAreOwnCopies) {
  tstIntEdgeHashTable *e = tstIntEdgeHashTable_ctor(nullptr, 1);
  ZN_CALL(e, setSize, 16);
  tstEdge *edge = tstEdge_ctor(nullptr, 1);
  edgeDestroys = 0;
  for (int32_t k = 0; k < 10; k++) {
    // The same object is changed and inserted ten times, so the values stay apart only if each
    // insert makes its own copy.
    edge->a = k;
    edge->b = -k;
    ZN_CALL(e, insert, &k, edge);
  }
  int32_t k = 7;
  znHashTableItem *it = ZN_CALL(e, find, &k);
  ASSERT_NE(it, nullptr);
  EXPECT_NE(it->value, edge);
  EXPECT_EQ(static_cast<tstEdge *>(it->value)->b, -7);
  // The copy starts with its own count of 1, held by the table alone.
  EXPECT_EQ(static_cast<znBaseClass *>(it->value)->refcnt, 1);
  EXPECT_EQ(edgeDestroys, 0);
  zn::unRef(e);
  // Ten copies go with the table. The original is not among them, as the test still holds its
  // reference.
  EXPECT_EQ(edgeDestroys, 10);
  zn::unRef(edge);
}

// A key held by pointer is the pointer: its hash does not read the pointee.
TEST(HashTable, PointerKeysHashThePointer) {
  tstPtrIntHashTable *h = tstPtrIntHashTable_ctor(nullptr, 1);
  ZN_CALL(h, setSize, 64);
  EXPECT_EQ(h->keysize, 8);
  std::vector<char *> keys;
  for (int32_t i = 0; i < 20; i++) {
    // A hash that followed the pointer would read eight bytes from a one-byte block.
    keys.push_back(static_cast<char *>(znm_alloc(1)));  // shorter than keysize
    *keys.back() = 'k';
    // All blocks hold the same byte and duplicates are off, so a table that compared contents
    // would refuse the second insert.
    EXPECT_EQ(ZN_CALL(h, insert, keys.back(), &i), 1);
  }
  for (int32_t i = 0; i < 20; i++) {
    *keys[(size_t)i] = (char)i;  // the pointee changes; the key does not
    znHashTableItem *it = ZN_CALL(h, find, keys[(size_t)i]);
    ASSERT_NE(it, nullptr) << i;
    // data is the key pointer itself here, whereas a key held by value is reached through data, as
    // in BucketPlacement.
    EXPECT_EQ(it->data, keys[(size_t)i]);
    EXPECT_EQ(*static_cast<int32_t *>(it->value), i);
  }
  char other = 'k';
  // The same content at another address is a different key.
  EXPECT_EQ(ZN_CALL(h, find, &other), nullptr);
  zn::unRef(h);
  // The table does not own keys held by pointer, so the blocks are freed here, after the table has
  // gone.
  for (char *k : keys) znm_free(k);
}

TEST(HashTable, CloneOwnsItsBucketsAndItems) {
  znHashTable *h = newByteTable(8);
  ZN_CALL(h, setAllowDuplicate, 1);
  int32_t one = 1, two = 2, three = 3;
  ZN_CALL(h, insert, (void *)"abc", &one);
  ZN_CALL(h, insert, (void *)"abc", &two);
  ZN_CALL(h, insert, (void *)"xyz", &three);
  znHashTable *c = zn::duplicate(h);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->table, h->table);
  EXPECT_EQ(c->count, 3);
  EXPECT_EQ(c->table->size, 8);
  znHashTableItem *f = ZN_CALL(c, find, (void *)"abc");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f, ZN_CALL(h, find, (void *)"abc"));
  EXPECT_EQ(*static_cast<int32_t *>(f->value), 2);  // chain order kept
  EXPECT_EQ(*static_cast<int32_t *>(f->next->value), 1);
  // Emptying the clone would damage the original if the two shared items or buckets.
  ZN_CALL(c, empty);
  EXPECT_EQ(h->count, 3);
  EXPECT_NE(ZN_CALL(h, find, (void *)"xyz"), nullptr);
  zn::unRef(c);
  zn::unRef(h);
}

// The setup is completed one call at a time, so each step reaches the next check. The failing
// calls run in child processes and leave h as it was.
TEST(HashTableDeath, Messages) {
  znHashTable *h = znHashTable_ctor(nullptr, 1);
  int32_t v = 0;
  EXPECT_DEATH(ZN_CALL(h, getSize), "virtual function member for class: znHashTable");
  ZN_CALL(h, setKeySize, 4, 0);
  EXPECT_DEATH(ZN_CALL(h, insert, &v, &v), "zn_assert: znArray::getAt");  // no buckets yet
  ZN_CALL(h, setSize, 4);
  EXPECT_DEATH(ZN_CALL(h, insert, &v, &v), "zn_assert: znHashTable::insert - valuecmpf is null");
  EXPECT_DEATH(ZN_CALL(h, find, &v), "zn_assert: znHashTable::find - valuecmpf is null");
  ZN_CALL(h, setValueCompareFunction, tstPtrIntHashTable_value_compare_func);
  EXPECT_DEATH(ZN_CALL(h, find, &v), "zn_assert: znHashTable::find - cmpf is null");
  ZN_CALL(h, setCompareFunction, tstPtrIntHashTable_value_compare_func);
  EXPECT_DEATH(ZN_CALL(h, insert, &v, &v), "zn_assert: znHashTable::newItem - valuector or valuesize is 0");
  ZN_CALL(h, setKeySize, 0, 0);
  // The value size is still unset as well, so this message also shows that the key is checked
  // before the value.
  EXPECT_DEATH(ZN_CALL(h, insert, &v, &v), "zn_assert: znHashTable::newItem - keyctor or keysize is 0");
  zn::unRef(h);
}
