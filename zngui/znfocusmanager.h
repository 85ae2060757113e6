// znFocusManager: decides which widget takes the input focus: the widget a
// button press is first delivered to, when it is focusable. One instance,
// reached through the class operations.
#pragma once

#include "zncore/znbaseclass.h"

struct znEvent;

struct znFocusManager : znBaseClass {};

struct znFocusManager_VT : znBaseClass_VT {
  void (*processEvent)(znFocusManager *o, znEvent *event);
};
static_assert(sizeof(znFocusManager_VT) == (16 + 1) * sizeof(void *));

struct znFocusManager_CT : znClassOps {
  // The singleton; the first call makes it.
  znFocusManager *(*getFocusManager)(znClass *record);
  // Releases the singleton (one must exist) and takes over the caller's
  // reference to the given one; returns it.
  znFocusManager *(*setFocusManager)(znClass *record, znFocusManager *manager);
};
ZN_DECLARE_CLASS(znFocusManager, znBaseClass)
