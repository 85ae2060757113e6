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

// An array of strings held inline in object mode.
ZN_DECLARE_TYPED_OBJECT_CONTAINER(znStringArray, znArray)
