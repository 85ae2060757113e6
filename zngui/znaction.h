// znAction: a command item with an optional submenu and a separator flag;
// doAction emits "activated" with the action.
#pragma once

#include "zngui/znbaseelement.h"

struct znMenu;

struct znAction : znBaseElement {
  znMenu *menu;  // referenced; not released when the action goes
  int32_t separator;
};

struct znAction_VT : znBaseElement_VT {
  void (*setMenu)(znAction *o, znMenu *menu);
  znMenu *(*getMenu)(znAction *o);
  void (*setSeparator)(znAction *o, int32_t flag);
  int32_t (*isSeparator)(znAction *o);
  void (*doAction)(znAction *o);
  void *sig_activated;
};
static_assert(sizeof(znAction_VT) == (37 + 6 + 6) * sizeof(void *));
ZN_PLAIN_CT(znAction);
ZN_DECLARE_CLASS(znAction, znBaseElement)
