/*
 * Defines the array of bare property record pointers declared in the header.
 */
#include "zncore/znproperty.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znPropertyPtrArray, znArray)
