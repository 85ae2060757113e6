// znProgressBar: an integer value within a range, shown as a two-tone bar
// over part of the width with the percentage (digits only) centred on it.
#pragma once

#include "zncore/znstring.h"
#include "zngui/znwidget.h"

struct znProgressBar : znWidget {
  int32_t minimum;      // 0
  int32_t maximum;      // 100
  int32_t value;        // 0
  znString *text;       // owned: the last formatted percentage
  int32_t textvisible;  // 1; stored only
};

struct znProgressBar_VT : znWidget_VT {
  // The range setters store only: the value is not clamped again.
  void (*setMaximum)(znProgressBar *o, int32_t v);
  int32_t (*getMaximum)(znProgressBar *o);
  void (*setMinimum)(znProgressBar *o, int32_t v);
  int32_t (*getMinimum)(znProgressBar *o);
  int32_t (*getValue)(znProgressBar *o);
  // Clamps into the range and emits "valueChanged" on every call.
  void (*setValue)(znProgressBar *o, int32_t v);
  void (*setTextVisible)(znProgressBar *o, int flag);
  int (*isTextVisible)(znProgressBar *o);
  // Formats the text first; the bar keeps the string.
  znString *(*getText)(znProgressBar *o);
  void (*updateText)(znProgressBar *o);
  // With the stored value.
  void *sig_valueChanged;
};
static_assert(sizeof(znProgressBar_VT) == sizeof(znWidget_VT) + 11 * sizeof(void *));
ZN_PLAIN_CT(znProgressBar);
ZN_DECLARE_CLASS(znProgressBar, znWidget)
