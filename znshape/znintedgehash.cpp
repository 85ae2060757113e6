/*
 * Defines the int-to-edge table; the macro arguments must match the header's declaration.
 */
#include "znshape/znintedgehash.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znIntEdgeHashTable, znHashTable, VALUE, int32_t, OBJECT, znEdge)
