/*
 * Defines the untyped pointer list on top of the general list.
 */
#include "zncore/znptrlist.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znPtrList, znList)
