// BMFont descriptors as a hostile file: loading (with a real page image
// beside it), measuring, and the working directory kept.
#include <sys/stat.h>

#include <cstring>

#include "fuzzcommon.h"
#include "zngraphics/znclassmap.h"
#include "znimage/znclassmap.h"

// Prepares a valid page image once, then for each input writes the bytes out as a font descriptor
// and loads it. The image must exist first, so that descriptors naming it can get past the page
// load. A font that loads is then measured with text and single glyphs, and the working directory
// is compared before and after the load.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  znfuzz::quiet();
  mkdir("f", 0755);
  // The page image descriptors name: 16x16 pixels.
  zn::Local<znImageData> page;
  ZN_CALL(page.get(), allocate, 16, 16);
  memset(page->pixels, 0xff, (size_t)page->rowBytes * 16);
  zn::Local<znImageLoader> loader;
  znfuzz::check(ZN_CALL(loader.get(), writePng, "f/page.png", page) == 1,
                "the page image is written");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!znfuzz::writeFile("f/font.fnt", data, size)) return 0;
  char before[512], after[512];
  znfuzz::check(getcwd(before, sizeof before) != nullptr, "the working directory is known");
  znImageFont *font = znImageFont_ctor(nullptr, 1);
  int loaded = ZN_CALL(font, load, "f/font.fnt");
  znfuzz::check(getcwd(after, sizeof after) && strcmp(before, after) == 0,
                "a font load keeps the working directory");
  if (loaded) {
    zn::Local<znString> text;
    char all[256];
    // Codes 1 to 255 fill the text, since 0 would end it early; the glyph loop covers 0 as well.
    for (int i = 0; i < 255; i++) all[i] = (char)(i + 1);
    all[255] = 0;
    ZN_CALL(text.get(), set, all);
    ZN_CALL(font, calcTextWidth, text);
    for (int code = 0; code < 256; code++) ZN_CALL(font, getGlyphWidth, code);
    ZN_CALL(font, getHeight);
  }
  zn::unRef(font);
  return 0;
}
