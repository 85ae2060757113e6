// Every type of libzncolor (the library has no classes).
#pragma once

#include "zncolor/znfloatcolor.h"
#include "zncolor/znintcolor.h"
