// znLineEdit: a one-line text field with a cursor and a selection. The text
// changes only through setText (or the live string getText returns); presses,
// left-button motion, gaining the focus and key codes 43 and 44 move the
// cursor and the selection.
#pragma once

#include "zncore/znstring.h"
#include "zngui/znwidget.h"

// Key codes that move the cursor one character.
inline constexpr int32_t ZN_LINEEDIT_KEY_LEFT = 43;
inline constexpr int32_t ZN_LINEEDIT_KEY_RIGHT = 44;

struct znLineEdit : znWidget {
  znString *text;      // owned
  int32_t cursorpos;   // 0 to the text length
  int32_t selstart;    // set by a press and by gaining the focus
  int32_t selend;      // set by a drag and by gaining the focus
  int32_t pressing;    // between a press on the focused field and its release
};

struct znLineEdit_VT : znWidget_VT {
  // The field's own string, not a copy.
  znString *(*getText)(znLineEdit *o);
  // Copies the characters; cursor and selection stay.
  void (*setText)(znLineEdit *o, znString *text);
  int32_t (*getCursorPos)(znLineEdit *o);
  // Limits pos to 0 to the text length.
  void (*setCursorPos)(znLineEdit *o, int32_t pos);
  // The cursor position for a point in the field's own coordinates.
  int32_t (*getCursorPosAt)(znLineEdit *o, int32_t x, int32_t y);
};
static_assert(sizeof(znLineEdit_VT) == sizeof(znWidget_VT) + 5 * sizeof(void *));
ZN_PLAIN_CT(znLineEdit);
ZN_DECLARE_CLASS(znLineEdit, znWidget)
