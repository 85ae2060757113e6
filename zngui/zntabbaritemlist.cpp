#include "zngui/zntabbaritemlist.h"

#include "zngui/zntabbaritem.h"

ZN_DEFINE_CLASS(znTabBarItemList)

// 0 for equal ids, 1 when the stored id is greater, -1 otherwise.
static int compareItems(const void *stored, const void *given) {
  const uint32_t a = static_cast<const znTabBarItem *>(stored)->id;
  const uint32_t b = static_cast<const znTabBarItem *>(given)->id;
  if (a == b) return 0;
  return a > b ? 1 : -1;
}

// The element size is the item class's instance size.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znList, create, b)) return 0;
  auto *o = static_cast<znTabBarItemList *>(b);
  ZN_CALL(o, setElementConstructor, ZN_CTOR_FUNC(znTabBarItem));
  ZN_CALL(o, setElementSize, (int32_t)sizeof(znTabBarItem), 0);
  ZN_CALL(o, setCompareFunction, compareItems);
  return 1;
}

static void install(znTabBarItemList_VT *vt, znTabBarItemList_CT *) { vt->create = create; }
