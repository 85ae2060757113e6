/*
 * Defines a map from znString objects to znSignal objects, built on znMap.
 */
#include "zncore/znobject.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znSignalMap, znMap, OBJECT, znString, OBJECT, znSignal)
