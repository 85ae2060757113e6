/*
 * Instantiates the typed value container macro over znList for int32_t elements.
 */
#include "zncore/znintlist.h"

ZN_DEFINE_TYPED_VALUE_CONTAINER(znIntList, znList, int32_t)
