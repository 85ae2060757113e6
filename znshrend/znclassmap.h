// Every class of libznshrend.
#pragma once

#include "zncore/znclassmap.h"
#include "znshrend/znplightr.h"
#include "znshrend/znpshpr.h"
#include "znshrend/znshpr.h"
