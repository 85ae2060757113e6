// znMap: an ordered key/value map over an AVL tree that it owns and whose
// items it makes; its item and its iterator.
#pragma once

#include "zncore/znassociativecontainer.h"
#include "zncore/znavltree.h"

// data holds the key, value the value.
struct znMapItem : znAvlTreeItem {
  void *value;
};
ZN_PLAIN_VT(znMapItem, znAvlTreeItem);
ZN_PLAIN_CT(znMapItem);
ZN_DECLARE_CLASS(znMapItem, znAvlTreeItem)

struct znMap : znAssociativeContainer {
  znAvlTree *map;
};

struct znMap_VT : znAssociativeContainer_VT {
  znMapItem *(*pushBack)(znMap *o, void *key, void *value);
  int (*pop)(znMap *o, void *key);
  znMap *(*empty)(znMap *o);
  znMapItem *(*find)(znMap *o, void *key);
  void *(*findValue)(znMap *o, void *key);
  int32_t (*findAll)(znMap *o, void *key, znMap *out);
};
ZN_PLAIN_CT(znMap);
ZN_DECLARE_CLASS(znMap, znAssociativeContainer)

// Walks a map in ascending key order, equal keys newest first.
struct znMapIterator : znAvlIterator {};
ZN_PLAIN_VT(znMapIterator, znAvlIterator);
ZN_PLAIN_CT(znMapIterator);
ZN_DECLARE_CLASS(znMapIterator, znAvlIterator)
