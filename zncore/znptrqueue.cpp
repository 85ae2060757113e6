/*
 * Defines the untyped pointer queue on top of the general queue.
 */
#include "zncore/znptrqueue.h"

ZN_DEFINE_TYPED_POINTER_CONTAINER(znPtrQueue, znQueue)
