// znFrame: a widget with an optional border: no border, a box outline or a
// shadowed panel. A shaped frame keeps a 2-pixel band around its content.
// It paints no background; the paint walk never calls paintBorder.
#pragma once

#include "zngui/znwidget.h"

// Shadows: sunken (dark top and left edges), raised (light top and left);
// any other value gives four dark edges.
inline constexpr int32_t ZN_FRAME_SUNKEN = 2;
inline constexpr int32_t ZN_FRAME_RAISED = 4;
// Shapes.
inline constexpr int32_t ZN_FRAME_NONE = 0;
inline constexpr int32_t ZN_FRAME_BOX = 1;
inline constexpr int32_t ZN_FRAME_PANEL = 2;

struct znFrame : znWidget {
  int32_t shadow;  // 0
  int32_t shape;   // 0
};

// The setters store without checks and return the value.
struct znFrame_VT : znWidget_VT {
  int32_t (*setShadow)(znFrame *o, int32_t shadow);
  int32_t (*getShadow)(znFrame *o);
  int32_t (*getShape)(znFrame *o);
  int32_t (*setShape)(znFrame *o, int32_t shape);
};
static_assert(sizeof(znFrame_VT) == sizeof(znWidget_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(znFrame);
ZN_DECLARE_CLASS(znFrame, znWidget)
