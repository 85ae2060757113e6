// znQueue: first in, first out, over a deque that it owns.
#pragma once

#include "zncore/zndeque.h"

struct znQueue : znSequenceContainer {
  znDeque *deque;
};

struct znQueue_VT : znSequenceContainer_VT {
  znListItem *(*push)(znQueue *o, void *element);
  znListItem *(*pop)(znQueue *o);
  void *(*getBack)(znQueue *o);
  void *(*getFront)(znQueue *o);
  int (*isEmpty)(znQueue *o);
};
ZN_PLAIN_CT(znQueue);
ZN_DECLARE_CLASS(znQueue, znSequenceContainer)
