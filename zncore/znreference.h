// znReference: keeps one reference on an object.
#pragma once

#include "zncore/znbaseclass.h"

struct znReference : znBaseClass {
  znBaseClass *ptr;  // holds one reference
};

struct znReference_VT : znBaseClass_VT {
  znBaseClass *(*setPtr)(znReference *o, znBaseClass *object);
  znBaseClass *(*getPtr)(znReference *o);
};
ZN_PLAIN_CT(znReference);
ZN_DECLARE_CLASS(znReference, znBaseClass)
