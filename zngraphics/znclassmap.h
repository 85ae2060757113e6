// Every class and type of libzngraphics.
#pragma once

#include "zngraphics/zn3drender.h"
#include "zngraphics/zncliprect.h"
#include "zngraphics/znrect.h"
