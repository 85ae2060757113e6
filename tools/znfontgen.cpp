// Renders a TrueType font with FreeType into a bitmap font in the BMFont text
// format: one descriptor, one page image (white glyphs, alpha = coverage)
// and a sample image of a short text laid out the way the toolkit draws it
// (glyph at pen + offset, pen advancing by xadvance plus the spacing of 1),
// white over black.
//
//   znfontgen FONT.ttf PIXELS NAME FACE OUTDIR [LICENCE]
//
// writes OUTDIR/NAME.fnt, OUTDIR/NAME_0.png, OUTDIR/NAME.sample.png and, when
// given, a copy of the licence text as OUTDIR/NAME.LICENSE.txt.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "znpngwrite.h"

// The text of the sample image; the font test draws the same.
static const char kSampleText[] = "Zenthra: Quick fox, 0123!";
static const int kSampleMargin = 2;
static const int kSpacing = 1;  // the glyph spacing a descriptor's "common" line sets

struct Glyph {
  int code = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  std::vector<uint8_t> alpha;  // w x h coverage
};

static bool wanted(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

static int fail(const char *what) {
  fprintf(stderr, "znfontgen: %s\n", what);
  return 1;
}

static bool readAll(const std::string &path, std::vector<uint8_t> &out) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  fclose(f);
  return true;
}

int main(int argc, char **argv) {
  if (argc < 6) return fail("usage: znfontgen FONT.ttf PIXELS NAME FACE OUTDIR [LICENCE]");
  const char *fontPath = argv[1];
  int pixels = atoi(argv[2]);
  std::string name = argv[3], face = argv[4], outDir = argv[5];
  if (pixels < 4 || pixels > 128) return fail("PIXELS must lie between 4 and 128");

  FT_Library lib;
  FT_Face ft;
  if (FT_Init_FreeType(&lib)) return fail("FreeType does not start");
  if (FT_New_Face(lib, fontPath, 0, &ft)) return fail("cannot open the font");
  if (FT_Set_Pixel_Sizes(ft, 0, (FT_UInt)pixels)) return fail("cannot set the size");
  const int ascender = (int)((ft->size->metrics.ascender + 32) >> 6);
  const int lineHeight = (int)((ft->size->metrics.height + 32) >> 6);

  std::vector<Glyph> glyphs;
  for (int code = 0; code < 256; code++) {
    if (!wanted(code)) continue;
    if (FT_Load_Char(ft, (FT_ULong)code, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = ft->glyph;
    Glyph gl;
    gl.code = code;
    gl.xadvance = (int)((g->advance.x + 32) >> 6);
    if (g->bitmap.width == 0 || g->bitmap.rows == 0) {
      // A blank: a transparent cell as wide as its advance, so that the
      // glyph width of a blank is its advance.
      gl.w = gl.xadvance;
      gl.h = 1;
      gl.alpha.assign((size_t)gl.w, 0);
      gl.yoffset = 0;
    } else {
      gl.w = (int)g->bitmap.width;
      gl.h = (int)g->bitmap.rows;
      gl.xoffset = g->bitmap_left;
      gl.yoffset = ascender - g->bitmap_top;
      gl.alpha.resize((size_t)gl.w * gl.h);
      for (int y = 0; y < gl.h; y++)
        memcpy(&gl.alpha[(size_t)y * gl.w], g->bitmap.buffer + (ptrdiff_t)y * g->bitmap.pitch,
               (size_t)gl.w);
    }
    glyphs.push_back(gl);
  }
  FT_Done_Face(ft);
  FT_Done_FreeType(lib);
  if (glyphs.empty()) return fail("no glyph rendered");

  // Shelf packing in code order, one pixel apart.
  const int pageW = 256;
  int px = 1, py = 1, rowH = 0;
  for (Glyph &g : glyphs) {
    if (px + g.w + 1 > pageW) {
      px = 1;
      py += rowH + 1;
      rowH = 0;
    }
    g.x = px;
    g.y = py;
    px += g.w + 1;
    if (g.h > rowH) rowH = g.h;
  }
  int used = py + rowH + 1, pageH = 1;
  while (pageH < used) pageH *= 2;

  std::vector<uint8_t> page((size_t)pageW * pageH * 4, 0);
  for (int i = 0; i < pageW * pageH; i++) page[(size_t)i * 4] = page[(size_t)i * 4 + 1] =
      page[(size_t)i * 4 + 2] = 255;
  for (const Glyph &g : glyphs)
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++)
        page[((size_t)(g.y + y) * pageW + g.x + x) * 4 + 3] = g.alpha[(size_t)y * g.w + x];

  std::string pageName = name + "_0.png";
  if (!znpng::writePng(outDir + "/" + pageName, pageW, pageH, page))
    return fail("cannot write the page image");

  std::string fnt;
  char line[512];
  snprintf(line, sizeof line,
           "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 "
           "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n",
           face.c_str(), pixels);
  fnt += line;
  snprintf(line, sizeof line,
           "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
           ascender, pageW, pageH);
  fnt += line;
  snprintf(line, sizeof line, "page id=0 file=\"%s\"\n", pageName.c_str());
  fnt += line;
  snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
  fnt += line;
  for (const Glyph &g : glyphs) {
    snprintf(line, sizeof line,
             "char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
             "xadvance=%-5d page=0  chnl=15\n",
             g.code, g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
    fnt += line;
  }
  if (!znpng::writeFile(outDir + "/" + name + ".fnt", std::vector<uint8_t>(fnt.begin(), fnt.end())))
    return fail("cannot write the descriptor");

  // The sample: laid out as the toolkit draws, composited like source-alpha
  // blending onto black.
  const Glyph *byCode[256] = {};
  for (const Glyph &g : glyphs) byCode[g.code] = &g;
  int width = 0;
  for (const char *c = kSampleText; *c; c++) {
    const Glyph *g = byCode[(uint8_t)*c];
    width += (g ? g->xadvance : 0) + kSpacing;
  }
  const int sw = width + 2 * kSampleMargin, sh = lineHeight + 2 * kSampleMargin;
  std::vector<int> grey((size_t)sw * sh, 0);
  int pen = kSampleMargin;
  for (const char *c = kSampleText; *c; c++) {
    const Glyph *g = byCode[(uint8_t)*c];
    if (!g) {
      pen += kSpacing;
      continue;
    }
    for (int y = 0; y < g->h; y++)
      for (int x = 0; x < g->w; x++) {
        int dx = pen + g->xoffset + x, dy = kSampleMargin + g->yoffset + y;
        if (dx < 0 || dy < 0 || dx >= sw || dy >= sh) continue;
        int a = g->alpha[(size_t)y * g->w + x];
        int &d = grey[(size_t)dy * sw + dx];
        d = (255 * a + d * (255 - a) + 127) / 255;
      }
    pen += g->xadvance + kSpacing;
  }
  std::vector<uint8_t> sample((size_t)sw * sh * 4);
  for (int i = 0; i < sw * sh; i++) {
    sample[(size_t)i * 4] = sample[(size_t)i * 4 + 1] = sample[(size_t)i * 4 + 2] = (uint8_t)grey[i];
    sample[(size_t)i * 4 + 3] = 255;
  }
  if (!znpng::writePng(outDir + "/" + name + ".sample.png", sw, sh, sample))
    return fail("cannot write the sample image");

  if (argc > 6) {
    std::vector<uint8_t> text;
    if (!readAll(argv[6], text)) return fail("cannot read the licence text");
    if (!znpng::writeFile(outDir + "/" + name + ".LICENSE.txt", text))
      return fail("cannot write the licence text");
  }
  return 0;
}
