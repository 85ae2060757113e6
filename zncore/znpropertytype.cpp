#include "zncore/znproperty.h"

ZN_DEFINE_CLASS(znPropertyType)

// getValue and setValue are abstract; the other entries stay empty.
static void install(znPropertyType_VT *vt, znPropertyType_CT *) {
  ZN_ABSTRACT(vt, getValue);
  ZN_ABSTRACT(vt, setValue);
}
