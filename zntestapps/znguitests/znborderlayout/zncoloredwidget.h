// znColoredWidget: a filled rectangle of one colour that writes its
// "layoutPosition" text (a "znString" property) in black, centred.
#pragma once

#include "zncolor/znintcolor.h"
#include "zngui/znwidget.h"

struct znColoredWidget : znWidget {
  znIntColor color;  // (255, 255, 0, 255)
};

struct znColoredWidget_VT : znWidget_VT {
  // Stores the four channels unchanged.
  void (*setColor)(znColoredWidget *o, int32_t r, int32_t g, int32_t b, int32_t a);
};
static_assert(sizeof(znColoredWidget_VT) == sizeof(znWidget_VT) + sizeof(void *));
ZN_PLAIN_CT(znColoredWidget);
ZN_DECLARE_CLASS(znColoredWidget, znWidget)
