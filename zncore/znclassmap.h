// Every class of libzncore.
#pragma once

#include "zncore/znassociativecontainer.h"
#include "zncore/znavltree.h"
#include "zncore/znbaseclass.h"
#include "zncore/zncontainer.h"
#include "zncore/znmap.h"
#include "zncore/znsequencecontainer.h"
#include "zncore/zntypedcontainer.h"
