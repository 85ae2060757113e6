/*
 * Moves images between PNG files and pixel records through libpng. The outer functions open the
 * file, create the libpng structures and release everything, while decode and encode run the calls
 * that can fail. A libpng error logs a message and jumps back to the setjmp in decode or encode,
 * which then returns 0. Both sides share one PngIo, so buffers allocated before the jump can still
 * be found and freed.
 */
#include "znimage/znimageloader.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

ZN_DEFINE_CLASS(znImageLoader)

namespace {
// The state of one transfer; it lives outside the functions that call
// setjmp, so nothing in it is lost by the jump back.
struct PngIo {
  // The operation and path serve the error message alone.
  const char *op;
  const char *path;
  FILE *file;
  png_structp png;
  png_infop info;
  uint8_t *pixels;
  png_bytep *rows;
  png_uint_32 width, height;
};
}  // namespace

static void pngError(png_structp png, png_const_charp message) {
  auto *io = static_cast<PngIo *>(png_get_error_ptr(png));
  ZN_DEBUG("znImageLoader::%s - %s: %s\n", io->op, io->path, message);
  // libpng requires that an error handler does not return, so control leaves through the jump.
  png_longjmp(png, 1);
}

static void pngWarning(png_structp, png_const_charp) {}

static int decode(PngIo *io) {
  // An error later in this function comes back here with a nonzero value. The buffers are left to
  // readPng, which frees them.
  if (setjmp(png_jmpbuf(io->png))) return 0;
  png_structp png = io->png;
  png_infop info = io->info;
  png_init_io(png, io->file);
  // Has to precede png_read_info, which checks the header against these limits.
  png_set_user_limits(png, ZN_IMAGE_MAX_DIMENSION, ZN_IMAGE_MAX_DIMENSION);
  png_read_info(png, info);
  png_uint_32 w, h;
  int depth, type;
  png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  int transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  // Opaque alpha is added only where the file supplies none. A 4-bit grey file without
  // transparency grows to 8 bits, then to RGB, then gets 255 as its fourth byte.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run the passes of an interlaced file itself.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The buffer below assumes four bytes per pixel, so a row of another size must stop here before
  // libpng writes past it.
  if (png_get_rowbytes(png, info) != (size_t)w * 4) png_error(png, "not expanded to RGBA");
  io->pixels = static_cast<uint8_t *>(malloc((size_t)w * 4 * h));
  io->rows = static_cast<png_bytep *>(malloc(sizeof(png_bytep) * h));
  // png_error does not return. If just one of the two buffers was allocated, readPng still frees
  // it.
  if (!io->pixels || !io->rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; y++) io->rows[y] = io->pixels + (size_t)y * w * 4;
  png_read_image(png, io->rows);
  png_read_end(png, nullptr);
  io->width = w;
  io->height = h;
  return 1;
}

static int readPng(znImageLoader *, const char *path, znImageData *data) {
  PngIo io{"readPng", path, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0};
  if (!path || !data || !(io.file = fopen(path, "rb"))) return 0;
  int ok = 0;
  io.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, pngError, pngWarning);
  if (io.png) io.info = png_create_info_struct(io.png);
  if (io.info) ok = decode(&io);
  // Also runs after a failed creation, hence the null arguments for structures that do not exist.
  png_destroy_read_struct(io.png ? &io.png : nullptr, io.info ? &io.info : nullptr, nullptr);
  fclose(io.file);
  free(io.rows);
  if (!ok) {
    free(io.pixels);
    return 0;
  }
  // The record changes only after a complete decode. It takes over the malloc'd buffer, which is
  // therefore not freed here.
  free(data->pixels);
  data->pixels = io.pixels;
  data->rowBytes = (int32_t)io.width * 4;
  data->width = (int32_t)io.width;
  data->height = (int32_t)io.height;
  return 1;
}

static int encode(PngIo *io, const znImageData *data) {
  if (setjmp(png_jmpbuf(io->png))) return 0;
  png_structp png = io->png;
  png_init_io(png, io->file);
  png_set_IHDR(png, io->info, (png_uint_32)data->width, (png_uint_32)data->height, 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, io->info);
  io->rows = static_cast<png_bytep *>(malloc(sizeof(png_bytep) * (size_t)data->height));
  if (!io->rows) png_error(png, "out of memory");
  // Rows are found by rowBytes, so a record whose rows are longer than width * 4 is written
  // without the extra bytes.
  for (int32_t y = 0; y < data->height; y++)
    io->rows[y] = data->pixels + (size_t)y * (size_t)data->rowBytes;
  png_write_image(png, io->rows);
  png_write_end(png, nullptr);
  return 1;
}

static int writePng(znImageLoader *, const char *path, const znImageData *data) {
  if (!path || !data || !data->pixels || data->width <= 0 || data->height <= 0 ||
      data->rowBytes < data->width * 4)
    return 0;
  PngIo io{"writePng", path, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0};
  // Opening for writing truncates an existing file, so the record is checked first.
  if (!(io.file = fopen(path, "wb"))) return 0;
  int ok = 0;
  io.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, pngError, pngWarning);
  if (io.png) io.info = png_create_info_struct(io.png);
  if (io.info) ok = encode(&io, data);
  png_destroy_write_struct(io.png ? &io.png : nullptr, io.info ? &io.info : nullptr);
  free(io.rows);
  // fclose flushes the remaining buffered data, so a late write error shows up here and turns
  // success into failure.
  if (fclose(io.file) != 0) ok = 0;
  return ok;
}

static void install(znImageLoader_VT *vt, znImageLoader_CT *) {
  vt->readPng = readPng;
  vt->writePng = writePng;
}
