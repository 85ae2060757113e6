// libznmath: everything.
#pragma once

#include "znmath/znclassmap.h"
#include "znmath/zncsys.h"
#include "znmath/znmathconsts.h"
#include "znmath/znmatrix4.h"
#include "znmath/znspmat3.h"
#include "znmath/zntrig.h"
#include "znmath/znvector3.h"
