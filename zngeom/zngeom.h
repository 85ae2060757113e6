// libzngeom: everything.
#pragma once

#include "zngeom/znaabb.h"
#include "zngeom/znclassmap.h"
#include "zngeom/znoobb.h"
