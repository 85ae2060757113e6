// Every class of libzncore.
#pragma once

#include "zncore/znbaseclass.h"
