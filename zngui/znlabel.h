// znLabel: a frame showing a text and an image: the image centred, the text
// centred vertically and aligned left, right or centre. It takes no input
// of its own. A label without a font shows no text.
#pragma once

#include "zngui/znframe.h"

struct znImage;

// Text alignments, as the painter's drawText takes them.
inline constexpr int32_t ZN_ALIGN_LEFT = 0;
inline constexpr int32_t ZN_ALIGN_RIGHT = 1;
inline constexpr int32_t ZN_ALIGN_CENTER = 2;

struct znLabel : znFrame {
  znImage *image;     // referenced, or none
  znString *text;     // owned; empty at creation
  int32_t textalign;  // 0
};

struct znLabel_VT : znFrame_VT {
  // References the new image before the old one goes.
  void (*setImage)(znLabel *o, znImage *image);
  znImage *(*getImage)(znLabel *o);
  // Copies the characters into the label's own text.
  void (*setText)(znLabel *o, znString *text);
  // The label keeps the string.
  znString *(*getText)(znLabel *o);
  // Stored only: no re-layout.
  void (*setTextAlign)(znLabel *o, int32_t align);
  int32_t (*getTextAlign)(znLabel *o);
};
static_assert(sizeof(znLabel_VT) == sizeof(znFrame_VT) + 6 * sizeof(void *));
ZN_PLAIN_CT(znLabel);
ZN_DECLARE_CLASS(znLabel, znFrame)
