// znSelectIA: highlights the shape under the pointer and adds it to the
// selection on click; a click on empty space empties the selection.
#pragma once

#include "znscgraph/zninteractor.h"

struct znShapeRender;

struct znSelectIA : znInteractor {
  znShapeRender *hovered;  // the renderer whose hover this set; not owned
};
ZN_PLAIN_VT(znSelectIA, znInteractor);
ZN_PLAIN_CT(znSelectIA);
ZN_DECLARE_CLASS(znSelectIA, znInteractor)
