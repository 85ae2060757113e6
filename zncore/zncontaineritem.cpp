/*
 * The item base overrides no table entry; derived kinds such as znAvlTreeItem do.
 */
#include "zncore/zncontainer.h"

ZN_DEFINE_CLASS(znContainerItem)

static void install(znContainerItem_VT *, znContainerItem_CT *) {}
