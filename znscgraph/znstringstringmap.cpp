/*
 * Generates the map's code, with znString as key and value.
 */
#include "znscgraph/znstringstringmap.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znStringStringMap, znMap, OBJECT, znString, OBJECT, znString)
