// Every class of libznmath.
#pragma once

#include "zncore/znclassmap.h"
#include "znmath/znvector3array.h"
