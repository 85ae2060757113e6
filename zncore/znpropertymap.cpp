/*
 * Defines the name-to-record property map declared in the property header.
 */
#include "zncore/znproperty.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znPropertyMap, znMap, OBJECT, znString, OBJECT, znProperty)
