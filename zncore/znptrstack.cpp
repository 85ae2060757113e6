/*
 * Defines the untyped pointer stack on top of the general stack.
 */
#include "zncore/znptrstack.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znPtrStack, znStack)
