// znPicture: one image centred in the widget; it prefers the image's size.
#pragma once

#include "zngui/znwidget.h"

struct znImage;

struct znPicture : znWidget {
  znImage *image;  // referenced
};

struct znPicture_VT : znWidget_VT {
  // The image must exist; the one shown may be given again.
  void (*setImage)(znPicture *o, znImage *image);
};
static_assert(sizeof(znPicture_VT) == sizeof(znWidget_VT) + sizeof(void *));
ZN_PLAIN_CT(znPicture);
ZN_DECLARE_CLASS(znPicture, znWidget)
