// znIntEdgeHashTable: a hash table from an int key (by value) to its own
// copy of a znEdge; edge derivation keys each side by i0 | i1.
#pragma once

#include "zncore/znhashtable.h"
#include "zncore/zntypedcontainer.h"
#include "zngeom/znedge.h"

ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znIntEdgeHashTable, znHashTable, VALUE, int32_t, OBJECT, znEdge)
