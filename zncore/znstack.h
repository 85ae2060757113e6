// znStack: last in, first out, over a deque that it owns.
#pragma once

#include "zncore/zndeque.h"

struct znStack : znSequenceContainer {
  znDeque *deque;
};

struct znStack_VT : znSequenceContainer_VT {
  znListItem *(*push)(znStack *o, void *element);
  znListItem *(*pop)(znStack *o);
  void *(*getTop)(znStack *o);
  int (*isEmpty)(znStack *o);
};
ZN_PLAIN_CT(znStack);
ZN_DECLARE_CLASS(znStack, znSequenceContainer)
