// znString: a reference-counted text held in a char array, and znStringArray.
#pragma once

#include "zncore/zntypedarrays.h"

struct znString : znBaseClass {
  znCharArray *chars;  // the text and its terminator; may hold more zeros
};

struct znString_VT : znBaseClass_VT {
  znString *(*set)(znString *o, const char *text);
  znString *(*cat)(znString *o, znString *other);
  char *(*get)(znString *o);
  uint32_t (*length)(znString *o);
  int (*isEmpty)(znString *o);
};

struct znString_CT : znClassOps {
  // One shared temporary string, overwritten by the next call.
  znString *(*newString)(znClass *record, const char *text);
};
ZN_DECLARE_CLASS(znString, znBaseClass)

namespace zn {
// znString's byte-wise comparison of two texts (unsigned bytes, never past
// either array; a string without array or buffer, or none, is the empty
// text): -1, 0 or 1.
ZN_INLINE int compareStrings(const znString *a, const znString *b) {
  const znCharArray *x = a ? a->chars : nullptr, *y = b ? b->chars : nullptr;
  bool hx = x && x->size > 0 && x->data, hy = y && y->size > 0 && y->data;
  const char *ta = hx ? static_cast<const char *>(x->data) : "";
  const char *tb = hy ? static_cast<const char *>(y->data) : "";
  size_t na = hx ? (size_t)x->size : 1, nb = hy ? (size_t)y->size : 1;
  int c;
  // Both arrays end in a zero byte: strcmp stops at the first zero of either.
  if (ta[na - 1] == 0 && tb[nb - 1] == 0) {
    c = strcmp(ta, tb);
  } else {
    size_t la = strnlen(ta, na), lb = strnlen(tb, nb);
    c = memcmp(ta, tb, la < lb ? la : lb);
    if (c == 0) c = la < lb ? -1 : la > lb ? 1 : 0;
  }
  return (c > 0) - (c < 0);
}

// For strings whose class keeps znString's isEqual and isMajor, one
// comparison answers both; any other class gets the two calls.
template <>
struct ZN_HIDDEN ObjectCompare<znString> {
  static int compare(const void *a, const void *b) {
    static const znString_VT *const own = classVT<znString>();
    auto *x = static_cast<const znString *>(a);
    const znString_VT *t = zn::vt(x);
    if (own->isEqual && t->isEqual == own->isEqual && t->isMajor == own->isMajor)
      return compareStrings(x, static_cast<const znString *>(b));
    return compareObjects(a, b);
  }
};
}  // namespace zn

// An array of strings held inline in object mode.
ZN_DECLARE_TYPED_OBJECT_CONTAINER(znStringArray, znArray)
