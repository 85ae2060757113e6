/*
 * Wraps the C heap in two ways: plain calls that go straight through, and debug calls that also
 * keep a record of each block they allocate. The records form a doubly linked list, newest first,
 * that the dump and status functions read. Block count and byte total change only as records are
 * added, resized or removed, so they must stay in step with the list.
 */
#include "zncore/znmemory.h"

#include <cstdlib>
#include <cstring>

#include "zncore/znlog.h"

static znMemBlock *m_head = nullptr;
static int32_t m_nblocks = 0;
static int32_t m_totalmem = 0;
// Counts znm_dbg_alloc calls that succeeded; znm_dbg_realloc changes neither call counter.
static int32_t alloc_called = 0;
static int32_t free_called = 0;

// A negative size is taken as 0, since the cast alone would turn it into a huge request.
void *znm_alloc(int32_t size) { return malloc(size > 0 ? (size_t)size : 0); }
void *znm_realloc(void *mem, int32_t size) { return realloc(mem, size > 0 ? (size_t)size : 0); }
void znm_free(void *mem) { free(mem); }

static void copyText(char *dst, size_t cap, const char *src) {
  if (!src) src = "";
  // Leaves room for the terminator: a field of 8 bytes keeps at most 7 characters.
  size_t n = strnlen(src, cap - 1);
  memcpy(dst, src, n);
  dst[n] = 0;
}

znMemBlock *znm_allocblock(void *address, int64_t size, const char *file, int64_t line,
                           const char *type) {
  // Zeroed memory leaves both links null, and znm_addblock relies on that for previous, which it
  // does not set on the new record.
  auto *b = static_cast<znMemBlock *>(calloc(1, sizeof(znMemBlock)));
  ZN_ASSERT(b, "znm_allocblock - out of memory");
  b->address = address;
  b->size = size;
  b->line = line;
  copyText(b->file, sizeof b->file, file);
  copyText(b->type, sizeof b->type, type);
  return b;
}

znMemBlock *znm_findblock(void *address) {
  for (znMemBlock *b = m_head; b; b = b->next)
    if (b->address == address) return b;
  return nullptr;
}

void znm_addblock(void *address, int64_t size, const char *file, int64_t line, const char *type) {
  znMemBlock *b = znm_allocblock(address, size, file, line, type);
  ZN_ASSERT(b, "znm_addblock - out of memory");
  b->next = m_head;
  if (m_head) m_head->previous = b;
  m_head = b;
  m_nblocks += 1;
  m_totalmem += (int32_t)size;
}

int znm_removeblock(void *address) {
  znMemBlock *b = znm_findblock(address);
  if (!b) return 0;
  // A record without a predecessor is the head, so the head itself moves on.
  if (b->previous) b->previous->next = b->next;
  else m_head = b->next;
  if (b->next) b->next->previous = b->previous;
  m_totalmem -= (int32_t)b->size;
  m_nblocks -= 1;
  free(b);
  return 1;
}

void *znm_dbg_alloc(int32_t size, const char *file, int32_t line, const char *type) {
  // At least one byte is requested so that a size of 0 still yields an address of its own to
  // track; the record keeps the size asked for.
  void *mem = malloc(size > 0 ? (size_t)size : 1);
  ZN_ASSERT(mem, "znm_dbg_alloc - out of memory");
  znm_addblock(mem, size, file, line, type);
  alloc_called += 1;
  return mem;
}

void *znm_dbg_realloc(void *mem, int32_t size) {
  // The lookup comes before realloc, because the block may move and its old address then no longer
  // be valid.
  znMemBlock *b = mem ? znm_findblock(mem) : nullptr;
  void *out = realloc(mem, size > 0 ? (size_t)size : 1);
  ZN_ASSERT(out, "znm_dbg_realloc - out of memory");
  if (b) {
    // Only the difference is added: growing from 100 to 160 bytes adds 60.
    m_totalmem += (int32_t)(size - b->size);
    b->address = out;
    b->size = size;
  }
  return out;
}

// An address the tracker does not know may not be a heap block at all: it is
// reported and left alone.
void znm_dbg_free(void *mem, const char *file, int32_t line) {
  if (!mem) return;
  // Calls with an unknown address are counted as well, but null ones are not.
  free_called += 1;
  if (!znm_removeblock(mem)) {
    znLc_log("WARNING: Trying to remove an invalid block: %X : %s, %d\n",
             (unsigned)(uintptr_t)mem, file ? file : "", line);
    return;
  }
  free(mem);
}

void znm_dumpblocks(void) {
  int64_t total = 0;
  znLc_log("\n# MEMORY LOG\n");
  if (m_head) {
    znLc_log("\n * FOUND MEMORY LEAK!: *\n\n");
    for (znMemBlock *b = m_head; b; b = b->next) {
      znLc_log(" @ Unfreed block: %s:\tLine %d,\tAddress 0x%X, size:%d, type: %s\n", b->file,
               (int)b->line, (unsigned)(uintptr_t)b->address, (int)b->size, b->type);
      total += b->size;
    }
  } else {
    znLc_log("\n");
    znLc_log(" - All memory blocks freed\n");
  }
  znLc_log("\n");
  znLc_log(" - Total Memory Unfreed: %d bytes, blocks: %d\n\n", (int)total, m_nblocks);
  znLc_log(" - Alloc calls: %d, free calls: %d\n\n", alloc_called, free_called);
  znLc_log("# END MEMORY LOG");
}

int64_t znm_getmemstatus(znMemStatus *status) {
  if (!status) return -1;
  status->nblocks = m_nblocks;
  status->totalmem = m_totalmem;
  // This is the live list and not a copy, so a record the caller holds goes away when its block is
  // freed.
  status->first = m_head;
  return m_nblocks;
}
