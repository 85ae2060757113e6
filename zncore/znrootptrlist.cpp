/*
 * Defines the child list type that znRoot nodes use.
 */
#include "zncore/znroot.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znRootPtrList, znList)
