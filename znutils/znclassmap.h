// Every class of libznutils.
#pragma once

#include "znutils/znfileedit.h"
#include "znutils/znparser.h"
#include "znutils/znprofiler.h"
#include "znutils/znsettings.h"
