// znImage and znImageData as objects: pixel access, the pixel record, the
// texture id, the signals, copies.
#include <gtest/gtest.h>

#include <vector>

#include "znimage/znclassmap.h"

namespace {

// The channels are int rather than bytes so that pixel can start them at -1.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream &operator<<(std::ostream &os, const Rgba &p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// No stored byte can be -1, so a getPixel that left an output unwritten would show up instead of
// passing for the zeros expected outside the image.
Rgba pixel(znImage *img, int x, int y) {
  Rgba p{-1, -1, -1, -1};
  ZN_CALL(img, getPixel, x, y, &p.r, &p.g, &p.b, &p.a);
  return p;
}

// An image of w x h with a fresh pixel record attached, as the painter does.
znImage *makeImage(int w, int h) {
  znImage *img = znImage_ctor(nullptr, 1);
  znImageData *d = znImageData_ctor(nullptr, 1);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(ZN_CALL(d, allocate, w, h), 1);
  // The image takes over the record's only reference, so the tests release just the image.
  img->data = d;
  return img;
}

// Records the emissions a receiver sees.
std::vector<std::pair<znObject *, void *>> seen;
// The sender is read during the call and stored beside the argument. The vector is shared by the
// tests, so each clears it before counting.
void onSignal(znObject *receiver, void *arg) { seen.push_back({receiver->sender, arg}); }

TEST(Image, EmptyImage) {
  znImage *img = znImage_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(img, getWidth), 0);
  EXPECT_EQ(ZN_CALL(img, getHeight), 0);
  EXPECT_EQ(ZN_CALL(img, getPixels), nullptr);
  EXPECT_EQ(ZN_CALL(img, getTextureId), -1);
  EXPECT_EQ(pixel(img, 0, 0), (Rgba{0, 0, 0, 0}));
  ZN_CALL(img, setPixel, 0, 0, 1, 2, 3, 4);  // nothing to store into
  EXPECT_EQ(ZN_CALL(img, save, "empty.png"), 0);
  // The id is kept even though no record is attached.
  ZN_CALL(img, setTextureId, 7);
  EXPECT_EQ(ZN_CALL(img, getTextureId), 7);
  zn::unRef(img);
}

TEST(Image, AttachedRecordIsWhatTheImageReports) {
  znImage *img = makeImage(3, 2);
  znImageData *d = img->data;
  // Three pixels of 4 bytes make a row of 12, and two rows make the 24 bytes checked below.
  EXPECT_EQ(d->rowBytes, 12);
  EXPECT_EQ(d->width, 3);
  EXPECT_EQ(d->height, 2);
  EXPECT_EQ(d->textureId, -1);
  EXPECT_EQ(ZN_CALL(img, getWidth), 3);
  EXPECT_EQ(ZN_CALL(img, getHeight), 2);
  EXPECT_EQ(ZN_CALL(img, getPixels), d->pixels);
  for (int i = 0; i < 24; i++) EXPECT_EQ(d->pixels[i], 0) << i;  // zeroed

  // Rows top first, four bytes a pixel.
  d->pixels[(1 * 3 + 2) * 4 + 0] = 9;
  // Pixel (2, 1) is number 1 * 3 + 2 = 5, so it fills bytes 20 to 23, with red at 20 and alpha at
  // 23.
  d->pixels[(1 * 3 + 2) * 4 + 3] = 200;
  EXPECT_EQ(pixel(img, 2, 1), (Rgba{9, 0, 0, 200}));
  ZN_CALL(img, setPixel, 0, 1, 256 + 5, 10, 20, 30);  // the low 8 bits
  // Row 1 starts at byte 12, and 261 keeps only 261 - 256 = 5.
  EXPECT_EQ(d->pixels[12], 5);
  EXPECT_EQ(pixel(img, 0, 1), (Rgba{5, 10, 20, 30}));

  // Outside: zeros, and nothing stored.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(pixel(img, x, y), (Rgba{0, 0, 0, 0})) << x << ", " << y;
    ZN_CALL(img, setPixel, x, y, 1, 1, 1, 1);
  }
  // The two pixels written so far add up to 274; a stray write from the loop above would raise the
  // sum.
  int sum = 0;
  for (int i = 0; i < 24; i++) sum += d->pixels[i];
  EXPECT_EQ(sum, 9 + 200 + 5 + 10 + 20 + 30);

  // Null outputs are skipped.
  int r = -1;
  ZN_CALL(img, getPixel, 0, 1, &r, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, 5);

  // With a record attached, the id is stored in the record.
  ZN_CALL(img, setTextureId, 12);
  EXPECT_EQ(d->textureId, 12);
  zn::unRef(img);
}

TEST(ImageData, AllocateSizes) {
  znImageData *d = znImageData_ctor(nullptr, 1);
  // A size of zero succeeds without a buffer, and 5 x 0 still records its width and 5 * 4 = 20
  // bytes a row.
  EXPECT_EQ(ZN_CALL(d, allocate, 0, 0), 1);
  EXPECT_EQ(d->pixels, nullptr);
  EXPECT_EQ(d->width, 0);
  EXPECT_EQ(ZN_CALL(d, allocate, 5, 0), 1);
  EXPECT_EQ(d->pixels, nullptr);
  EXPECT_EQ(d->width, 5);
  EXPECT_EQ(d->rowBytes, 20);
  // Sizes whose rows overflow 32 bits, or negative ones, leave it empty.
  for (auto [w, h] : {std::pair{-1, 1}, {1, -1}, {INT32_MAX / 4 + 1, 1}, {INT32_MAX, INT32_MAX}}) {
    // Refilled each round so that the failing call has something to drop; otherwise the zeros
    // below could be left over from the round before.
    ZN_CALL(d, allocate, 2, 2);
    // INT32_MAX / 4 + 1 is 536870912, and four bytes for each gives 2147483648, one more than an
    // int32_t holds.
    EXPECT_EQ(ZN_CALL(d, allocate, w, h), 0) << w << " x " << h;
    EXPECT_EQ(d->pixels, nullptr);
    EXPECT_EQ(d->width, 0);
    EXPECT_EQ(d->height, 0);
    EXPECT_EQ(d->rowBytes, 0);
  }
  EXPECT_EQ(ZN_CALL(d, allocate, 70000, 1), 1);  // wider than any file may be
  EXPECT_EQ(d->rowBytes, 280000);
  // The last byte of the row, which is inside the buffer only if all 280000 were allocated.
  d->pixels[279999] = 1;
  zn::unRef(d);
}

TEST(Image, SignalsCarryTheImage) {
  znImage *img = makeImage(2, 2);
  znObject *watcher = znObject_ctor(nullptr, 1);
  zn::connect(img, "imageChanged", watcher, "onChanged", &onSignal, 1);
  seen.clear();
  ZN_CALL(img, setPixel, 1, 1, 1, 2, 3, 4);
  ZN_CALL(img, setPixel, 5, 5, 1, 2, 3, 4);  // outside: no change, no signal
  // ASSERT stops the test here, since reading seen[0] from an empty vector would be undefined.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, img);
  EXPECT_EQ(seen[0].second, img);

  // "destroyed" carries the image while its texture id can still be read.
  struct Probe {
    static void onDestroyed(znObject *, znImage *dying) {
      // The id is read inside the handler, while the image still exists, and packed into the
      // pointer slot of the pair.
      seen.push_back({nullptr, reinterpret_cast<void *>((intptr_t)ZN_CALL(dying, getTextureId))});
    }
  };
  zn::connect(img, "destroyed", watcher, "onDestroyed", &Probe::onDestroyed, 1);
  ZN_CALL(img, setTextureId, 42);
  // Cleared after setTextureId, so only what the release emits is counted.
  seen.clear();
  zn::unRef(img);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, reinterpret_cast<void *>(42));
  zn::unRef(watcher);
}

TEST(Image, CloneCopiesThePixelsWithoutTheTexture) {
  znImage *img = makeImage(2, 1);
  ZN_CALL(img, setPixel, 1, 0, 10, 20, 30, 40);
  ZN_CALL(img, setTextureId, 3);
  znImage *copy = zn::duplicate(img);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->data, nullptr);
  // The copy must have its own record and its own pixel buffer. Overwriting the source and then
  // releasing it, further down, shows that the copy depends on neither.
  EXPECT_NE(copy->data, img->data);
  EXPECT_NE(ZN_CALL(copy, getPixels), ZN_CALL(img, getPixels));
  EXPECT_EQ(ZN_CALL(copy, getTextureId), -1);
  EXPECT_EQ(copy->data->textureId, -1);
  EXPECT_EQ(pixel(copy, 1, 0), (Rgba{10, 20, 30, 40}));
  ZN_CALL(img, setPixel, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(pixel(copy, 1, 0), (Rgba{10, 20, 30, 40}));
  zn::unRef(img);
  EXPECT_EQ(pixel(copy, 1, 0), (Rgba{10, 20, 30, 40}));
  zn::unRef(copy);

  // Without a record there is nothing to copy, and the duplicate has none either.
  znImage *empty = znImage_ctor(nullptr, 1);
  znImage *emptyCopy = zn::duplicate(empty);
  EXPECT_EQ(emptyCopy->data, nullptr);
  zn::unRef(empty);
  zn::unRef(emptyCopy);
}

TEST(Image, ClassesAreRegisteredAtLoad) {
  for (const char *name : {"znImage", "znImageData", "znImageLoader"})
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
  // Made from the name alone, so the result is a base pointer that must be cast before image
  // methods can be called.
  znBaseClass *o = znNewFromName("znImage");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(zn::isA(o, "znObject"));
  EXPECT_EQ(ZN_CALL(static_cast<znImage *>(o), getTextureId), -1);
  zn::unRef(o);
}

}  // namespace
