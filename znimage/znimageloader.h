// znImageLoader: PNG files to and from pixel records.
#pragma once

#include "znimage/znimagedata.h"

// Files wider or higher than this are refused.
#define ZN_IMAGE_MAX_DIMENSION 16384

struct znImageLoader : znBaseClass {};

struct znImageLoader_VT : znBaseClass_VT {
  // Reads a PNG file into the record: palette, grey and transparency are
  // expanded to RGBA, 16-bit channels cut to 8, rows top first. 0 with the
  // record unchanged on failure.
  int (*readPng)(znImageLoader *o, const char *path, znImageData *data);
  // Writes the record as an 8-bit RGBA PNG file; 0 for an empty record or
  // on failure.
  int (*writePng)(znImageLoader *o, const char *path, const znImageData *data);
};
ZN_PLAIN_CT(znImageLoader);
ZN_DECLARE_CLASS(znImageLoader, znBaseClass)
