/*
 * Defines the array whose elements are znReference objects, using its object mode.
 */
#include "zncore/znreferencearray.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znReferenceArray, znArray, znReference)
