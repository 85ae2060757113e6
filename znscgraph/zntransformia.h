// znTransformIA: drags the first selected shape along the camera's input
// plane, in world coordinates.
#pragma once

#include "znscgraph/zninteractor.h"

struct znTransformIA : znInteractor {};
ZN_PLAIN_VT(znTransformIA, znInteractor);
ZN_PLAIN_CT(znTransformIA);
ZN_DECLARE_CLASS(znTransformIA, znInteractor)
