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

namespace zn {
// Whether the array holds pointers (byref set, no element constructor).
ZN_INLINE bool holdsPointers(const znArray *o) { return o->byref && !o->elemctor; }

// The stored element at index i, unchecked: the slot's address, in pointer
// mode the pointer the slot holds.
ZN_INLINE void *arrayElement(const znArray *o, int32_t i, bool pointer) {
  char *slots = static_cast<char *>(o->data);
  if (__builtin_expect(!pointer, 1)) return slots + (size_t)i * (size_t)o->elemsize;
  void *p;
  memcpy(&p, slots + (size_t)i * sizeof p, sizeof p);
  return p;
}

ZN_INLINE void *arrayElement(const znArray *o, int32_t i) {
  return arrayElement(o, i, holdsPointers(o));
}

// getAt's checks, with its messages.
ZN_INLINE void arrayCheck(const znArray *o, int32_t index) {
  ZN_ASSERT(o->data, "znArray::getAt - data is null");
  ZN_ASSERT(index >= 0 && index < o->size, "znArray::getAt - index out of range");
  ZN_ASSERT(o->elemsize > 0, "znArray::getAt - elemsize is 0");
}

// znArray's getAt without the table call: the same checks and messages and
// the same result. Only for arrays whose class keeps znArray's getAt. The
// configuration is read first, so that a loop over the array reads it once.
ZN_INLINE void *arrayAt(const znArray *o, int32_t index) {
  const bool pointer = holdsPointers(o);
  arrayCheck(o, index);
  return arrayElement(o, index, pointer);
}

// The same typed; slots of T's size are indexed as an array of T, which a
// loop can vectorise.
template <class T>
ZN_INLINE T *arrayAt(const znArray *o, int32_t index) {
  const bool pointer = holdsPointers(o), exact = o->elemsize == (int32_t)sizeof(T);
  arrayCheck(o, index);
  if (__builtin_expect(!pointer, 1)) {
    if (__builtin_expect(exact, 1)) return static_cast<T *>(o->data) + index;
    char *slot = static_cast<char *>(o->data) + (size_t)index * (size_t)o->elemsize;
    return reinterpret_cast<T *>(slot);
  }
  return static_cast<T *>(arrayElement(o, index, true));
}
}  // namespace zn
