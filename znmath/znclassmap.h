// Every class of libznmath.
#pragma once

#include "zncore/znclassmap.h"
#include "znmath/znmatrix.h"
#include "znmath/znvector.h"
#include "znmath/znvector3array.h"
