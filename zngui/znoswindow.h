// The platform glue that the GUI manager and the GUI application call:
// plain functions.
#pragma once

#include "zncore/zndefs.h"

struct znGuiManager;

extern "C" {
// Remembers the manager, makes a painter of the manager's window size and
// stores it in the manager's painter field; returns 1. The flag is not used.
ZN_EXPORT int znOSWindow_createWindow(znGuiManager *manager, int32_t flag);
}
