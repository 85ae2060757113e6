/*
 * Adds no behaviour of its own: install overrides nothing in either table.
 */
#include "zncore/znbasemodel.h"

ZN_DEFINE_CLASS(znBaseModel)

static void install(znBaseModel_VT *, znBaseModel_CT *) {}
