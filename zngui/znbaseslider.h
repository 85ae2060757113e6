// znBaseSlider: the integer range model of the slider and the scroll bar:
// a minimum, a maximum, a value kept inside them by setValue, a line step
// and a page step, and "valueChanged". It paints nothing and handles no
// input of its own.
#pragma once

#include "zngui/znwidget.h"

struct znBaseSlider : znWidget {
  int32_t minimum;   // 0
  int32_t maximum;   // 100
  int32_t value;     // 0
  int32_t linestep;  // 1
  int32_t pagestep;  // 10; a scroll bar's visible part of the range
};

// After znWidget's entries: eleven operations, then "valueChanged" (the
// value after the change).
struct znBaseSlider_VT : znWidget_VT {
  // The bounds are stored as given: the value is not clamped again.
  void (*setMaximum)(znBaseSlider *o, int32_t maximum);
  int32_t (*getMaximum)(znBaseSlider *o);
  void (*setMinimum)(znBaseSlider *o, int32_t minimum);
  int32_t (*getMinimum)(znBaseSlider *o);
  void (*setRange)(znBaseSlider *o, int32_t minimum, int32_t maximum);
  int32_t (*getValue)(znBaseSlider *o);
  // A new value is clamped into the range and always reported, also when
  // clamping leaves it as it was; the current value changes nothing.
  void (*setValue)(znBaseSlider *o, int32_t value);
  void (*setLineStep)(znBaseSlider *o, int32_t step);
  int32_t (*getLineStep)(znBaseSlider *o);
  void (*setPageStep)(znBaseSlider *o, int32_t step);
  int32_t (*getPageStep)(znBaseSlider *o);
  void *sig_valueChanged;
};
static_assert(sizeof(znBaseSlider_VT) == sizeof(znWidget_VT) + 12 * sizeof(void *));
ZN_PLAIN_CT(znBaseSlider);
ZN_DECLARE_CLASS(znBaseSlider, znWidget)
