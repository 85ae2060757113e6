// Deques, queues, stacks and their pointer kinds: results at both ends, pops
// returning items, the forwarded element settings and deep clones.
#include <gtest/gtest.h>

#include <vector>

#include "zncore/zncore.h"

namespace {
// The tests store the addresses of these and compare pointers, so the variables have to outlive
// the containers.
int a = 1, b = 2, c = 3;
// Walks the links from head to tail without changing the list, so two lists can be compared by
// their stored pointers.
std::vector<void *> contents(znList *l) {
  std::vector<void *> v;
  for (znListItem *it = l->head; it; it = it->next) v.push_back(it->data);
  return v;
}
}  // namespace

TEST(Deque, BothEnds) {
  znDeque *d = znDeque_ctor(nullptr, 1);
  ASSERT_NE(d->list, nullptr);
  EXPECT_EQ(ZN_CALL(d, isEmpty), 1);
  EXPECT_EQ(ZN_CALL(d, getFront), nullptr);
  EXPECT_EQ(ZN_CALL(d, popBack), nullptr);
  // Size 8 with byref 1 stores the callers' pointers, which is why getFront and getBack below
  // return &a and &b themselves.
  ZN_CALL(d, setElementSize, 8, 1);
  ZN_CALL(d, pushFront, &a);
  ZN_CALL(d, pushBack, &b);
  EXPECT_EQ(ZN_CALL(d, getFront), &a);
  EXPECT_EQ(ZN_CALL(d, getBack), &b);
  EXPECT_EQ(ZN_CALL(d, getSize), 2);
  // A pop returns the item now at that end, not the one removed: from a, b it drops b and returns
  // the item of a.
  znListItem *left = ZN_CALL(d, popBack);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->data, &a);
  // Removes a, the last one. No neighbour is left to return, so the result is null although
  // something was popped; use isEmpty to tell the cases apart.
  EXPECT_EQ(ZN_CALL(d, popFront), nullptr);
  EXPECT_EQ(ZN_CALL(d, isEmpty), 1);
  zn::unRef(d);
}

TEST(Queue, FirstInFirstOut) {
  znPtrQueue *q = znPtrQueue_ctor(nullptr, 1);
  for (int *p : {&a, &b, &c}) ZN_CALL(q, push, p);
  EXPECT_EQ(ZN_CALL(q, getFront), &a);
  EXPECT_EQ(ZN_CALL(q, getBack), &c);
  // Drops a and returns the new front, the item of b. To use the element being removed, read
  // getFront before the pop.
  znListItem *front = ZN_CALL(q, pop);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->data, &b);
  EXPECT_EQ(ZN_CALL(q, getFront), &b);
  EXPECT_EQ(ZN_CALL(q, getSize), 2);
  ZN_CALL(q, pop);
  EXPECT_EQ(ZN_CALL(q, pop), nullptr);  // held one: none, as when empty
  EXPECT_EQ(ZN_CALL(q, isEmpty), 1);
  EXPECT_EQ(ZN_CALL(q, pop), nullptr);
  EXPECT_EQ(ZN_CALL(q, getFront), nullptr);
  EXPECT_EQ(ZN_CALL(q, getBack), nullptr);
  zn::unRef(q);
}

TEST(Stack, LastInFirstOut) {
  znPtrStack *s = znPtrStack_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s, getTop), nullptr);
  for (int *p : {&a, &b, &c}) ZN_CALL(s, push, p);
  EXPECT_EQ(ZN_CALL(s, getTop), &c);
  // Same rule as for the queue: c goes and the item of b, the new top, comes back.
  znListItem *top = ZN_CALL(s, pop);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->data, &b);
  EXPECT_EQ(ZN_CALL(s, getTop), &b);
  ZN_CALL(s, pop);
  // Pops a, the last element, hence null.
  EXPECT_EQ(ZN_CALL(s, pop), nullptr);
  EXPECT_EQ(ZN_CALL(s, isEmpty), 1);
  EXPECT_EQ(ZN_CALL(s, getSize), 0);
  zn::unRef(s);
}

TEST(Adapters, SettingsReachTheList) {
  znQueue *q = znQueue_ctor(nullptr, 1);
  ZN_CALL(q, setElementSize, 8, 1);
  EXPECT_EQ(q->elemsize, 8);
  // One call on the adapter sets the size on three levels: queue, deque and list. The list is the
  // one that makes the items, so it must not be missed.
  EXPECT_EQ(q->deque->elemsize, 8);
  EXPECT_NE(q->deque->list->byref, 0u);
  EXPECT_EQ(q->deque->list->elemsize, 8);
  auto cmp = [](const void *, const void *) { return 0; };
  ZN_CALL(q, setCompareFunction, cmp);
  ZN_CALL(q, setAllowDuplicate, 1);
  EXPECT_EQ(q->deque->list->cmpf, q->cmpf);
  EXPECT_EQ(q->deque->list->allowdup, 1u);
  zn::unRef(q);

  znPtrStack *s = znPtrStack_ctor(nullptr, 1);
  EXPECT_EQ(s->deque->list->elemsize, 8);
  // The typed constructor has already passed its settings down, so no setup is needed before the
  // first push.
  EXPECT_EQ(s->deque->list->cmpf, znPtrStack_compare_func_ptr);
  EXPECT_EQ(s->cmpf, znPtrStack_compare_func_ptr);
  zn::unRef(s);

  // The item settings stay on the adapter.
  znDeque *d = znDeque_ctor(nullptr, 1);
  znDeque *other = znDeque_ctor(nullptr, 1);
  ZN_CALL(d, setItemManager, other);
  ZN_CALL(d, setElementSize, 4, 0);
  // Unlike the size, the item manager is not forwarded: the list goes on managing its own items.
  EXPECT_EQ(d->list->itemmanager, d->list);
  int32_t v = 5;
  znListItem *it = ZN_CALL(d, pushBack, &v);
  EXPECT_STREQ(zn::className(it), "znListItem");
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(d, getBack)), 5);
  zn::unRef(d);  // frees the value copy
  zn::unRef(other);
}

TEST(Adapters, CloneOwnsItsOwnDequeAndList) {
  znPtrQueue *q = znPtrQueue_ctor(nullptr, 1);
  for (int *p : {&a, &b, &c}) ZN_CALL(q, push, p);
  znPtrQueue *copy = zn::duplicate(q);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->deque, q->deque);
  EXPECT_NE(copy->deque->list, q->deque->list);
  // In pointer mode the clone holds the same pointers in the same order, but in separate items, so
  // emptying the copy leaves q at 3.
  EXPECT_EQ(contents(copy->deque->list), contents(q->deque->list));
  while (!ZN_CALL(copy, isEmpty)) ZN_CALL(copy, pop);
  EXPECT_EQ(ZN_CALL(q, getSize), 3);
  zn::unRef(copy);

  znStack *s = znStack_ctor(nullptr, 1);
  ZN_CALL(s, setElementSize, 4, 0);
  int32_t v = 8;
  ZN_CALL(s, push, &v);
  znStack *sc = zn::duplicate(s);
  // In value mode the clone has its own four bytes: different addresses, the same 8.
  EXPECT_NE(ZN_CALL(sc, getTop), ZN_CALL(s, getTop));  // value copies
  EXPECT_EQ(*static_cast<int32_t *>(ZN_CALL(sc, getTop)), 8);
  zn::unRef(sc);
  zn::unRef(s);
  zn::unRef(q);
}

TEST(AdaptersDeath, UnconfiguredPushStops) {
  znQueue *q = znQueue_ctor(nullptr, 1);
  // push reaches the list's newItem through the deque, so the message names the sequence container
  // and not the queue.
  EXPECT_DEATH(ZN_CALL(q, push, &a), "zn_assert: znSequenceContainer::newItem - elemctor or elemsize is 0");
  zn::unRef(q);
}
