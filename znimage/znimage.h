// znImage: an RGBA image on the object runtime, with the texture id that a
// painter caches in it.
#pragma once

#include "zncore/znobject.h"
#include "znimage/znimagedata.h"

struct znImage : znObject {
  znImageData *data;  // owned; none for an empty image
  int32_t textureId;  // -1: none
};

struct znImage_VT : znObject_VT {
  // Reads a PNG file (relative to the working directory); 1, or 0 with the
  // image unchanged. Emits "imageChanged" on success.
  int (*load)(znImage *o, const char *path);
  int (*getWidth)(znImage *o);
  int (*getHeight)(znImage *o);
  // Channels 0 to 255; all 0 outside the image.
  void (*getPixel)(znImage *o, int x, int y, int *r, int *g, int *b, int *a);
  // Stores the low 8 bits of each channel and emits "imageChanged";
  // nothing outside the image.
  void (*setPixel)(znImage *o, int x, int y, int r, int g, int b, int a);
  uint8_t *(*getPixels)(znImage *o);
  int (*getTextureId)(znImage *o);
  // Also stored in the pixel record.
  void (*setTextureId)(znImage *o, int id);
  // Writes the image as an 8-bit RGBA PNG file; 0 when empty or on failure.
  int (*save)(znImage *o, const char *path);
  void *sig_imageChanged;
};
static_assert(sizeof(znImage_VT) == sizeof(znObject_VT) + 10 * sizeof(void *));
ZN_PLAIN_CT(znImage);
ZN_DECLARE_CLASS(znImage, znObject)
