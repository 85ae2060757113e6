/*
 * Marks the traversal methods of the iterator as abstract, for derived classes to supply.
 */
#include "zncore/zncontainer.h"

ZN_DEFINE_CLASS(znIterator)

static void install(znIterator_VT *vt, znIterator_CT *) {
  ZN_ABSTRACT(vt, start);
  ZN_ABSTRACT(vt, move);
  ZN_ABSTRACT(vt, first);
  ZN_ABSTRACT(vt, last);
  ZN_ABSTRACT(vt, next);
  ZN_ABSTRACT(vt, prev);
}
