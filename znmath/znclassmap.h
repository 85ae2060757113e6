// Every class of libznmath.
#pragma once

#include "zncore/znclassmap.h"
#include "znmath/zneulerode.h"
#include "znmath/znimpode.h"
#include "znmath/znmatrix.h"
#include "znmath/znmatrix3array.h"
#include "znmath/znmpcg.h"
#include "znmath/znodesolv.h"
#include "znmath/znrk2ode.h"
#include "znmath/znrk4ode.h"
#include "znmath/znspmat3.h"
#include "znmath/znspvec3.h"
#include "znmath/znvector.h"
#include "znmath/znvector3array.h"
#include "znmath/znvector3propertytype.h"
#include "znmath/znvector3tag.h"
#include "znmath/znverlode.h"

