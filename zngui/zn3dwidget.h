// zn3dWidget: OpenGL 3D drawing inside the 2D widget tree. Every 3D widget
// draws with the one shared 3D renderer: its paint fills the widget, points
// the renderer's viewport at the widget and runs beginRender, render and
// endRender, then sets the painter's 2D state again.
#pragma once

#include "zngraphics/zn3drender.h"
#include "zngui/znframe.h"

struct zn3dWidget : znFrame {};

struct zn3dWidget_VT : znFrame_VT {
  // The renderer's beginRender and endRender; render draws nothing.
  void (*beginRender)(zn3dWidget *o, zn3dRender *renderer);
  void (*endRender)(zn3dWidget *o, zn3dRender *renderer);
  void (*render)(zn3dWidget *o, zn3dRender *renderer);
};
static_assert(sizeof(zn3dWidget_VT) == sizeof(znFrame_VT) + 3 * sizeof(void *));
ZN_PLAIN_CT(zn3dWidget);
ZN_DECLARE_CLASS(zn3dWidget, znFrame)
