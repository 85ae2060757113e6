// PNG files: every colour type expanded to RGBA8, the round trip through
// save and load, and files that must be refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "znimage/znclassmap.h"
#include "zntest.h"

namespace {

// One PNG file as the test writes it with libpng: packed rows as libpng
// takes them (16-bit samples big-endian).
struct PngFile {
  int w, h, type, depth;
  // Rows lie one after another without gaps and are equally long, because writeStep gets the row
  // length by dividing the size by h.
  std::vector<uint8_t> rows;
  std::vector<png_color> palette = {};
  std::vector<uint8_t> trnsAlpha = {};  // palette transparency
  bool trnsColor = false;               // colour-key transparency
  // The fields run index, red, green, blue, grey: {0, 10, 20, 30, 0} is an RGB key and {0, 0, 0,
  // 0, 0x0102} a grey one.
  png_color_16 key = {};
  bool interlace = false;
};

int writeStep(png_structp png, png_infop info, FILE *f, const PngFile &s) {
  // libpng reports an error by jumping back to this point, where setjmp then returns nonzero. The
  // result is 0, and writePng still frees the structs and closes the file.
  if (setjmp(png_jmpbuf(png))) return 0;
  png_init_io(png, f);
  png_set_IHDR(png, info, s.w, s.h, s.depth, s.type,
               s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), (int)s.palette.size());
  // The alphas belong to the first palette entries and later entries stay opaque: with {0, 128}
  // for three colours, the third gets 255.
  if (!s.trnsAlpha.empty())
    png_set_tRNS(png, info, s.trnsAlpha.data(), (int)s.trnsAlpha.size(), nullptr);
  if (s.trnsColor) png_set_tRNS(png, info, nullptr, 0, &s.key);
  png_write_info(png, info);
  // The stride is in bytes, not pixels: a 4 x 4 RGB image has 48 bytes and a stride of 12, while
  // five 1-bit pixels fit into one byte. h must not be 0.
  size_t stride = s.rows.size() / s.h;
  std::vector<png_bytep> rp(s.h);
  for (int y = 0; y < s.h; y++) rp[y] = const_cast<uint8_t *>(s.rows.data()) + y * stride;
  png_write_image(png, rp.data());
  png_write_end(png, nullptr);
  return 1;
}

// Returns false when the file cannot be opened or libpng reports an error; the tests assert the
// result before they load the file.
bool writePng(const std::string &path, const PngFile &s) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  int ok = writeStep(png, info, f, s);
  png_destroy_write_struct(&png, &info);
  fclose(f);
  return ok;
}

void writeBytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The whole image as RGBA bytes, through getPixel.
std::vector<uint8_t> pixelsOf(znImage *img) {
  std::vector<uint8_t> out;
  for (int y = 0; y < ZN_CALL(img, getHeight); y++)
    for (int x = 0; x < ZN_CALL(img, getWidth); x++) {
      int c[4];
      ZN_CALL(img, getPixel, x, y, &c[0], &c[1], &c[2], &c[3]);
      for (int v : c) out.push_back((uint8_t)v);
    }
  return out;
}

// Shared by the tests that connect onChanged, so each sets it to 0 after connecting and before the
// loads it counts.
int changes = 0;
void onChanged(znObject *, znImage *) { changes++; }

struct Case {
  const char *name;
  PngFile file;
  std::vector<uint8_t> rgba;
};

TEST(Png, EveryColourTypeBecomesRgba8) {
  std::vector<uint8_t> adam;  // 5 x 5 RGB, interlaced
  std::vector<uint8_t> adamRgba;
  for (int y = 0; y < 5; y++)
    for (int x = 0; x < 5; x++) {
      uint8_t px[3] = {(uint8_t)(x * 50), (uint8_t)(y * 50), (uint8_t)(x * 10 + y)};
      adam.insert(adam.end(), px, px + 3);
      adamRgba.insert(adamRgba.end(), {px[0], px[1], px[2], 255});
    }
  // Expected bytes follow from the samples. In "grey 1" the top five bits 1,0,1,1,0 give white,
  // black, white, white, black. In "palette 4" the bytes 0x01 0x20 hold the indices 0, 1, 2 and an
  // unused half byte. In "rgb 16" each sample keeps its high byte, so 0x1234 becomes 0x12.
  const Case cases[] = {
      {"grey 8", {3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}},
       {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
      {"grey 1", {5, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10110000}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {"grey alpha 8", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 20, 200, 0}},
       {10, 10, 10, 20, 200, 200, 200, 0}},
      {"palette 4 with alpha",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        {0, 128}},
       {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}},
      {"palette 8 opaque", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {{1, 2, 3}, {4, 5, 6}}},
       {4, 5, 6, 255, 1, 2, 3, 255}},
      {"rgb 16", {2, 1, PNG_COLOR_TYPE_RGB, 16,
                  {0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x80, 0x80}},
       {0x12, 0xAB, 0x00, 255, 0xFF, 0x01, 0x80, 255}},
      {"rgba 16", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x11, 1, 0x22, 2, 0x33, 3, 0x44, 4}},
       {0x11, 0x22, 0x33, 0x44}},
      {"rgb 8 colour key",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 10, 20, 31}, {}, {}, true, {0, 10, 20, 30, 0}},
       {10, 20, 30, 0, 10, 20, 31, 255}},
      // The key compares all 16 bits, before they are cut.
      {"grey 16 key",
       {2, 1, PNG_COLOR_TYPE_GRAY, 16, {1, 2, 1, 3}, {}, {}, true, {0, 0, 0, 0, 0x0102}},
       {1, 1, 1, 0, 1, 1, 1, 255}},
      {"rgb 8 interlaced", {5, 5, PNG_COLOR_TYPE_RGB, 8, adam, {}, {}, false, {}, true}, adamRgba},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(writePng("case.png", c.file)) << c.name;
    znImage *img = znImage_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(img, load, "case.png"), 1) << c.name;
    EXPECT_EQ(ZN_CALL(img, getWidth), c.file.w) << c.name;
    EXPECT_EQ(ZN_CALL(img, getHeight), c.file.h) << c.name;
    // Rows carry no padding, which lets the raw copy below be compared with the expected bytes as
    // one block.
    EXPECT_EQ(img->data->rowBytes, c.file.w * 4) << c.name;
    EXPECT_EQ(pixelsOf(img), c.rgba) << c.name;
    std::vector<uint8_t> raw(ZN_CALL(img, getPixels), ZN_CALL(img, getPixels) + c.rgba.size());
    EXPECT_EQ(raw, c.rgba) << c.name;
    zn::unRef(img);
  }
}

TEST(Png, RoundTripPixelForPixel) {
  const int W = 7, H = 5;
  znImage *img = znImage_ctor(nullptr, 1);
  znImageData *d = znImageData_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(d, allocate, W, H), 1);
  // The image uses this record from here on; the test does not release d separately, only img at
  // the end.
  img->data = d;
  // The colour and alpha values stay within a byte: at most 6 * 37 = 222, 4 * 51 = 204 and 6 * 40
  // = 240, and the blue product is masked. Alpha is 0 wherever x + y divides by 3 and in column 0.
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)  // colours under alpha 0 are kept too
      ZN_CALL(img, setPixel, x, y, x * 37, y * 51, (x * y * 13) & 255, (x + y) % 3 ? x * 40 : 0);
  ASSERT_EQ(ZN_CALL(img, save, "round.png"), 1);

  // libpng itself reads the file as 8-bit RGBA, top row first.
  png_image check;
  // libpng's simplified API wants the struct zeroed and its version set before the first call.
  memset(&check, 0, sizeof check);
  check.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&check, "round.png"));
  EXPECT_EQ(check.width, (png_uint_32)W);
  EXPECT_EQ(check.height, (png_uint_32)H);
  EXPECT_EQ(check.format, (png_uint_32)PNG_FORMAT_RGBA);
  png_image_free(&check);

  znImage *back = znImage_ctor(nullptr, 1);
  znObject *watcher = znObject_ctor(nullptr, 1);
  zn::connect(back, "imageChanged", watcher, "onChanged", &onChanged, 1);
  changes = 0;
  ASSERT_EQ(ZN_CALL(back, load, "round.png"), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pixelsOf(back), pixelsOf(img));
  EXPECT_EQ(memcmp(ZN_CALL(back, getPixels), ZN_CALL(img, getPixels), W * H * 4), 0);

  // A second load replaces the pixels; the cached texture id stays.
  ZN_CALL(back, setTextureId, 5);
  // Changing one pixel makes the file differ from what back holds, so the comparison after the
  // second load shows that the pixels were really replaced.
  ZN_CALL(img, setPixel, 0, 0, 1, 2, 3, 4);
  ASSERT_EQ(ZN_CALL(img, save, "round.png"), 1);
  ASSERT_EQ(ZN_CALL(back, load, "round.png"), 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(pixelsOf(back), pixelsOf(img));
  EXPECT_EQ(ZN_CALL(back, getTextureId), 5);

  // Saving where no file can be made fails.
  EXPECT_EQ(ZN_CALL(img, save, "no/such/dir/x.png"), 0);
  zn::unRef(watcher);
  zn::unRef(back);
  zn::unRef(img);
}

// CRC-32 of PNG chunks.
uint32_t crc32(const std::string &bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied just for a set bit, without a branch.
    for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return c ^ 0xFFFFFFFFu;
}

// PNG stores integers with the high byte first: 400 is 0x190 and becomes 00 00 01 90.
std::string be32(uint32_t v) {
  return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
}

// A valid file whose IHDR claims another size (its CRC made right).
std::string withSize(std::string png, uint32_t w, uint32_t h) {
  // Signature (8), length (4), "IHDR" (4), then width and height.
  std::string body = "IHDR" + be32(w) + be32(h) + png.substr(24, 5);
  // The 17 bytes from offset 12 are the chunk type and the 13 bytes of IHDR data. The five bytes
  // kept from offset 24 are depth, colour type, compression, filter and interlace. The CRC covers
  // type and data but not the length, and follows at 12 + 17 = 29.
  png.replace(12, 17, body);
  png.replace(29, 4, be32(crc32(body)));
  return png;
}

TEST(Png, MalformedFilesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(writePng("good.png", {4, 4, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(48, 77)}));
  const std::string good = zntest::readFile("good.png");
  ASSERT_GT(good.size(), 60u);
  size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  std::string badData = good;
  // idat points at the chunk's type, so its data begins at idat + 4. The byte at idat + 6 comes
  // after the two-byte zlib header, inside the compressed stream.
  badData[idat + 6] ^= 0x55;
  // The chunk length is the big-endian number before the type. Its two low bytes are enough here,
  // as the 48 bytes of pixels compress to far less than 65536.
  uint32_t idatLength = (uint8_t)good[idat - 1] | (uint8_t)good[idat - 2] << 8;
  std::string badCrc = good;
  // The CRC comes right after the data; flipping one bit of it leaves the pixels intact and makes
  // the checksum the sole error.
  badCrc[idat + 4 + idatLength] ^= 0x01;

  // One more than the 16384 that TheLimitItselfLoads accepts, tried as a width here and as a
  // height below.
  std::vector<uint8_t> wide(16385, 9);
  ASSERT_TRUE(writePng("wide.png", {16385, 1, PNG_COLOR_TYPE_GRAY, 8, wide}));
  std::vector<uint8_t> tall(16385, 9);
  ASSERT_TRUE(writePng("tall.png", {1, 16385, PNG_COLOR_TYPE_GRAY, 8, tall}));

  // The cuts follow the chunk layout: 8 bytes of signature, 33 with the whole IHDR chunk (8 + 4 +
  // 4 + 13 + 4), and an empty IEND chunk of 12 bytes at the end. The files from withSize have a
  // correct header CRC, so they must be refused for their size and not for a checksum.
  const std::pair<const char *, std::string> files[] = {
      {"empty", ""},
      {"text", "this is not a picture at all, only some words\n"},
      {"signature only", good.substr(0, 8)},
      {"header only", good.substr(0, 33)},
      {"cut in the data", good.substr(0, idat + 10)},
      {"no end chunk", good.substr(0, good.size() - 12)},
      {"corrupt data", badData},
      {"bad crc", badCrc},
      {"huge claimed size", withSize(good, 0x7FFFFFFF, 0x7FFFFFFF)},
      {"zero width", withSize(good, 0, 4)},
      {"bigger than its data", withSize(good, 400, 400)},
  };

  // The image to keep: 2 x 2 loaded before every attempt.
  ASSERT_TRUE(writePng("keep.png", {2, 2, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4}}));
  znImage *img = znImage_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(img, load, "keep.png"), 1);
  const std::vector<uint8_t> kept = pixelsOf(img);
  // Kept to show that a refused load leaves the image with the same record, not merely with equal
  // pixels.
  znImageData *record = img->data;
  znObject *watcher = znObject_ctor(nullptr, 1);
  zn::connect(img, "imageChanged", watcher, "onChanged", &onChanged, 1);
  changes = 0;

  // Runs after every attempt on the same image, so damage done by one file shows up under that
  // file's name.
  auto refused = [&](const char *name, const char *path) {
    EXPECT_EQ(ZN_CALL(img, load, path), 0) << name;
    EXPECT_EQ(img->data, record) << name;
    EXPECT_EQ(ZN_CALL(img, getWidth), 2) << name;
    EXPECT_EQ(pixelsOf(img), kept) << name;
  };
  for (const auto &[name, bytes] : files) {
    writeBytes("bad.png", bytes);
    refused(name, "bad.png");
  }
  refused("missing", "missing.png");
  refused("a folder", ".");
  refused("wider than the limit", "wide.png");
  refused("higher than the limit", "tall.png");
  // The counter covers all the attempts above: a refused load must not send imageChanged.
  EXPECT_EQ(changes, 0);

  // The loader refuses into a record without touching it.
  znImageLoader *loader = znImageLoader_ctor(nullptr, 1);
  znImageData *d = znImageData_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(loader, readPng, "wide.png", d), 0);
  EXPECT_EQ(d->pixels, nullptr);
  EXPECT_EQ(ZN_CALL(loader, readPng, nullptr, d), 0);
  EXPECT_EQ(ZN_CALL(loader, writePng, "x.png", d), 0);  // empty
  zn::unRef(d);
  zn::unRef(loader);
  zn::unRef(watcher);
  zn::unRef(img);
}

TEST(Png, TheLimitItselfLoads) {
  std::vector<uint8_t> row(16384);
  // The values repeat every 256 pixels, so the last one, 16383, is 63 * 256 + 255 and must read
  // back as 255.
  for (size_t i = 0; i < row.size(); i++) row[i] = (uint8_t)i;
  ASSERT_TRUE(writePng("limit.png", {16384, 1, PNG_COLOR_TYPE_GRAY, 8, row}));
  znImage *img = znImage_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(img, load, "limit.png"), 1);
  EXPECT_EQ(ZN_CALL(img, getWidth), 16384);
  int r, g, b, a;
  ZN_CALL(img, getPixel, 16383, 0, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(a, 255);
  zn::unRef(img);
}

}  // namespace
