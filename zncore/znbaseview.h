// znBaseView: the base of views; a znObject of its own class name.
#pragma once

#include "zncore/znobject.h"

struct znBaseView : znObject {};
ZN_PLAIN_VT(znBaseView, znObject);
ZN_PLAIN_CT(znBaseView);
ZN_DECLARE_CLASS(znBaseView, znObject)
