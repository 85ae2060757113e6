// Every class of libznshape.
#pragma once

#include "zngeom/znclassmap.h"
#include "znshape/zncache.h"
#include "znshape/znintedgehash.h"
#include "znshape/znmaterial.h"
#include "znshape/znshp.h"
