// znTextFile: the file primitives written as text, one value per line.
#pragma once

#include "zncore/znfile.h"

struct znTextFile : znFile {};
ZN_PLAIN_VT(znTextFile, znFile);
ZN_PLAIN_CT(znTextFile);
ZN_DECLARE_CLASS(znTextFile, znFile)
