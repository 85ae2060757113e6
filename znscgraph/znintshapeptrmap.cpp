/*
 * Defines a typed znMap with int32_t keys and znShape pointers as values.
 */
#include "znscgraph/znintshapeptrmap.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znIntShapePtrMap, znMap, VALUE, int32_t, POINTER, znShape *)
