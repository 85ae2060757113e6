// znMaterial: the surface of a shape: four colours and a scalar. Only the
// diffuse colour is drawn.
#pragma once

#include "zncolor/znfloatcolor.h"
#include "zncore/znbaseclass.h"

struct znMaterial : znBaseClass {
  znFloatColor color1;
  znFloatColor diffuse;
  znFloatColor color3;
  znFloatColor color4;
  float scalar;
};
ZN_PLAIN_VT(znMaterial, znBaseClass);
ZN_PLAIN_CT(znMaterial);
ZN_DECLARE_CLASS(znMaterial, znBaseClass)
