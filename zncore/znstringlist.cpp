/*
 * Defines a list, built on znList, whose elements are znString objects.
 */
#include "zncore/znstringlist.h"

ZN_DEFINE_TYPED_OBJECT_CONTAINER(znStringList, znList, znString)
