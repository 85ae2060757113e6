#include "zncore/znstdallocator.h"

#include <cstdlib>

ZN_DEFINE_CLASS(znStdAllocator)

// A size of 0 asks for one byte, so that the result is always a block the
// caller can release (realloc to 0 would free it).
static void *allocate(znAllocator *, size_t size) {
  void *m = malloc(size ? size : 1);
  ZN_ASSERT(m, "");
  return m;
}

static void *reallocate(znAllocator *, void *memory, size_t, size_t size) {
  void *m = realloc(memory, size ? size : 1);
  ZN_ASSERT(m, "");
  return m;
}

static void deallocate(znAllocator *, void *memory, size_t) { free(memory); }

static void install(znStdAllocator_VT *vt, znStdAllocator_CT *) {
  vt->allocate = allocate;
  vt->reallocate = reallocate;
  vt->deallocate = deallocate;
}
