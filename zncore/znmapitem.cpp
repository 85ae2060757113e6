#include "zncore/znmap.h"

ZN_DEFINE_CLASS(znMapItem)

// The layout that other code relies on.
static_assert(offsetof(znMapItem, value) == sizeof(znAvlTreeItem));

static void install(znMapItem_VT *, znMapItem_CT *) {}
