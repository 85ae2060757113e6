/*
 * Generates the array type for znLink objects from znArray by macro.
 */
#include "zncore/znlinkarray.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znLinkArray, znArray, znLink)
