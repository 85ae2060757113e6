// znSpringElement: an empty gap along a box layout's axis (the layout's
// orientation, read at every size query).
#pragma once

#include "zngui/znlayoutelement.h"

struct znBoxLayout;

struct znSpringElement : znLayoutElement {
  znBoxLayout *parentlayout;  // not referenced; required by the sizes
  int32_t minsize;            // 65535 at creation
  int32_t maxsize;            // 65535 at creation
};

struct znSpringElement_VT : znLayoutElement_VT {
  void (*setParentLayout)(znSpringElement *o, znBoxLayout *layout);
  void (*setMinSize)(znSpringElement *o, int32_t length);
  void (*setMaxSize)(znSpringElement *o, int32_t length);
};
static_assert(sizeof(znSpringElement_VT) == (37 + 5 + 3) * sizeof(void *));
ZN_PLAIN_CT(znSpringElement);
ZN_DECLARE_CLASS(znSpringElement, znLayoutElement)
