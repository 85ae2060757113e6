/*
 * Holds a bounded integer and announces its changes. The setters for bounds and steps just store;
 * clamping happens in setValue alone, so a caller that narrows the range calls setValue with the
 * nearest bound to bring an outlying value back.
 */
#include "zngui/znbaseslider.h"

ZN_DEFINE_CLASS(znBaseSlider)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znBaseSlider *>(b);
  o->minimum = 0;
  o->maximum = 100;
  o->value = 0;
  o->linestep = 1;
  o->pagestep = 10;
  return 1;
}

static void setMaximum(znBaseSlider *o, int32_t v) { o->maximum = v; }
static int32_t getMaximum(znBaseSlider *o) { return o->maximum; }
static void setMinimum(znBaseSlider *o, int32_t v) { o->minimum = v; }
static int32_t getMinimum(znBaseSlider *o) { return o->minimum; }

static void setRange(znBaseSlider *o, int32_t minimum, int32_t maximum) {
  // Both bounds go through the method table, so overridden setters see them, the minimum first.
  ZN_CALL(o, setMinimum, minimum);
  ZN_CALL(o, setMaximum, maximum);
}

static int32_t getValue(znBaseSlider *o) { return o->value; }

// Raised to the minimum, then lowered to the maximum: with the bounds
// crossed the maximum wins.
static void setValue(znBaseSlider *o, int32_t v) {
  // The test uses the unclamped argument: with range 0 to 100 and value 100, a request for 150
  // passes it, is cut to 100 and is still emitted. Bounds 10 and 5 turn 7 into 10, then 5.
  if (v == o->value) return;
  if (v < o->minimum) v = o->minimum;
  if (v > o->maximum) v = o->maximum;
  o->value = v;
  ZN_EMIT(o, znBaseSlider, valueChanged, o->value);
}

static void setLineStep(znBaseSlider *o, int32_t v) { o->linestep = v; }
static int32_t getLineStep(znBaseSlider *o) { return o->linestep; }
static void setPageStep(znBaseSlider *o, int32_t v) { o->pagestep = v; }
static int32_t getPageStep(znBaseSlider *o) { return o->pagestep; }

static void install(znBaseSlider_VT *vt, znBaseSlider_CT *) {
  vt->create = create;
  vt->setMaximum = setMaximum;
  vt->getMaximum = getMaximum;
  vt->setMinimum = setMinimum;
  vt->getMinimum = getMinimum;
  vt->setRange = setRange;
  vt->getValue = getValue;
  vt->setValue = setValue;
  vt->setLineStep = setLineStep;
  vt->getLineStep = getLineStep;
  vt->setPageStep = setPageStep;
  vt->getPageStep = getPageStep;
}
