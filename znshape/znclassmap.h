// Every class of libznshape.
#pragma once

#include "zngeom/znclassmap.h"
#include "znshape/zncache.h"
#include "znshape/zncamera.h"
#include "znshape/znintedgehash.h"
#include "znshape/znlight.h"
#include "znshape/znmaterial.h"
#include "znshape/znpshape.h"
#include "znshape/znshp.h"
