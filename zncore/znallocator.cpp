/*
 * Defines an interface only: its four own methods are marked abstract for subclasses to supply.
 */
#include "zncore/znallocator.h"

ZN_DEFINE_CLASS(znAllocator)

static void install(znAllocator_VT *vt, znAllocator_CT *) {
  ZN_ABSTRACT(vt, allocate);
  ZN_ABSTRACT(vt, reallocate);
  ZN_ABSTRACT(vt, deallocate);
  ZN_ABSTRACT(vt, reserved);
}
