// Steps the test-window builders share: texts through one reusable string,
// the window with its title, rect and layout, boxes, images and controls
// made with a text.
#pragma once

#include "zncore/znptrlist.h"
#include "zncore/znstring.h"
#include "zngui/znbasebutton.h"
#include "zngui/znboxlayout.h"
#include "zngui/znwindow.h"
#include "znimage/znimage.h"

namespace zndemo {

// One string built in place, set again for every text.
class Texts {
 public:
  znString *operator()(const char *text) {
    ZN_CALL(s_.get(), set, text);
    return s_.get();
  }

 private:
  zn::Local<znString> s_;
};

// A window with its title, rect {x, y, w, h} and layout (taken over).
inline znWindow *newWindow(Texts &t, const char *title, znRect rect, znLayout *layout) {
  znWindow *w = znWindow_ctor(nullptr, 1);
  ZN_CALL(w, setTitle, t(title));
  ZN_CALL(static_cast<znWidget *>(w), setRect, &rect);
  ZN_CALL(static_cast<znWidget *>(w), setLayout, layout);
  return w;
}

// A box layout, vertical when asked; with a parent widget when given.
inline znBoxLayout *newBox(int32_t vertical, znWidget *parent = nullptr) {
  znBoxLayout *b = znBoxLayout_ctor(nullptr, 1);
  if (vertical) ZN_CALL(b, setOrientation, 1);
  if (parent) ZN_CALL(static_cast<znLayout *>(b), setParentWidget, parent);
  return b;
}

inline void add(znLayout *l, znWidget *w) { ZN_CALL(l, addWidget, w); }
inline void add(znBoxLayout *l, znWidget *w) { ZN_CALL(static_cast<znLayout *>(l), addWidget, w); }
inline void addBox(znLayout *l, znLayout *inner) { ZN_CALL(l, addElement, inner); }
inline void addBox(znBoxLayout *l, znLayout *inner) { ZN_CALL(static_cast<znLayout *>(l), addElement, inner); }

// A new image object loaded from the path (the load is not checked).
inline znImage *loadImage(const char *path) {
  znImage *im = znImage_ctor(nullptr, 1);
  ZN_CALL(im, load, path);
  return im;
}

// A button of class K with that text.
template <class K>
inline K *button(znString *text) {
  K *b = zn::Traits<K>::ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseButton *>(b), setText, text);
  return b;
}

// Objects that a widget uses without owning them (tree elements below the
// root, the actions behind ribbon buttons): the list takes over one
// reference to each and releases them once the widget is destroyed.
void releaseWith(znWidget *widget, znPtrList *objects);

}  // namespace zndemo
