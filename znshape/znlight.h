// znLight: an outline shape marking where a light stands, with one stored
// float; znPointLight: a light drawn as a small circle, with a renderer
// class name of its own.
#pragma once

#include "znshape/znpshape.h"

struct znLight : znPolyShape {
  float lightParam;  // 0.5 at creation; written and read with the shape
};
ZN_PLAIN_VT(znLight, znPolyShape);
ZN_PLAIN_CT(znLight);
ZN_DECLARE_CLASS(znLight, znPolyShape)

struct znPointLight : znLight {};
ZN_PLAIN_VT(znPointLight, znLight);
ZN_PLAIN_CT(znPointLight);
ZN_DECLARE_CLASS(znPointLight, znLight)
