// znPaletteEditor: edits the ten colour roles of the application palette
// in place: a list of the roles, a slider and a read-out per channel, and
// "Reset to Default", which puts back the palette as it was when the first
// editor was made.
#pragma once

#include "zncolor/znintcolor.h"
#include "zngui/znlineedit.h"
#include "zngui/znlistwidget.h"
#include "zngui/znslider.h"

struct znPaletteEditor : znWidget {
  znListWidget *rolelist;
  znSlider *red;
  znLineEdit *redtext;
  znLineEdit *greentext;
  znLineEdit *bluetext;
  znLineEdit *alphatext;
  znSlider *green;
  znSlider *blue;
  znSlider *alpha;
};

// The slots, reached through the signals made in create.
struct znPaletteEditor_VT : znWidget_VT {
  void (*currentColorChanged)(znPaletteEditor *o);
  void (*redChanged)(znPaletteEditor *o, int32_t value);
  void (*bluChanged)(znPaletteEditor *o, int32_t value);
  void (*greenChanged)(znPaletteEditor *o, int32_t value);
  void (*alphaChanged)(znPaletteEditor *o, int32_t value);
  void (*resetToDefault)(znPaletteEditor *o);
};
static_assert(sizeof(znPaletteEditor_VT) == sizeof(znWidget_VT) + 6 * sizeof(void *));
ZN_PLAIN_CT(znPaletteEditor);
ZN_DECLARE_CLASS(znPaletteEditor, znWidget)

extern "C" {
// The application palette's entry of the selected role; none when no role
// is selected.
ZN_EXPORT znIntColor *znPaletteEditor_getCurrentColor(znPaletteEditor *editor);
}
