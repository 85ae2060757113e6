#include "zncore/znhashtable.h"

ZN_DEFINE_CLASS(znHashTableItem)

// The layout that other code relies on.
static_assert(offsetof(znHashTableItem, data) == 16 && offsetof(znHashTableItem, next) == 24 &&
              offsetof(znHashTableItem, value) == 32);

static void install(znHashTableItem_VT *, znHashTableItem_CT *) {}
