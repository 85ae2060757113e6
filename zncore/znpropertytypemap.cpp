/*
 * Defines the map through which value-type classes are found by name.
 */
#include "zncore/znproperty.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znPropertyTypeMap, znMap, OBJECT, znString, POINTER, znClass *)
