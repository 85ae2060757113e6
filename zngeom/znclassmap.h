// Every class of libzngeom.
#pragma once

#include "zngeom/znedge.h"
#include "zngeom/znray.h"
#include "zngeom/zntriangle.h"
#include "znmath/znclassmap.h"
