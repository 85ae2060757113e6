// libzncore: everything.
#pragma once

#include "zncore/znclassmap.h"
#include "zncore/znlog.h"
#include "zncore/znmemory.h"
#include "zncore/znpath.h"
#include "zncore/znrandom.h"
#include "zncore/znutility.h"
