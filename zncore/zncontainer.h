// znContainer: the abstract root of every container, and the item and
// iterator bases.
#pragma once

#include "zncore/znbaseclass.h"

// Compares a stored element (first) with a given one: 0 equal, 1 stored is
// greater, -1 otherwise.
typedef int (*znCompareFunc)(const void *stored, const void *given);

struct znContainerItem;

struct znContainer : znBaseClass {
  znCtorFunc itemctor;
  znContainer *itemmanager;
  znCompareFunc cmpf;
  uint32_t allowdup;
};

struct znContainer_VT : znBaseClass_VT {
  znContainerItem *(*newItem)(znContainer *o, void *element);
  znContainerItem *(*copyItem)(znContainer *o, znContainerItem *destination, znContainerItem *source);
  void (*deleteItem)(znContainer *o, znContainerItem *item);
  void (*setItemConstructor)(znContainer *o, znCtorFunc ctor);
  void (*setItemManager)(znContainer *o, znContainer *manager);
  void (*setCompareFunction)(znContainer *o, znCompareFunc cmpf);
  void (*setAllowDuplicate)(znContainer *o, uint32_t flag);
  int32_t (*getSize)(znContainer *o);
};
static_assert(sizeof(znContainer_VT) == 24 * sizeof(void *));
ZN_PLAIN_CT(znContainer);
ZN_DECLARE_CLASS(znContainer, znBaseClass)

// The base of every item (node) kind.
struct znContainerItem : znBaseClass {
  void *data;
};
ZN_PLAIN_VT(znContainerItem, znBaseClass);
ZN_PLAIN_CT(znContainerItem);
ZN_DECLARE_CLASS(znContainerItem, znBaseClass)

// Abstract iterator; every operation returns an item, or none past the end.
struct znIterator : znBaseClass {};
struct znIterator_VT : znBaseClass_VT {
  znContainerItem *(*start)(znIterator *o, znContainer *container, int32_t direction);
  znContainerItem *(*move)(znIterator *o, int32_t direction);
  znContainerItem *(*first)(znIterator *o, znContainer *container);
  znContainerItem *(*last)(znIterator *o, znContainer *container);
  znContainerItem *(*next)(znIterator *o);
  znContainerItem *(*prev)(znIterator *o);
};
ZN_PLAIN_CT(znIterator);
ZN_DECLARE_CLASS(znIterator, znBaseClass)
