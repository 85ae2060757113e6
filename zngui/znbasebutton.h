// znBaseButton: the base of every button. It holds a text and an image and
// owns the button state machine: a press, "click" when the release lands on
// the pressed button, toggling of checkable buttons and unchecking of
// auto-exclusive siblings. It paints nothing itself.
#pragma once

#include "zncore/znstring.h"
#include "zngui/znwidget.h"

struct znImage;

struct znBaseButton : znWidget {
  znString *text;       // owned; empty at creation
  znImage *image;       // referenced, or none
  znObject *exclusion;  // never set here; siblings are exclusive while none
  int32_t pressed;      // drawn pushed in
  int32_t checked;
  int32_t checkable;
  int32_t autoexclusive;
};

// After znWidget's entries: twelve operations, then "click" (no argument)
// and "toggled" (the checked flag).
struct znBaseButton_VT : znWidget_VT {
  void (*setPressed)(znBaseButton *o, int32_t flag);
  int32_t (*isPressed)(znBaseButton *o);
  // References the new image before the old one goes.
  void (*setImage)(znBaseButton *o, znImage *image);
  znImage *(*getImage)(znBaseButton *o);
  // Copies the characters into the button's own text.
  void (*setText)(znBaseButton *o, znString *text);
  znString *(*getText)(znBaseButton *o);
  // Ignored unless checkable; always emits "toggled" otherwise.
  void (*setChecked)(znBaseButton *o, int32_t flag);
  // 0 for a button that is not checkable.
  int32_t (*isChecked)(znBaseButton *o);
  int32_t (*isCheckable)(znBaseButton *o);
  void (*setCheckable)(znBaseButton *o, int32_t flag);
  int32_t (*isAutoExclusive)(znBaseButton *o);
  void (*setAutoExclusive)(znBaseButton *o, int32_t flag);
  void *sig_click;
  void *sig_toggled;
};
static_assert(sizeof(znBaseButton_VT) == sizeof(znWidget_VT) + 14 * sizeof(void *));
ZN_PLAIN_CT(znBaseButton);
ZN_DECLARE_CLASS(znBaseButton, znWidget)
