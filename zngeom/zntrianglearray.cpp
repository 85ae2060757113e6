/*
 * Defines the array class whose elements are znTriangle objects held in place.
 */
#include "zngeom/zntriangle.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znTriangleArray, znArray, znTriangle)
