// znStdAllocator: the allocator interface over the standard allocation.
#pragma once

#include "zncore/znallocator.h"

struct znStdAllocator : znAllocator {};
ZN_PLAIN_VT(znStdAllocator, znAllocator);
ZN_PLAIN_CT(znStdAllocator);
ZN_DECLARE_CLASS(znStdAllocator, znAllocator)
