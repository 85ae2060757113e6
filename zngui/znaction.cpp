/*
 * Stores an action's submenu and separator flag and turns doAction into the activated signal,
 * which carries the action itself as its argument. A new action has no menu and a separator flag
 * of 0.
 */
#include "zngui/znaction.h"

ZN_DEFINE_CLASS(znAction)

// The menu is only forward-declared here; every object starts with the base
// header.
static znBaseClass *asObject(znMenu *m) { return reinterpret_cast<znBaseClass *>(m); }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseElement, create, b)) return 0;
  auto *o = static_cast<znAction *>(b);
  o->menu = nullptr;
  o->separator = 0;
  return 1;
}

static void setMenu(znAction *o, znMenu *menu) {
  // The new menu is referenced before the held one is let go; null detaches the current menu.
  if (o->menu == menu) return;
  if (menu) zn::ref(asObject(menu));
  if (o->menu) zn::unRef(asObject(o->menu));
  o->menu = menu;
}

static znMenu *getMenu(znAction *o) { return o->menu; }
static void setSeparator(znAction *o, int32_t flag) { o->separator = flag; }
static int32_t isSeparator(znAction *o) { return o->separator; }
static void doAction(znAction *o) { ZN_EMIT(o, znAction, activated, o); }

static void install(znAction_VT *vt, znAction_CT *) {
  vt->create = create;
  vt->setMenu = setMenu;
  vt->getMenu = getMenu;
  vt->setSeparator = setSeparator;
  vt->isSeparator = isSeparator;
  vt->doAction = doAction;
}
