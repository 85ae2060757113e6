// libznimage's module (load and unload hooks, the registration list) and
// the class znImage.
#include "znimage/znimage.h"

#include "znimage/znclassmap.h"

static const znClassListEntry classes[] = {
    ZN_CLASS_ENTRY(znImage),
    ZN_CLASS_ENTRY(znImageData),
    ZN_CLASS_ENTRY(znImageLoader),
    ZN_CLASS_LIST_END};

ZN_LIBRARY_MODULE(znimage, classes)

static int zn_dllmain(void) { return 1; }

// The functions below fill the class table in install. An image with no record reads as 0 x 0, and
// its pixel calls become no-ops or return zeros.
ZN_DEFINE_CLASS(znImage)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znImage *>(b);
  o->data = nullptr;
  o->textureId = -1;
  return 1;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znObject, destroy, b);  // "destroyed" still sees the texture id
  auto *o = static_cast<znImage *>(b);
  // The image holds one reference to its record, so the record goes through unRef and is not freed
  // directly.
  if (o->data) zn::unRef(o->data);
  o->data = nullptr;
}

// The copy owns copied pixels and has no texture.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *src = static_cast<znImage *>(b);
  auto *d = static_cast<znImage *>(dst);
  // The record's own clone copies the pixels and resets its texture id, so the copy has none at
  // either level.
  d->data = src->data ? zn::duplicate(src->data) : nullptr;
  d->textureId = -1;
  return dst;
}

// Decodes into a fresh record rather than the current one, so a file that fails halfway leaves the
// image as it was. The new record's single reference passes to the image on success and is dropped
// on failure.
static int load(znImage *o, const char *path) {
  znImageData *d = znImageData_ctor(nullptr, 1);
  zn::Local<znImageLoader> loader;
  if (!ZN_CALL(loader.get(), readPng, path, d)) {
    zn::unRef(d);
    return 0;
  }
  if (o->data) zn::unRef(o->data);
  o->data = d;
  // A fresh record starts at -1 and the reader leaves that field alone, so the image's id is
  // carried over to keep the two in step.
  d->textureId = o->textureId;
  ZN_EMIT(o, znImage, imageChanged, o);
  return 1;
}

static int getWidth(znImage *o) { return o->data ? o->data->width : 0; }
static int getHeight(znImage *o) { return o->data ? o->data->height : 0; }

// Finds the first byte of a pixel, or null outside the image. With rows of 16 bytes, pixel (2, 1)
// is at 1 * 16 + 2 * 4 = 24. The size_t casts keep large offsets from overflowing int.
static uint8_t *pixelAt(znImage *o, int x, int y) {
  znImageData *d = o->data;
  if (!d || !d->pixels || x < 0 || y < 0 || x >= d->width || y >= d->height) return nullptr;
  return d->pixels + (size_t)y * (size_t)d->rowBytes + (size_t)x * 4;
}

static void getPixel(znImage *o, int x, int y, int *r, int *g, int *b, int *a) {
  const uint8_t *p = pixelAt(o, x, y);
  int *out[4] = {r, g, b, a};
  // The array follows the byte order R, G, B, A, and a caller may pass null for channels it does
  // not need.
  for (int i = 0; i < 4; i++)
    if (out[i]) *out[i] = p ? p[i] : 0;
}

static void setPixel(znImage *o, int x, int y, int r, int g, int b, int a) {
  uint8_t *p = pixelAt(o, x, y);
  if (!p) return;
  // The cast wraps instead of clamping: 256 is stored as 0 and -1 as 255.
  p[0] = (uint8_t)r;
  p[1] = (uint8_t)g;
  p[2] = (uint8_t)b;
  p[3] = (uint8_t)a;
  ZN_EMIT(o, znImage, imageChanged, o);
}

static uint8_t *getPixels(znImage *o) { return o->data ? o->data->pixels : nullptr; }
static int getTextureId(znImage *o) { return o->textureId; }

static void setTextureId(znImage *o, int id) {
  o->textureId = id;
  // Without a record the id waits in the image, and load hands it to the next one.
  if (o->data) o->data->textureId = id;
}

static int save(znImage *o, const char *path) {
  if (!o->data) return 0;
  zn::Local<znImageLoader> loader;
  return ZN_CALL(loader.get(), writePng, path, o->data);
}

static void install(znImage_VT *vt, znImage_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->load = load;
  vt->getWidth = getWidth;
  vt->getHeight = getHeight;
  vt->getPixel = getPixel;
  vt->setPixel = setPixel;
  vt->getPixels = getPixels;
  vt->getTextureId = getTextureId;
  vt->setTextureId = setTextureId;
  vt->save = save;
}
