#include "zncore/znlist.h"

ZN_DEFINE_CLASS(znListItem)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znContainerItem, create, b)) return 0;
  auto *o = static_cast<znListItem *>(b);
  o->prev = o->next = nullptr;
  return 1;
}

static void install(znListItem_VT *vt, znListItem_CT *) { vt->create = create; }
