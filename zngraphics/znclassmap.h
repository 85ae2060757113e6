// Every class and type of libzngraphics.
#pragma once

#include "zngraphics/zncliprect.h"
#include "zngraphics/znrect.h"
