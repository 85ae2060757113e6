// Whole frames compared byte for byte with committed PNG pictures of
// golden/. With ZN_WRITE_GOLDEN=1 in the environment the frame is written
// there instead.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "znimage/znclassmap.h"
#include "zngui/platform/znplatform.h"

namespace zntest {

// The w x h surface, top row first, as an image.
inline znImage *frameImage(int w, int h) {
  std::vector<uint8_t> px((size_t)w * h * 4);
  EXPECT_EQ(znPlatform_readPixels(h, 0, 0, w, h, px.data()), 1);
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(im->data, allocate, w, h), 1);
  for (int y = 0; y < h; y++)
    memcpy(im->data->pixels + (size_t)y * im->data->rowBytes, &px[(size_t)y * w * 4], (size_t)w * 4);
  return im;
}

// The rows of an image as one byte string.
inline std::string imageBytes(znImage *im) {
  std::string s;
  const znImageData *d = im->data;
  if (!d || !d->pixels) return s;
  for (int y = 0; y < d->height; y++)
    s.append(reinterpret_cast<const char *>(d->pixels) + (size_t)y * d->rowBytes, (size_t)d->width * 4);
  return s;
}

// The frame on the surface against golden/<name>.png; a differing frame is
// kept as <name>-actual.png in the working directory.
inline void expectGoldenFrame(const std::string &name, int w, int h) {
  ASSERT_EQ(access("images/arrowup.png", R_OK), 0)
      << "run in the test's working directory, where images/ holds the decorator's arrows";
  const std::string golden = std::string(ZN_GOLDEN_DIR) + "/" + name + ".png";
  znImage *got = frameImage(w, h);
  const char *write = getenv("ZN_WRITE_GOLDEN");
  if (write && !strcmp(write, "1")) {
    EXPECT_EQ(ZN_CALL(got, save, golden.c_str()), 1) << golden;
    zn::unRef(got);
    return;
  }
  znImage *want = znImage_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(want, load, golden.c_str()), 1) << golden;
  ASSERT_EQ(ZN_CALL(want, getWidth), w);
  ASSERT_EQ(ZN_CALL(want, getHeight), h);
  const std::string a = imageBytes(got), b = imageBytes(want);
  if (a != b) {
    size_t differ = 0, first = a.size();
    for (size_t i = 0; i < a.size(); i += 4)
      if (a.compare(i, 4, b, i, 4) != 0) {
        differ++;
        if (first == a.size()) first = i / 4;
      }
    ZN_CALL(got, save, (name + "-actual.png").c_str());
    ADD_FAILURE() << name << ": " << differ << " pixels differ, the first at ("
                  << first % (size_t)w << ", " << first / (size_t)w << "); the frame is in "
                  << name << "-actual.png";
  }
  zn::unRef(got);
  zn::unRef(want);
}

}  // namespace zntest
