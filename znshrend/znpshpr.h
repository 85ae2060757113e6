// znPolyShapeRender: a shape renderer that draws the edges as well (an
// outline shape, without triangles, shows as its edges).
#pragma once

#include "znshrend/znshpr.h"

struct znPolyShapeRender : znShapeRender {};
ZN_PLAIN_VT(znPolyShapeRender, znShapeRender);
ZN_PLAIN_CT(znPolyShapeRender);
ZN_DECLARE_CLASS(znPolyShapeRender, znShapeRender)
