// znHashTable: a chained hash table with a fixed, caller-chosen number of
// buckets, and its item.
#pragma once

#include "zncore/znassociativecontainer.h"
#include "zncore/zntypedarrays.h"

// data holds the key; next is the next item of the same bucket.
struct znHashTableItem : znContainerItem {
  znHashTableItem *next;
  void *value;
};
ZN_PLAIN_VT(znHashTableItem, znContainerItem);
ZN_PLAIN_CT(znHashTableItem);
ZN_DECLARE_CLASS(znHashTableItem, znContainerItem)

struct znHashTable : znAssociativeContainer {
  int32_t count;
  znPtrArray *table;  // the bucket heads
};

struct znHashTable_VT : znAssociativeContainer_VT {
  int (*setSize)(znHashTable *o, int32_t size);
  znHashTable *(*empty)(znHashTable *o);
  int (*insert)(znHashTable *o, void *key, void *value);
  znHashTableItem *(*find)(znHashTable *o, void *key);
};
ZN_PLAIN_CT(znHashTable);
ZN_DECLARE_CLASS(znHashTable, znAssociativeContainer)

extern "C" {
// The one-at-a-time hash of length bytes, each taken as a signed byte.
ZN_EXPORT uint32_t hash_func(const void *key, int32_t length);
}
