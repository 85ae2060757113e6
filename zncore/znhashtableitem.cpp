#include "zncore/znhashtable.h"

ZN_DEFINE_CLASS(znHashTableItem)

static void install(znHashTableItem_VT *, znHashTableItem_CT *) {}
