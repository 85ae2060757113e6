// Every class and type of libzngraphics.
#pragma once

#include "zngraphics/zn3drender.h"
#include "zngraphics/zncliprect.h"
#include "zngraphics/zncliprectstack.h"
#include "zngraphics/znfont.h"
#include "zngraphics/znimagefont.h"
#include "zngraphics/znpainter.h"
#include "zngraphics/znrect.h"
#include "zngraphics/znrectarray.h"
