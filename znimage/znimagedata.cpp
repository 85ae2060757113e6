/*
 * Keeps an image's pixel buffer together with its row size and dimensions, so that they change as
 * one. Creation gives an empty record, allocate replaces the buffer, and both cloning and
 * destruction follow from the record being the sole owner of its malloc'd memory. Code that fills
 * the fields directly has to use the same allocator, since clear releases the buffer with free.
 */
#include "znimage/znimagedata.h"

#include <cstdlib>

ZN_DEFINE_CLASS(znImageData)

// The layout that other code relies on.
static_assert(offsetof(znImageData, pixels) == sizeof(znBaseClass));

// Leaves textureId as it is; the id outlives a change of pixels.
static void clear(znImageData *o) {
  free(o->pixels);
  o->pixels = nullptr;
  o->rowBytes = 0;
  o->width = 0;
  o->height = 0;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znImageData *>(b);
  o->pixels = nullptr;
  o->rowBytes = 0;
  o->width = 0;
  o->height = 0;
  o->textureId = -1;
  return 1;
}

static void destroy(znBaseClass *b) {
  clear(static_cast<znImageData *>(b));
  ZN_SUPER(znBaseClass, destroy, b);
}

// The copy owns its own pixels.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *src = static_cast<znImageData *>(b);
  auto *d = static_cast<znImageData *>(dst);
  // Drops whatever pointer the base clone left here, so two records cannot free the same buffer.
  d->pixels = nullptr;
  d->textureId = -1;
  size_t n = (size_t)src->rowBytes * (size_t)src->height;
  if (src->pixels && n) {
    d->pixels = static_cast<uint8_t *>(malloc(n));
    if (d->pixels) memcpy(d->pixels, src->pixels, n);
  }
  // An empty source or a failed malloc ends as a 0 x 0 copy, so the sizes never describe missing
  // pixels. Otherwise they stay as the base clone left them.
  if (!d->pixels) d->rowBytes = d->width = d->height = 0;
  return dst;
}

static int allocate(znImageData *o, int width, int height) {
  clear(o);
  // The width limit keeps width * 4 within rowBytes. The old pixels are already gone, so a refused
  // size leaves an empty record.
  if (width < 0 || height < 0 || width > INT32_MAX / 4) return 0;
  // A 3 x 2 image takes 3 * 4 * 2 = 24 bytes in rows of 12.
  size_t n = (size_t)width * 4 * (size_t)height;
  if (n) {
    o->pixels = static_cast<uint8_t *>(calloc(n, 1));
    if (!o->pixels) return 0;
  }
  o->rowBytes = width * 4;
  o->width = width;
  o->height = height;
  return 1;
}

static void install(znImageData_VT *vt, znImageData_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->allocate = allocate;
}
