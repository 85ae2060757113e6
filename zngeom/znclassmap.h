// Every class of libzngeom.
#pragma once

#include "znmath/znclassmap.h"
