// znCameraIa: orbits the camera of the view under the mouse about the
// origin while the left button is dragged. It cannot be cancelled.
#pragma once

#include "znscgraph/zninteractor.h"

struct znCameraIa : znInteractor {
  float angleX;  // accumulated, radians
  float angleY;
  znVector3 clickPosition;  // the camera's at the click
  znVector3 clickRotation;
};
ZN_PLAIN_VT(znCameraIa, znInteractor);
ZN_PLAIN_CT(znCameraIa);
ZN_DECLARE_CLASS(znCameraIa, znInteractor)
