// znList: the doubly linked list, and its item.
#pragma once

#include "zncore/znsequencecontainer.h"

// An item belongs to one chain at a time, since it has a single pair of links; prev is null on the
// first item and next on the last.
struct znListItem : znContainerItem {
  znListItem *prev;
  znListItem *next;
};
ZN_PLAIN_VT(znListItem, znContainerItem);
ZN_PLAIN_CT(znListItem);
ZN_DECLARE_CLASS(znListItem, znContainerItem)

struct znList : znSequenceContainer {
  znListItem *head;
  znListItem *tail;
  // Kept in step by the pushes, inserts, pops and removals, so getSize needs no walk.
  int32_t count;
};

// The pops return the new end item, never the element.
struct znList_VT : znSequenceContainer_VT {
  znListItem *(*pushBack)(znList *o, void *element);
  znListItem *(*pushFront)(znList *o, void *element);
  znListItem *(*insertPrev)(znList *o, znListItem *item, void *element);
  znListItem *(*insertNext)(znList *o, znListItem *item, void *element);
  znListItem *(*popFront)(znList *o);
  znListItem *(*popBack)(znList *o);
  znListItem *(*removeItem)(znList *o, znListItem *item);
  // Returns the first item whose data compares equal, or null; cmpf must be set.
  znListItem *(*find)(znList *o, void *element);
  void *(*getBack)(znList *o);
  void *(*getFront)(znList *o);
  void (*empty)(znList *o);
  void *(*getAt)(znList *o, int32_t index);
  znListItem *(*getItemAt)(znList *o, int32_t index);
};
ZN_PLAIN_CT(znList);
ZN_DECLARE_CLASS(znList, znSequenceContainer)

