/*
 * Stores key/value pairs in chains of items that hang from an array of bucket heads. insert and
 * find turn a key into a bucket number through bucketOf and then walk that one chain with cmpf.
 * Items are made, copied and dropped through itemmanager, while the table itself keeps the chain
 * links and count. The bucket array needs a size from setSize before the first insert or find,
 * since both assert a size above 0.
 */
#include "zncore/znhashtable.h"

#include "zncore/znmapkeyvalue.h"

ZN_DEFINE_CLASS(znHashTable)

using Item = znHashTableItem;

// The shared definition, inlined into the bucket computation.
static inline uint32_t hashBytes(const void *key, int32_t length) {
  auto *p = static_cast<const signed char *>(key);
  uint32_t h = 0;
  for (int32_t i = 0; i < length; i++) {
    // Sign extension makes a byte of 0xFF add 4294967295, which acts as -1, and not 255. Reading
    // unsigned bytes instead would change the hash of keys that hold such bytes.
    h += (uint32_t)(int32_t)p[i];
    h += h << 10;
    h ^= h >> 6;
  }
  // A single byte of 1 leaves the loop as 1041; these three steps turn it into 9369, 9373 and then
  // 307143837.
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

uint32_t hash_func(const void *key, int32_t length) { return hashBytes(key, length); }

// A key held by pointer hashes the pointer itself; other keys hash keysize
// bytes at the address given.
static uint32_t bucketOf(znHashTable *o, void *key) {
  uint32_t h = (!o->keyctor && o->keybyref) ? hashBytes(&key, (int32_t)sizeof key)
                                            : hashBytes(key, o->keysize);
  // The shifts fold high bits into the low ones that the mask keeps: with 8 buckets the mask is 7,
  // and h = 0x400 gives 0x401 & 7 = 1. The mask can reach every bucket only when the size is a
  // power of two.
  return (uint32_t)(o->table->size - 1) & (h ^ (h >> 10) ^ (h >> 20));
}

static Item *bucket(znHashTable *o, uint32_t index) {
  return static_cast<Item *>(zn::arrayAt(o->table, (int32_t)index));
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znAssociativeContainer, create, b)) return 0;
  auto *o = static_cast<znHashTable *>(b);
  o->count = 0;
  o->table = znPtrArray_ctor(nullptr, 1);
  // newItem writes next and value, so a constructor set in place of this one must also build a
  // znHashTableItem or a type derived from it.
  ZN_CALL(o, setItemConstructor, ZN_CTOR_FUNC(znHashTableItem));
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znAssociativeContainer, destroy, b);
  auto *o = static_cast<znHashTable *>(b);
  if (o->table) {
    ZN_CALL(o, empty);
    zn::unRef(o->table);
  }
  o->table = nullptr;
}

// A copy owns its buckets and items: the same number of buckets, each chain
// copied in its order.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znAssociativeContainer, clone, b, dst)) return nullptr;
  auto *src = static_cast<znHashTable *>(b);
  auto *d = static_cast<znHashTable *>(dst);
  d->table = znPtrArray_ctor(nullptr, 1);
  d->count = 0;
  if (!src->table || src->table->size <= 0) return dst;
  ZN_CALL(d->table, setSize, src->table->size);
  for (int32_t i = 0; i < src->table->size; i++) {
    Item *head = nullptr, *last = nullptr;
    for (Item *it = bucket(src, (uint32_t)i); it; it = it->next) {
      auto *copy = static_cast<Item *>(d->itemctor(nullptr, 1));
      ZN_CALL(d->itemmanager, copyItem, copy, it);
      // copyItem fills in the key and value only, so the link is set here.
      copy->next = nullptr;
      if (last) last->next = copy;
      else head = copy;
      last = copy;
      d->count += 1;
    }
    ZN_CALL(d->table, setAt, head, i);
  }
  return dst;
}

static znContainerItem *newItem(znContainer *c, void *element) {
  auto *o = static_cast<znAssociativeContainer *>(c);
  ZN_ASSERT(o->keyctor || o->keysize, "znHashTable::newItem - keyctor or keysize is 0");
  ZN_ASSERT(o->valuector || o->valuesize, "znHashTable::newItem - valuector or valuesize is 0");
  auto *pair = static_cast<znKeyValue *>(element);
  auto *item = static_cast<Item *>(o->itemctor(nullptr, 1));
  item->next = nullptr;
  zn::kv::fill(o, item, pair);
  return item;
}

static znContainerItem *copyItem(znContainer *c, znContainerItem *dst, znContainerItem *src) {
  zn::kv::copyPair(static_cast<znAssociativeContainer *>(c), static_cast<Item *>(dst),
                   static_cast<Item *>(src));
  return dst;
}

static void deleteItem(znContainer *c, znContainerItem *item) {
  zn::kv::dropItem(static_cast<znAssociativeContainer *>(c), static_cast<Item *>(item));
}

static znHashTable *empty(znHashTable *o) {
  for (int32_t i = 0; i < o->table->size; i++) {
    Item *it = bucket(o, (uint32_t)i);
    while (it) {
      // The link is read first because the item may be gone after deleteItem.
      Item *next = it->next;
      ZN_CALL(o->itemmanager, deleteItem, it);
      it = next;
    }
    ZN_CALL(o->table, setAt, nullptr, i);
  }
  o->count = 0;
  return o;
}

static int setSize(znHashTable *o, int32_t size) {
  // A key's bucket depends on the table size, so the items are dropped before it changes; none are
  // moved to new buckets.
  ZN_CALL(o, empty);
  return ZN_CALL(o->table, setSize, size);
}

static int insert(znHashTable *o, void *key, void *value) {
  uint32_t index = bucketOf(o, key);
  Item *head = bucket(o, index);
  ZN_ASSERT(o->valuecmpf, "znHashTable::insert - valuecmpf is null");
  ZN_ASSERT(o->table->size > 0, "znHashTable::insert - table->size is 0");
  ZN_ASSERT(index < (uint32_t)o->table->size, "znHashTable::insert - index out of range");
  ZN_ASSERT(o->cmpf, "znHashTable::insert - cmpf is null");
  // Without duplicates, an equal key makes the insert return 0 and leaves the stored value as it
  // was.
  if (head && !o->allowdup) {
    for (Item *it = head; it; it = it->next)
      if (o->cmpf(it->data, key) == 0) return 0;
  }
  znKeyValue pair{key, value};
  auto *item = static_cast<Item *>(ZN_CALL(o->itemmanager, newItem, &pair));
  // New items go to the front of the chain, so among equal keys find returns the one inserted
  // last.
  item->next = head;
  ZN_CALL(o->table, setAt, item, (int32_t)index);
  o->count += 1;
  return 1;
}

static Item *find(znHashTable *o, void *key) {
  uint32_t index = bucketOf(o, key);
  Item *it = bucket(o, index);
  ZN_ASSERT(o->valuecmpf, "znHashTable::find - valuecmpf is null");
  ZN_ASSERT(o->table->size > 0, "znHashTable::find - table->size is 0");
  ZN_ASSERT(index < (uint32_t)o->table->size, "znHashTable::find - index out of range");
  ZN_ASSERT(o->cmpf, "znHashTable::find - cmpf is null");
  for (; it; it = it->next)
    if (o->cmpf(it->data, key) == 0) return it;
  return nullptr;
}

static void install(znHashTable_VT *vt, znHashTable_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->newItem = newItem;
  vt->copyItem = copyItem;
  vt->deleteItem = deleteItem;
  vt->setSize = setSize;
  vt->empty = empty;
  vt->insert = insert;
  vt->find = find;
}
