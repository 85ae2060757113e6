/*
 * Stores elements side by side in one heap buffer and grows, copies, searches and streams them.
 * The storage mode settles what a slot holds: raw bytes, a pointer, or a whole class instance that
 * is cloned in and destroyed in place. size counts elements while capacity counts bytes, and slot
 * addresses are worked out from the slot size, so the element size and constructor must stay as
 * they are while elements exist. Reading checks a count against the stream before setSize
 * allocates for it.
 */
#include "zncore/znarray.h"

#include <climits>
#include <cstdlib>

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znArray)

using zn::StorageMode;

// Bytes per slot: a pointer array holds pointers whatever elemsize says.
static int32_t slotSize(const znArray *o) {
  return zn::storageMode(o) == StorageMode::Pointer ? (int32_t)sizeof(void *) : o->elemsize;
}

static char *slotAt(const znArray *o, int32_t i) {
  // Widening both factors first keeps the offset out of 32-bit arithmetic. The index is not
  // checked: pushBackSlow passes size itself to get the first free slot.
  return static_cast<char *>(o->data) + (size_t)i * (size_t)slotSize(o);
}

// The stored element: the slot's address, or in pointer mode the pointer.
static void *elementAt(const znArray *o, int32_t i) {
  char *s = slotAt(o, i);
  if (zn::storageMode(o) != StorageMode::Pointer) return s;
  void *p;
  memcpy(&p, s, sizeof p);
  return p;
}

// The byte size of count slots; -1 when count is negative or the size does
// not fit 32 bits.
static int32_t bytesFor(const znArray *o, int64_t count) {
  if (count < 0 || slotSize(o) <= 0) return -1;
  // count is 64 bits wide, so the product is exact before the test: 300,000,000 slots of 8 bytes
  // give 2,400,000,000, above 2,147,483,647, and so -1.
  int64_t n = count * slotSize(o);
  return n > INT32_MAX ? -1 : (int32_t)n;
}

static int inBuffer(const znArray *o, const void *p) {
  auto a = (uintptr_t)p, b = (uintptr_t)o->data;
  // The bound is the allocated capacity, not just the used part. Integers are compared because C++
  // does not specify the order of unrelated pointers.
  return o->data && a >= b && a < b + (uintptr_t)o->capacity;
}

// Object mode: the slot receives the instance's bytes (and so its class),
// zeros up to the slot size, then the source's clone. The copy holds one
// reference whatever the source's count.
static void cloneInto(znBaseClass *src, void *dst, int32_t slotsize, const char *failmsg) {
  uint32_t n = src->__class__->size;
  memcpy(dst, static_cast<const void *>(src), n);
  if ((int64_t)n < slotsize) memset(static_cast<char *>(dst) + n, 0, (size_t)slotsize - n);
  // clone finds the source's bytes already in dst, so it has to replace whatever the two must not
  // share, as this array's own clone does with data.
  znBaseClass *d = ZN_CALL(src, clone, static_cast<znBaseClass *>(dst));
  ZN_ASSERT(d, failmsg);
  d->refcnt = 1;
}

// Ends the instance but leaves its bytes in the slot, so the caller must then free, overwrite or
// close up that slot.
static void destroyAt(znArray *o, int32_t i) {
  ZN_CALL(reinterpret_cast<znBaseClass *>(slotAt(o, i)), destroy);
}

// The instance size of the element constructor's class must fit a slot.
static void checkConstructor(znArray *o, const char *msg) {
  znBaseClass *probe = o->elemctor(nullptr, 0);
  uint32_t n = probe->__class__->size;
  znm_free(probe);
  ZN_ASSERT(n <= (uint32_t)o->elemsize, msg);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
  auto *o = static_cast<znArray *>(b);
  o->size = 0;
  o->data = nullptr;
  o->capacity = 0;
  return 1;
}

static void empty(znArray *o) {
  if (!o->data) return;
  if (zn::storageMode(o) == StorageMode::Object)
    for (int32_t i = 0; i < o->size; i++) destroyAt(o, i);
  znm_free(o->data);
  o->data = nullptr;
  o->size = 0;
  o->capacity = 0;
}

// Copies one value-mode element; the common widths are moved as one word.
static inline void copyValue(char *dst, const void *src, int32_t s) {
  switch (s) {
    case 1: *dst = *static_cast<const char *>(src); return;
    // Going through a local with memcpy puts no alignment demand on either address.
    case 4: { uint32_t v; memcpy(&v, src, 4); memcpy(dst, &v, 4); return; }
    case 8: { uint64_t v; memcpy(&v, src, 8); memcpy(dst, &v, 8); return; }
    default: memmove(dst, src, (size_t)s);
  }
}

// Growth is geometric. An element that lies in the buffer (pushBack of
// getAt) is followed when the buffer moves.
static __attribute__((noinline)) void pushBackSlow(znArray *o, void *element) {
  StorageMode mode = zn::storageMode(o);
  // Checked before the buffer grows: cloneInto copies the class's full size, so a larger instance
  // would run past its slot.
  if (mode == StorageMode::Object)
    ZN_ASSERT(static_cast<znBaseClass *>(element)->__class__->size <= (uint32_t)o->elemsize,
              "znArray::pushBack - element larger than elemsize");
  int32_t s = slotSize(o);
  int64_t need = ((int64_t)o->size + 1) * s;
  ZN_ASSERT(need <= INT32_MAX, "znArray::pushBack - array too large");
  if (!o->data || need > o->capacity) {
    int inside = mode != StorageMode::Pointer && inBuffer(o, element);
    uintptr_t off = inside ? (uintptr_t)element - (uintptr_t)o->data : 0;
    // With 12-byte slots the first push allocates 48 bytes, room for four; the fifth needs 60 and
    // gets 96. Where doubling passes INT32_MAX, the request falls back to exactly what is needed.
    int64_t cap = o->data ? (int64_t)o->capacity * 2 : 0;
    if (cap < need) cap = need;
    if (cap < 4 * (int64_t)s) cap = 4 * (int64_t)s;
    if (cap > INT32_MAX) cap = need;
    // Instances move here as raw bytes, without clone or destroy, so an element class must not
    // keep pointers into itself.
    void *nd = znm_realloc(o->data, (int32_t)cap);
    ZN_ASSERT(nd, "znArray::pushBack - out of memory");
    o->data = nd;
    o->capacity = (int32_t)cap;
    if (inside) element = static_cast<char *>(nd) + off;
  }
  char *dst = slotAt(o, o->size);
  switch (mode) {
    case StorageMode::Value:
      copyValue(dst, element, s);
      break;
    case StorageMode::Pointer:
      memcpy(dst, &element, sizeof element);
      break;
    case StorageMode::Object:
      cloneInto(static_cast<znBaseClass *>(element), dst, s, "znArray::pushBack - clone failed");
      break;
  }
  o->size += 1;
}

static void pushBack(znArray *o, void *element) {
  ZN_ASSERT(element, "znArray::pushBak - data is null");
  ZN_ASSERT(o->elemsize > 0, "znArray::pushBack - elemsize is 0");
  // Value mode with room left: one copy.
  if (!o->elemctor && !o->byref && o->data) {
    int64_t at = (int64_t)o->size * o->elemsize;
    // With 4-byte elements and 16 bytes allocated, the fourth push ends at 16 and fits; the fifth
    // would end at 20 and takes the slow path.
    if (at + o->elemsize <= o->capacity) {
      copyValue(static_cast<char *>(o->data) + at, element, o->elemsize);
      o->size += 1;
      return;
    }
  }
  pushBackSlow(o, element);
}

// A linear scan that stops at the first match and returns 0 with the array unchanged. getAt and
// pushBack go through the table, so a derived class's versions are used.
static int pushBackUnique(znArray *o, void *element, znEqualFunc equal) {
  ZN_ASSERT(equal, "znArray::pushBackUnique - equal is null");
  int32_t n = o->size;
  for (int32_t i = 0; i < n; i++)
    if (equal(ZN_CALL(o, getAt, i), element)) return 0;
  ZN_CALL(o, pushBack, element);
  return 1;
}

// The buffer keeps its place; the following elements move down as bytes.
static void removeAt(znArray *o, int32_t index) {
  ZN_ASSERT(o->data, "znArray::removeAt - data is null");
  ZN_ASSERT(index >= 0 && index < o->size, "znArray::removeAt - index out of range");
  ZN_ASSERT(o->elemsize > 0, "znArray::removeAt - elemsize is 0");
  // This must come before the move, which overwrites the slot.
  if (zn::storageMode(o) == StorageMode::Object) destroyAt(o, index);
  // Removing index 1 of 5 moves three slots; removing the last moves none. Slot addresses obtained
  // earlier for this or a later index no longer name the same element.
  memmove(slotAt(o, index), slotAt(o, index + 1), (size_t)(o->size - index - 1) * slotSize(o));
  o->size -= 1;
}

static void *getAt(znArray *o, int32_t index) {
  ZN_ASSERT(o->data, "znArray::getAt - data is null");
  ZN_ASSERT(index >= 0 && index < o->size, "znArray::getAt - index out of range");
  ZN_ASSERT(o->elemsize > 0, "znArray::getAt - elemsize is 0");
  // Outside pointer mode the result points into the buffer and is good only until the buffer moves
  // or is freed.
  return elementAt(o, index);
}

// Setting a slot onto itself does nothing. In object mode the copy is made
// before the old element is destroyed, so the source may be any element.
static void setAt(znArray *o, void *element, int32_t index) {
  ZN_ASSERT(o->data, "znArray::setAt - data is null");
  ZN_ASSERT(index >= 0 && index < o->size, "znArray::setAt - index out of range");
  ZN_ASSERT(o->elemsize > 0, "znArray::setAt - elemsize is 0");
  char *dst = slotAt(o, index);
  int32_t s = slotSize(o);
  switch (zn::storageMode(o)) {
    case StorageMode::Pointer:
      memcpy(dst, &element, sizeof element);
      return;
    case StorageMode::Value:
      ZN_ASSERT(element, "znArray::setAt - element is null");
      if (element != dst) memmove(dst, element, (size_t)s);
      return;
    case StorageMode::Object: {
      ZN_ASSERT(element, "znArray::setAt - element is null");
      if (element == dst) return;
      auto *src = static_cast<znBaseClass *>(element);
      ZN_ASSERT(src->__class__->size <= (uint32_t)o->elemsize,
                "znArray::setAt - element larger than elemsize");
      alignas(16) char local[256];
      char *tmp = s <= (int32_t)sizeof local ? local : static_cast<char *>(znm_alloc(s));
      ZN_ASSERT(tmp, "znArray::setAt - out of memory");
      cloneInto(src, tmp, s, "znArray::setAt - clone failed");
      destroyAt(o, index);
      // The slot takes over the copy and what it owns, so the temporary is not destroyed; only its
      // memory is freed if it came from the heap.
      memcpy(dst, tmp, (size_t)s);
      if (tmp != local) znm_free(tmp);
      return;
    }
  }
}

static int setSize(znArray *o, int32_t count) {
  ZN_ASSERT(o->elemsize > 0, "znArray::setSize - elemsize is 0");
  int32_t bytes = bytesFor(o, count);
  if (bytes < 0) return 0;
  // An equal count leaves the elements as they are, not reset. Zero is let through so that a
  // buffer kept after removals is freed.
  if (count != 0 && count == o->size) return 1;
  int object = zn::storageMode(o) == StorageMode::Object;
  if (object && count > 0) checkConstructor(o, "znArray::setSize - element larger than elemsize");
  ZN_CALL(o, empty);
  if (count > 0) {
    o->data = znm_alloc(bytes);
    ZN_ASSERT(o->data, "znArray::setSize - out of memory");
    // Value slots start as zeros and pointer slots as null; in object mode the constructor then
    // builds in each slot.
    memset(o->data, 0, (size_t)bytes);
    o->capacity = bytes;
  }
  o->size = count;
  if (object)
    for (int32_t i = 0; i < count; i++) o->elemctor(slotAt(o, i), 1);
  return 1;
}

static int resize(znArray *o, int32_t count) {
  ZN_ASSERT(o->elemsize > 0, "znArray::resize - elemsize is 0");
  int32_t bytes = bytesFor(o, count);
  if (bytes < 0) return 0;
  if (count == 0) {
    ZN_CALL(o, empty);
    return 1;
  }
  if (o->size == 0 || !o->data) return ZN_CALL(o, setSize, count);
  if (count == o->size) return 1;
  int32_t keep = o->size < count ? o->size : count;
  int32_t s = slotSize(o);
  if (zn::storageMode(o) == StorageMode::Object) {
    if (count > o->size) checkConstructor(o, "znArray::resize - element larger than elemsize");
    auto *nd = static_cast<char *>(znm_alloc(bytes));
    ZN_ASSERT(nd, "znArray::resize - out of memory");
    memset(nd, 0, (size_t)bytes);
    for (int32_t i = 0; i < keep; i++)
      cloneInto(reinterpret_cast<znBaseClass *>(slotAt(o, i)), nd + (size_t)i * s, s,
                "znArray::resize - clone failed");
    for (int32_t i = keep; i < count; i++) o->elemctor(nd + (size_t)i * s, 1);
    // All the old elements go, kept ones included, because the new buffer holds their clones.
    for (int32_t i = 0; i < o->size; i++) destroyAt(o, i);
    znm_free(o->data);
    o->data = nd;
    o->capacity = bytes;
  } else {
    // Values move as bytes: the buffer grows in place when it can.
    if (bytes > o->capacity) {
      void *nd = znm_realloc(o->data, bytes);
      ZN_ASSERT(nd, "znArray::resize - out of memory");
      o->data = nd;
      o->capacity = bytes;
    }
    // The tail can hold leftovers: shrinking from 5 to 2 and then growing to 4 reuses slots 2 and
    // 3, which still have their old bytes.
    if (count > keep) memset(slotAt(o, keep), 0, (size_t)(count - keep) * s);
  }
  o->size = count;
  return 1;
}

static void *getFront(znArray *o) { return o->size > 0 && o->data ? elementAt(o, 0) : nullptr; }
static void *getBack(znArray *o) {
  return o->size > 0 && o->data ? elementAt(o, o->size - 1) : nullptr;
}
static void *getData(znArray *o) { return o->data; }
static int isEmpty(znArray *o) { return o->size == 0 ? 1 : 0; }
static int32_t getSize(znContainer *c) { return static_cast<znArray *>(c)->size; }

static void sort(znArray *o, znSortFunc compare) {
  ZN_ASSERT(o->elemsize > 0, "znArray::sort - elemsize is 0");
  // compare gets slot addresses, so in pointer mode it receives pointers to the stored pointers,
  // unlike cmpf in find.
  if (o->size > 1 && o->data) qsort(o->data, (size_t)o->size, (size_t)slotSize(o), compare);
}

static void *search(znArray *o, const void *key, znSortFunc compare) {
  ZN_ASSERT(o->elemsize > 0, "znArray::search - elemsize is 0");
  if (o->size <= 0 || !o->data) return nullptr;
  // The slots must already be in this compare's order. The result is a slot address, in pointer
  // mode the address of the stored pointer rather than the pointer.
  return bsearch(key, o->data, (size_t)o->size, (size_t)slotSize(o), compare);
}

static void *find(znArray *o, const void *element) {
  ZN_ASSERT(o->cmpf, "znArray::find - cmpf is null");
  for (int32_t i = 0; i < o->size; i++) {
    void *stored = elementAt(o, i);
    if (o->cmpf(stored, element) == 0) return stored;
  }
  return nullptr;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  auto *o = static_cast<znArray *>(b);
  ZN_ASSERT(o->elemsize > 0, "znArray::clone - elemsize is 0");
  if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
  auto *d = static_cast<znArray *>(dst);
  // After cloneInto these bytes still name the source's buffer; clearing them keeps the two arrays
  // from freeing the same memory.
  d->data = nullptr;
  d->capacity = 0;
  if (o->size <= 0 || !o->data) return dst;
  int32_t bytes = o->size * slotSize(o);
  d->data = znm_alloc(bytes);
  ZN_ASSERT(d->data, "znArray::clone - out of memory");
  memcpy(d->data, o->data, (size_t)bytes);
  d->capacity = bytes;
  // The bytes copied above are not enough for instances: each is cloned over them to get its own
  // resources. In pointer mode both arrays share the targets.
  if (zn::storageMode(o) == StorageMode::Object)
    for (int32_t i = 0; i < o->size; i++)
      cloneInto(reinterpret_cast<znBaseClass *>(slotAt(o, i)), slotAt(d, i), slotSize(o),
                "znArray::clone - clone failed");
  return dst;
}

static int assign(znBaseClass *b, znBaseClass *source) {
  if (!ZN_SUPER(znSequenceContainer, assign, b, source)) return 0;
  auto *o = static_cast<znArray *>(b);
  auto *src = static_cast<znArray *>(source);
  // Sizes are not adjusted here: both arrays must already have equally many elements.
  ZN_ASSERT(o->size == src->size, "znArray::assign - self->size != source->size");
  if (o == src || o->size == 0) return 1;
  ZN_ASSERT(slotSize(o) == slotSize(src), "znArray::assign - elemsize differs");
  if (zn::storageMode(o) == StorageMode::Object) {
    for (int32_t i = 0; i < o->size; i++)
      ZN_CALL(reinterpret_cast<znBaseClass *>(slotAt(o, i)), assign,
              reinterpret_cast<znBaseClass *>(slotAt(src, i)));
  } else {
    memmove(o->data, src->data, (size_t)o->size * slotSize(o));
  }
  return 1;
}

static void destroy(znBaseClass *b) {
  // Called directly rather than through the table, and before the base destroy, since it needs the
  // storage mode to know whether elements must be destroyed.
  empty(static_cast<znArray *>(b));
  ZN_SUPER(znSequenceContainer, destroy, b);
}

// Base part, count, then elements in index order: read depends on this same sequence.
static int write(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znSequenceContainer, write, b, file)) return 0;
  auto *o = static_cast<znArray *>(b);
  // Text writes return a character count, negative on an error.
  if (ZN_CALL(file, writeInt, o->size) <= 0) return 0;
  int object = zn::storageMode(o) == StorageMode::Object;
  for (int32_t i = 0; i < o->size; i++) {
    if (object) ZN_CALL(reinterpret_cast<znBaseClass *>(slotAt(o, i)), write, file);
    else ZN_CALL(file, writeBuf, slotSize(o), slotAt(o, i));
  }
  return 1;
}

// Whether a fresh element writes no bytes to a stream.
static bool elementsWriteNothing(znArray *o) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *mem = open_memstream(&buf, &len);
  if (!mem) return false;
  zn::Local<znFile> f;
  f->file = mem;
  znBaseClass *e = o->elemctor(nullptr, 1);
  ZN_CALL(e, write, f.get());
  zn::unRef(e);
  // open_memstream settles buf and len only on a flush or close, so both are used after release.
  ZN_CALL(f.get(), release);
  free(buf);
  return len == 0;
}

// A count from the file must be one the array can hold and the file can
// still supply: each slot's bytes in value and pointer mode, at least one
// byte per element in object mode, and for elements that write nothing at
// most ZN_ARRAY_MAX_EMPTY_ELEMENTS.
static int countFits(znArray *o, znFile *file, int32_t count) {
  if (count < 0 || bytesFor(o, count) < 0) return 0;
  int64_t left = zn::fileRemaining(file);
  // A negative remainder sets no limit. Otherwise 1000 slots of 8 bytes need 8000 bytes left; 7999
  // is refused.
  if (zn::storageMode(o) != StorageMode::Object) return left < 0 || (int64_t)count * slotSize(o) <= left;
  if (left >= 0 ? count <= left : count <= ZN_ARRAY_MAX_EMPTY_ELEMENTS) return 1;
  // Reached only when the cheap test fails, as the probe constructs and writes an element. Ten
  // elements with 4 bytes left pass if they write nothing and fail otherwise.
  if (elementsWriteNothing(o)) return count <= ZN_ARRAY_MAX_EMPTY_ELEMENTS;
  return left < 0;
}

// An array without an element size (a plain znArray) reads back only empty.
static int read(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znSequenceContainer, read, b, file)) return 0;
  auto *o = static_cast<znArray *>(b);
  int32_t count;
  if (!ZN_CALL(file, readInt, &count)) return 0;
  if (o->elemsize <= 0) return count == 0 ? 1 : 0;
  // Must precede setSize, which would allocate for a count the stream cannot back.
  if (!countFits(o, file, count)) return 0;
  if (!ZN_CALL(o, setSize, count)) return 0;
  int object = zn::storageMode(o) == StorageMode::Object;
  for (int32_t i = 0; i < o->size; i++) {
    if (object) ZN_CALL(reinterpret_cast<znBaseClass *>(slotAt(o, i)), read, file);
    else ZN_CALL(file, readBuf, slotSize(o), slotAt(o, i));
  }
  return 1;
}

// pushBackUnique, resize and read reach other methods through this table, so replacing getAt,
// pushBack, empty or setSize in a derived class changes them too, while destroy keeps to the empty
// above.
static void install(znArray_VT *vt, znArray_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->read = read;
  vt->write = write;
  vt->getSize = getSize;
  vt->pushBack = pushBack;
  vt->pushBackUnique = pushBackUnique;
  vt->removeAt = removeAt;
  vt->getAt = getAt;
  vt->setAt = setAt;
  vt->empty = empty;
  vt->setSize = setSize;
  vt->resize = resize;
  vt->getFront = getFront;
  vt->getBack = getBack;
  vt->getData = getData;
  vt->isEmpty = isEmpty;
  vt->sort = sort;
  vt->search = search;
  vt->find = find;
}
