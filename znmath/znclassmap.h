// Every class of libznmath.
#pragma once

#include "zncore/znclassmap.h"
