// znObject's property machinery, inside libzncore.
#pragma once

#include "zncore/znobject.h"

// Fills znObject's property entries (addProperty ... getDynamicProperties,
// classInstanceCreate, classInstanceDestroy) and its classInit and
// classDestroy class operations.
void znObject_installProperties(znObject_VT *vt, znObject_CT *ct);
