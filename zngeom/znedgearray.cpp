/*
 * Edge array whose create sets znEdge's size, constructor and compare rule.
 */
#include "zngeom/znedge.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znEdgeArray, znArray, znEdge)
