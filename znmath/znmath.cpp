// libznmath's module: load and unload hooks and the registration list.
#include "znmath/znclassmap.h"

// Classes join the list, at their place, as they are written.
static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znEulerOde),
    ZN_CLASS_ENTRY(znImplicitOde),
    ZN_CLASS_ENTRY(znMatrix),
    ZN_CLASS_ENTRY(znMPCG),
    ZN_CLASS_ENTRY(znOde),
    ZN_CLASS_ENTRY(znRK2Ode),
    ZN_CLASS_ENTRY(znRK4Ode),
    ZN_CLASS_ENTRY(znSparseMatrix3),
    ZN_CLASS_ENTRY(znMatrix3Array),
    ZN_CLASS_ENTRY(znSparseVector3),
    ZN_CLASS_ENTRY(znVector3Tag),
    ZN_CLASS_ENTRY(znVector),
    ZN_CLASS_ENTRY(znVector3Array),
    ZN_CLASS_ENTRY(znLineArray),
    ZN_CLASS_ENTRY(znVector3PropertyType),
    ZN_CLASS_ENTRY(znVerletOde),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znmath, classes)

// Installs the "znVector3" property value type.
static int zn_dllmain(void) {
  zn::registerClassOnce<znVector3PropertyType>();
  zn::ops<znProperty>()->registerNewType(znPropertyClass_Instance(),
                                          znVector3PropertyType_classname_);
  return 1;
}
