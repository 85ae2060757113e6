// znComboBox: a one-line chooser showing its current row's text. A press
// drops down a list widget with every row just below it; moving over the
// list highlights the row under the pointer, releasing over a row picks it;
// a press, click or focus change elsewhere or key code 20 in the list closes
// the list without a pick. While open the list is a child of the main
// window. An editable combo box only looks different: a field with a
// separate button at its right end.
#pragma once

#include "zngui/znlistwidget.h"

// The dynamic property of a row that carries its user data ("znVoidPtr").
inline constexpr const char *ZN_COMBOBOX_USERDATA = "znComboBoxUserData";

struct znComboBox : znWidget {
  znListWidget *list;    // the drop-down list and the rows; owned
  int32_t editable;      // 0
  int32_t currentindex;  // -1 for none
};

// After znWidget's entries: twelve operations, then "elementActivated",
// "elementHighlited" and "currentIndexChanged", each with a row index.
struct znComboBox_VT : znWidget_VT {
  // A new row with a copy of the text, the image and, when given, the user
  // data (not referenced); the first row becomes the current one.
  void (*addElement)(znComboBox *o, znString *text, znImage *image, void *userdata);
  // Stored only: no repaint.
  void (*setEditable)(znComboBox *o, int32_t flag);
  int32_t (*isEditable)(znComboBox *o);
  // Opens the list, or closes it when it is open.
  void (*popUp)(znComboBox *o);
  void (*closePopUp)(znComboBox *o);
  // Slot of the GUI manager's "dispatchEvent".
  void (*globalEventDispatch)(znComboBox *o, znEvent *event);
  // Lowers the stored index to the last row first (-1 without rows).
  int32_t (*getCurrentIndex)(znComboBox *o);
  // Raises the index only; a new index emits "currentIndexChanged".
  void (*setCurrentIndex)(znComboBox *o, int32_t index);
  // Slots of the list's "activate", "mouseMoved", "mouseReleased" and
  // "keyPress".
  void (*comboListActivated)(znComboBox *o, znEvent *event);
  void (*comboListMouseMoved)(znComboBox *o, znMouseEvent *event);
  void (*comboListMouseReleased)(znComboBox *o, znMouseEvent *event);
  void (*comboListKeyPressed)(znComboBox *o, znKeyEvent *event);
  void *sig_elementActivated;
  void *sig_elementHighlited;
  void *sig_currentIndexChanged;
};
static_assert(sizeof(znComboBox_VT) == sizeof(znWidget_VT) + 15 * sizeof(void *));
ZN_PLAIN_CT(znComboBox);
ZN_DECLARE_CLASS(znComboBox, znWidget)
