// Memory wrappers and the optional leak tracker.
#pragma once

#include "zncore/zndefs.h"

// Declares allocation wrappers with C linkage, in a plain and a debug form, and the records behind
// the leak tracker. Debug allocation takes a source file, line and type name, which are also
// fields of a znMemBlock; blocks form a doubly linked list.
struct znMemBlock {
  void *address;
  int64_t size;
  int64_t line;
  // Names are stored inline, leaving room for 511 characters plus the terminator.
  char file[512];
  char type[104];
  znMemBlock *next;      // older block
  znMemBlock *previous;  // newer block
};

struct znMemStatus {
  int64_t nblocks;
  int64_t totalmem;
  znMemBlock *first;
};

extern "C" {
// Sizes are signed 32-bit here, though block records hold 64-bit ones.
ZN_EXPORT void *znm_alloc(int32_t size);
ZN_EXPORT void *znm_realloc(void *mem, int32_t size);
ZN_EXPORT void znm_free(void *mem);
ZN_EXPORT void *znm_dbg_alloc(int32_t size, const char *file, int32_t line, const char *type);
ZN_EXPORT void *znm_dbg_realloc(void *mem, int32_t size);
ZN_EXPORT void znm_dbg_free(void *mem, const char *file, int32_t line);
ZN_EXPORT znMemBlock *znm_allocblock(void *address, int64_t size, const char *file, int64_t line,
                                     const char *type);
ZN_EXPORT znMemBlock *znm_findblock(void *address);
ZN_EXPORT void znm_addblock(void *address, int64_t size, const char *file, int64_t line,
                            const char *type);
ZN_EXPORT int znm_removeblock(void *address);
ZN_EXPORT void znm_dumpblocks(void);
ZN_EXPORT int64_t znm_getmemstatus(znMemStatus *status);
}
