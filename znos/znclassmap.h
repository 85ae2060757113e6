// Every class of libznos.
#pragma once

#include "znos/znlibrary.h"
