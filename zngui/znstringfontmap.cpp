/*
 * Defines the typed map's functions through the key-value container macro.
 */
#include "zngui/znstringfontmap.h"

ZN_DEFINE_TYPED_KEYVALUE_CONTAINER(znStringFontMap, znMap, OBJECT, znString, POINTER, znFont *)
