/*
 * Holds a reference to one image, draws it over the widget's own paint and reports its size as
 * both the preferred and the minimum size. Before setImage is called there is no image: nothing
 * extra is drawn and both sizes are 0 x 0.
 */
#include "zngui/znpicture.h"

#include "zngraphics/znpainter.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znPicture)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  static_cast<znPicture *>(b)->image = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  zn::releaseField(static_cast<znPicture *>(b)->image);
  ZN_SUPER(znWidget, destroy, b);
}

static void setImage(znPicture *o, znImage *image) {
  ZN_ASSERT(image, "znPicture::setImage - Invalid image pointer");
  // Referenced before the old image is released, so that giving the same image again cannot drop
  // its last reference in between.
  zn::ref(image);
  zn::releaseField(o->image);
  o->image = image;
}

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znWidget, paint, w, p);
  znImage *im = static_cast<znPicture *>(w)->image;
  if (!im) return;
  // A widget 40 wide with an image 100 wide gives 20 - 50 = -30: a larger image overhangs on both
  // sides.
  ZN_CALL(p, drawImageAt, im, w->rect.w / 2 - ZN_CALL(im, getWidth) / 2,
          w->rect.h / 2 - ZN_CALL(im, getHeight) / 2);
}

static znSize getPreferredSize(znWidget *w) {
  znImage *im = static_cast<znPicture *>(w)->image;
  if (!im) return znSize{0, 0};
  return znSize{ZN_CALL(im, getWidth), ZN_CALL(im, getHeight)};
}

static void install(znPicture_VT *vt, znPicture_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredSize;
  vt->setImage = setImage;
}
