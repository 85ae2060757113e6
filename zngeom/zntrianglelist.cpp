/*
 * Defines the list counterpart of the triangle array, built on znList.
 */
#include "zngeom/zntriangle.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znTriangleList, znList, znTriangle)
