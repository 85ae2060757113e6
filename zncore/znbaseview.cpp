/*
 * Defines a class whose install leaves both tables as they are.
 */
#include "zncore/znbaseview.h"

ZN_DEFINE_CLASS(znBaseView)

static void install(znBaseView_VT *, znBaseView_CT *) {}
