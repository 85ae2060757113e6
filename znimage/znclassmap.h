// Every class of libznimage.
#pragma once

#include "znimage/znimage.h"
#include "znimage/znimagedata.h"
#include "znimage/znimageloader.h"
