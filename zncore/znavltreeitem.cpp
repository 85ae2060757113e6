/*
 * Gives a new tree node the state of a leaf once the parent's create has succeeded: balance 0 and
 * no child on either link.
 */
#include "zncore/znavltree.h"

ZN_DEFINE_CLASS(znAvlTreeItem)

// The layout that other code relies on.
static_assert(offsetof(znAvlTreeItem, data) == 16 && offsetof(znAvlTreeItem, balance) == 24 &&
              offsetof(znAvlTreeItem, link) == 32 && sizeof(znAvlTreeItem) == 48);

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znContainerItem, create, b)) return 0;
  auto *o = static_cast<znAvlTreeItem *>(b);
  o->balance = 0;
  o->link[0] = o->link[1] = nullptr;
  return 1;
}

static void install(znAvlTreeItem_VT *vt, znAvlTreeItem_CT *) { vt->create = create; }
