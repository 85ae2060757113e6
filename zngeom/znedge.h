// znEdge: an undirected pair of vertex indices, and znEdgeArray, edges held
// in place in the array's storage.
#pragma once

#include "zncore/zntypedarrays.h"

struct znEdge : znBaseClass {
  int32_t i0, i1;  // -1 at creation
  int32_t aux[3];  // 0 at creation, not used here
};
ZN_PLAIN_VT(znEdge, znBaseClass);
ZN_PLAIN_CT(znEdge);
ZN_DECLARE_CLASS(znEdge, znBaseClass)

// Compared with the edges' isEqual and isMajor.
ZN_DECLARE_TYPED_OBJECT_CONTAINER(znEdgeArray, znArray)
