/*
 * Defines three builders as empty windows when zncombobox.h is absent; otherwise it adds nothing
 * and cannot clash with theirs.
 */
#if !__has_include("zngui/zncombobox.h")  // TEMP
#include "znlayouttest_temp.h"
ZN_TEMP_WIN(znLayoutTest_initScrollBarWindow, "znScrollBars", 120, 160, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initScrollableWindow, "znScrollable", 150, 190, 200, 200)
ZN_TEMP_WIN(znLayoutTest_initListWidgetWindow, "znListWidget", 180, 220, 200, 200)
#endif  // TEMP
