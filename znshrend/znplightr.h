// znPointLightRender: draws a point light as the outline renderer does.
#pragma once

#include "znshrend/znpshpr.h"

struct znPointLightRender : znPolyShapeRender {};
ZN_PLAIN_VT(znPointLightRender, znPolyShapeRender);
ZN_PLAIN_CT(znPointLightRender);
ZN_DECLARE_CLASS(znPointLightRender, znPolyShapeRender)
