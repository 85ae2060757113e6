// Every class of libzncore.
#pragma once

#include "zncore/znarray.h"
#include "zncore/znassociativecontainer.h"
#include "zncore/znbaseclass.h"
#include "zncore/zncontainer.h"
#include "zncore/znfile.h"
#include "zncore/znsequencecontainer.h"
#include "zncore/zntextfile.h"
#include "zncore/zntypedarrays.h"
#include "zncore/zntypedcontainer.h"
