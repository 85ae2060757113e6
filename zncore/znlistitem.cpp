/*
 * Defines the list item, which starts with no neighbours.
 */
#include "zncore/znlist.h"

ZN_DEFINE_CLASS(znListItem)

// The layout that other code relies on.
static_assert(offsetof(znListItem, data) == 16 && offsetof(znListItem, prev) == 24 &&
              offsetof(znListItem, next) == 32);

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znContainerItem, create, b)) return 0;
  auto *o = static_cast<znListItem *>(b);
  // The list sets both links when it places the item in a chain.
  o->prev = o->next = nullptr;
  return 1;
}

static void install(znListItem_VT *vt, znListItem_CT *) { vt->create = create; }
