// A font made by the test: a BMFont text descriptor and its page PNG, with
// fixed metrics so text sizes are known numbers. Every character from 33 to
// 126 is a solid kGlyphW x kGlyphH block at the pen position; the space is
// blank. The pen moves kAdvance per character (the descriptor's advance
// plus the loader's glyph spacing of 1), so a text of n characters measures
// width(n) = n * kAdvance - 1 and kHeight high. The font is tinted: glyphs
// take the painter's colour. Tests that run without any font simply never
// install one (the library scans "./fonts", which the test folders lack).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "zngraphics/znimagefont.h"
#include "znimage/znimage.h"

namespace zntest {

struct FixtureFont {
  static constexpr int kAdvance = 8, kHeight = 10, kGlyphW = 6, kGlyphH = 8;
  static constexpr int width(int n) { return n > 0 ? n * kAdvance - 1 : 0; }

  // Writes dir/<face>.fnt and its page dir/<face>.png; returns the
  // descriptor's path. dir must exist.
  static std::string write(const std::string &dir, const std::string &face) {
    writePage(dir + "/" + face + ".png");
    std::string text = "info face=\"" + face + "\" size=8 type=0\n";
    text += "common lineHeight=" + std::to_string(kHeight) +
            " base=8 scaleW=16 scaleH=8 pages=1 packed=0\n";
    text += "page id=0 file=\"" + face + ".png\"\n";
    text += "chars count=95\n";
    for (int c = 32; c <= 126; c++) {
      const int x = c == 32 ? 8 : 0;
      text += "char id=" + std::to_string(c) + " x=" + std::to_string(x) +
              " y=0 width=" + std::to_string(kGlyphW) + " height=" + std::to_string(kGlyphH) +
              " xoffset=0 yoffset=0 xadvance=" + std::to_string(kAdvance - 1) +
              " page=0 chnl=15\n";
    }
    std::string path = dir + "/" + face + ".fnt";
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f) {
      fwrite(text.data(), 1, text.size(), f);
      fclose(f);
    }
    return path;
  }

  // A new font (one reference) loaded from a descriptor written by write.
  static znImageFont *load(const std::string &path) {
    znImageFont *font = znImageFont_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(static_cast<znFont *>(font), load, path.c_str()), 1) << path;
    return font;
  }

 private:
  // 16 x 8: an opaque white block at (0, 0, kGlyphW, kGlyphH), the rest clear.
  static void writePage(const std::string &path) {
    znImage *im = znImage_ctor(nullptr, 1);
    im->data = znImageData_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(im->data, allocate, 16, 8), 1);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 16; x++) {
        const int on = x < kGlyphW && y < kGlyphH ? 255 : 0;
        ZN_CALL(im, setPixel, x, y, on, on, on, on);
      }
    EXPECT_EQ(ZN_CALL(im, save, path.c_str()), 1) << path;
    zn::unRef(im);
  }
};

}  // namespace zntest
