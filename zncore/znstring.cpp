#include "zncore/znstring.h"

#include <climits>

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znString)

static znString *_stmp_ = nullptr;

// The text's length, never past the array.
static uint32_t textLength(const znString *o) {
  const znCharArray *a = o->chars;
  if (!a || a->size <= 0 || !a->data) return 0;
  return (uint32_t)strnlen(static_cast<const char *>(a->data), (size_t)a->size);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znString *>(b);
  o->chars = znCharArray_ctor(nullptr, 1);
  ZN_CALL(o->chars, setSize, 20);
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *o = static_cast<znString *>(b);
  auto *d = static_cast<znString *>(dst);
  d->chars = o->chars ? zn::duplicate(o->chars) : nullptr;
  if (d->chars) d->chars->refcnt = 1;
  return dst;
}

static int assign(znBaseClass *b, znBaseClass *source) {
  if (!ZN_SUPER(znBaseClass, assign, b, source)) return 0;
  auto *o = static_cast<znString *>(b);
  auto *s = static_cast<znString *>(source);
  if (o == s) return 1;
  if (!o->chars) o->chars = znCharArray_ctor(nullptr, 1);
  int32_t n = s->chars ? s->chars->size : 0;
  if (!ZN_CALL(o->chars, setSize, n)) return 0;
  if (n > 0) ZN_CALL(o->chars, assign, s->chars);
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znString *>(b);
  if (o->chars) zn::unRef(o->chars);
  o->chars = nullptr;
}

// A text taken from this string's own buffer is copied before the buffer
// moves.
static znString *set(znString *o, const char *text) {
  if (!o->chars) o->chars = znCharArray_ctor(nullptr, 1);
  znCharArray *a = o->chars;
  size_t len = text ? strlen(text) : 0;
  if (len >= (size_t)INT32_MAX) return nullptr;
  int32_t n = text ? (int32_t)len + 1 : 0;
  char *copy = nullptr;
  auto p = (uintptr_t)text, d = (uintptr_t)a->data;
  if (text && a->data && p >= d && p < d + (uintptr_t)a->capacity) {
    copy = static_cast<char *>(znm_alloc(n));
    ZN_ASSERT(copy, "znString::set - out of memory");
    memcpy(copy, text, (size_t)n);
    text = copy;
  }
  int ok = ZN_CALL(a, resize, n);
  if (ok && text) memcpy(a->data, text, (size_t)n);
  if (copy) znm_free(copy);
  return ok ? o : nullptr;
}

// znArray's resize as cat needs it: without the zero fill (cat writes every
// new element) and with a buffer that at least doubles, so that a text built
// by appends is not copied at each one. An array class with a resize of its
// own gets that.
static int resizeForCat(znCharArray *a, int32_t n) {
  static auto *const arrayResize = zn::classVT<znArray>()->resize;
  if (zn::vt(a)->resize != arrayResize || zn::storageMode(a) != zn::StorageMode::Value ||
      a->elemsize != 1 || !a->data || a->size <= 0)
    return ZN_CALL(a, resize, n);
  if (n > a->capacity) {
    int64_t cap = 2 * (int64_t)a->capacity;
    if (cap < n || cap > INT32_MAX) cap = n;
    void *d = znm_realloc(a->data, (int32_t)cap);
    ZN_ASSERT(d, "znArray::resize - out of memory");
    a->data = d;
    a->capacity = (int32_t)cap;
  }
  a->size = n;
  return 1;
}

// Appending a string to itself reads its text after the resize.
static znString *cat(znString *o, znString *other) {
  uint32_t a = ZN_CALL(o, length);
  uint32_t b = ZN_CALL(other, length);
  if (b == 0) return o;
  if (a == 0) return ZN_CALL(o, set, ZN_CALL(other, get));
  if ((uint64_t)a + b + 1 > (uint64_t)INT32_MAX) return nullptr;
  if (!resizeForCat(o->chars, (int32_t)(a + b + 1))) return nullptr;
  char *data = static_cast<char *>(o->chars->data);
  memmove(data + a, ZN_CALL(other, get), b);
  data[a + b] = 0;
  return o;
}

static char *get(znString *o) {
  znCharArray *a = o->chars;
  return a && a->size > 0 ? static_cast<char *>(a->data) : nullptr;
}

static uint32_t length(znString *o) { return textLength(o); }
static int isEmpty(znString *o) { return ZN_CALL(o, length) == 0 ? 1 : 0; }

static int compare(znBaseClass *a, znBaseClass *b) {
  return zn::compareStrings(static_cast<znString *>(a), static_cast<znString *>(b));
}
static int isEqual(znBaseClass *a, znBaseClass *b) { return compare(a, b) == 0; }
static int isLess(znBaseClass *a, znBaseClass *b) { return compare(a, b) < 0; }
static int isMajor(znBaseClass *a, znBaseClass *b) { return compare(a, b) > 0; }

// The array's size and its bytes; no level of the parent.
static int write(znBaseClass *b, znFile *file) {
  auto *o = static_cast<znString *>(b);
  int32_t n = o->chars ? o->chars->size : 0;
  if (ZN_CALL(file, writeInt, n) <= 0) return 0;
  void *data = n > 0 ? o->chars->data : nullptr;
  return n > 0 && ZN_CALL(file, writeBuf, n, data) == n ? 1 : 0;
}

// A count below 1 or beyond what the file still holds, a short read or a
// text without its terminator fail and leave the empty text.
static int read(znBaseClass *b, znFile *file) {
  auto *o = static_cast<znString *>(b);
  int32_t n = 0;
  int ok = ZN_CALL(file, readInt, &n) && n >= 1;
  if (ok) {
    int64_t left = zn::fileRemaining(file);
    ok = left < 0 || n <= left;
  }
  if (ok) {
    if (!o->chars) o->chars = znCharArray_ctor(nullptr, 1);
    ok = ZN_CALL(o->chars, setSize, n);
  }
  if (ok) {
    char *data = static_cast<char *>(o->chars->data);
    ok = ZN_CALL(file, readBuf, n, data) == n && data[n - 1] == 0;
  }
  if (!ok) ZN_CALL(o, set, "");
  return ok;
}

static void classInit(znClass *) { _stmp_ = nullptr; }

static void classDestroy(znBaseClass *) {
  if (_stmp_) zn::unRef(_stmp_);
  _stmp_ = nullptr;
}

static znString *newString(znClass *, const char *text) {
  if (!_stmp_) _stmp_ = znString_ctor(nullptr, 1);
  ZN_CALL(_stmp_, set, text);
  return _stmp_;
}

static void install(znString_VT *vt, znString_CT *ct) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->isEqual = isEqual;
  vt->isLess = isLess;
  vt->isMajor = isMajor;
  vt->destroy = destroy;
  vt->read = read;
  vt->write = write;
  vt->set = set;
  vt->cat = cat;
  vt->get = get;
  vt->length = length;
  vt->isEmpty = isEmpty;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
  ct->newString = newString;
}

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znStringArray, znArray, znString)
