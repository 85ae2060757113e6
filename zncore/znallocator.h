// znAllocator: the abstract allocator interface.
#pragma once

#include "zncore/znbaseclass.h"

struct znAllocator : znBaseClass {};

struct znAllocator_VT : znBaseClass_VT {
  void *(*allocate)(znAllocator *o, size_t size);
  // The caller supplies the old size here, and the block's size to deallocate.
  void *(*reallocate)(znAllocator *o, void *memory, size_t oldsize, size_t size);
  void (*deallocate)(znAllocator *o, void *memory, size_t size);
  void (*reserved)(znAllocator *o);
};
// 16 inherited slots and 4 here; adding or removing a method stops the build.
static_assert(sizeof(znAllocator_VT) == (16 + 4) * sizeof(void *));
ZN_PLAIN_CT(znAllocator);
ZN_DECLARE_CLASS(znAllocator, znBaseClass)
