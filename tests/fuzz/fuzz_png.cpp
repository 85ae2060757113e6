// PNG files as hostile files: a load succeeds with consistent sizes or fails
// leaving the image empty.
#include "fuzzcommon.h"
#include "znimage/znclassmap.h"

ZN_FUZZ_QUIET_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!znfuzz::writeFile("in.png", data, size)) return 0;
  znImage *image = znImage_ctor(nullptr, 1);
  if (ZN_CALL(image, load, "in.png")) {
    int w = ZN_CALL(image, getWidth), h = ZN_CALL(image, getHeight);
    znfuzz::check(w > 0 && h > 0 && ZN_CALL(image, getPixels) != nullptr,
                  "a loaded image has pixels");
    int r, g, b, a;
    ZN_CALL(image, getPixel, w - 1, h - 1, &r, &g, &b, &a);
    znfuzz::check(r >= 0 && r < 256 && a >= 0 && a < 256, "channels are bytes");
  } else {
    znfuzz::check(ZN_CALL(image, getWidth) == 0, "a failed load leaves the image empty");
  }
  zn::unRef(image);
  return 0;
}
