// znArray: elements of one size side by side in one buffer, reached by index.
#pragma once

#include "zncore/znsequencecontainer.h"

// The caller's equality test for pushBackUnique: non-zero when the stored
// element (first) is the same as the given one.
typedef int (*znEqualFunc)(const void *stored, const void *given);
// The compare functions of qsort and bsearch.
typedef int (*znSortFunc)(const void *a, const void *b);

// Elements that write no bytes (such as znReference) cannot back a count read
// from a stream: a read accepts at most this many of them.
#define ZN_ARRAY_MAX_EMPTY_ELEMENTS 65536

struct znArray : znSequenceContainer {
  int32_t size;
  void *data;
  // Bytes allocated at data; kept by the array's own operations (growth is
  // geometric) and not part of its interface.
  int32_t capacity;
};

struct znArray_VT : znSequenceContainer_VT {
  void (*pushBack)(znArray *o, void *element);
  int (*pushBackUnique)(znArray *o, void *element, znEqualFunc equal);
  void (*removeAt)(znArray *o, int32_t index);
  void *(*getAt)(znArray *o, int32_t index);
  void (*setAt)(znArray *o, void *element, int32_t index);
  void (*empty)(znArray *o);
  int (*setSize)(znArray *o, int32_t count);
  int (*resize)(znArray *o, int32_t count);
  void *(*getFront)(znArray *o);
  void *(*getBack)(znArray *o);
  void *(*getData)(znArray *o);
  int (*isEmpty)(znArray *o);
  void (*sort)(znArray *o, znSortFunc compare);
  void *(*search)(znArray *o, const void *key, znSortFunc compare);
  void *(*find)(znArray *o, const void *element);
};
static_assert(sizeof(znArray_VT) == (24 + 3 + 15) * sizeof(void *));
ZN_PLAIN_CT(znArray);
ZN_DECLARE_CLASS(znArray, znSequenceContainer)
