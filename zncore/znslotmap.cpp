/*
 * Defines a znMap whose keys are raw pointers and whose values are znSlot objects.
 */
#include "zncore/znobject.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znSlotMap, znMap, POINTER, void *, OBJECT, znSlot)
