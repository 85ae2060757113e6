// Every class of libznos.
#pragma once

#include "zncore/znbaseclass.h"
// znlibrary.h joins here once znLibrary is written (it derives znRoot).
